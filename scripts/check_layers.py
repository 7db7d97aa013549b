#!/usr/bin/env python3
"""Fails, naming the file and line, when an include of src/ points up the
layers or sideways out of their order.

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


def main(src):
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
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "src"))
