#!/usr/bin/env python3
"""Fails, naming the file and line, when an include of src/ points up the
layers or sideways out of their order, and (given the tests folder too) when a
unit test of a layer uses a layer above it.

Layers from the bottom up: common, platform, sky, skeds, screen, utilities,
control; main.cpp stands above them all. A folder includes only its own
headers and those of the folders below it. Inside platform/, the two backends
(terminal/ and headless/) stand side by side on the rest of platform/: only
main.cpp, which chooses one, and the backend itself include its headers.
"""
import os
import re
import sys

ORDER = ["common", "platform", "sky", "skeds", "screen", "utilities", "control"]
BACKENDS = {"terminal", "headless"}
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def place(path):
    """(layer rank, backend or None) of a path relative to src/."""
    parts = path.split("/")
    if len(parts) == 1:
        return len(ORDER), None  # main.cpp
    if parts[0] not in ORDER:
        return None
    backend = parts[1] if parts[0] == "platform" and len(parts) > 2 and parts[1] in BACKENDS else None
    return ORDER.index(parts[0]), backend


def support_ranks(support):
    """The layer each test-support file stands on: the highest it includes."""
    ranks = {}
    names = sorted(n for n in os.listdir(support) if n.endswith((".h", ".cpp"))) if os.path.isdir(support) else []
    for _ in names:  # enough rounds for support files that include each other
        for name in names:
            rank = 0
            with open(os.path.join(support, name), encoding="utf-8", errors="replace") as text:
                for line in text:
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    if target.startswith("support/"):
                        rank = max(rank, ranks.get(target[len("support/"):], 0))
                    elif place(target) is not None:
                        rank = max(rank, place(target)[0])
            ranks[name] = rank
    return ranks


def check_tests(tests, faults):
    """A unit test of a layer uses only that layer, those below, and support
    that stands on them; tests/scenario/ and the outer layers may use all."""
    ranks = support_ranks(os.path.join(tests, "support"))
    for layer in ORDER:
        for root, _, files in os.walk(os.path.join(tests, layer)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(root, name)
                mine = ORDER.index(layer)
                with open(full, encoding="utf-8", errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1)
                        if target.startswith("support/"):
                            rank = ranks.get(target[len("support/"):], 0)
                        elif target.split("/")[0] in ORDER:
                            rank = place(target)[0]
                        elif target.split("/")[0] == layer:
                            continue
                        else:
                            rank = len(ORDER) if target.split("/")[0] == "scenario" else 0
                        if rank > mine:
                            faults.append(f"{full}:{number}: includes {target}, a layer above its tests' layer")


def main(src, tests=None):
    faults = []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(root, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            mine = place(rel)
            if mine is None:
                faults.append(f"{full}: in no layer ({', '.join(ORDER)})")
                continue
            with open(full, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = place(match.group(1))
                    if target is None:
                        faults.append(f"{full}:{number}: includes {match.group(1)}, which is in no layer")
                    elif target[0] > mine[0]:
                        faults.append(f"{full}:{number}: includes {match.group(1)}, a layer above")
                    elif target[1] is not None and target[1] != mine[1] and rel != "main.cpp":
                        faults.append(f"{full}:{number}: includes {match.group(1)}, beside it")
    if tests:
        check_tests(tests, faults)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "src", sys.argv[2] if len(sys.argv) > 2 else None))
