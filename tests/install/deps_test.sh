#!/usr/bin/env bash
# scripts/deps.sh without root: it names what is missing and the apt-get line
# to run as root, and installs nothing. The package query and the user id are
# answered by stubs on the PATH, so the case does not depend on this machine.
set -u
deps=${1:?usage: deps_test.sh SCRIPTS_DEPS_SH}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/nuv-deps.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
printf '#!/bin/sh\nexit 1\n' >"$scratch/dpkg-query"
printf '#!/bin/sh\necho 1000\n' >"$scratch/id"
printf '#!/bin/sh\ntouch "%s/ran"\n' "$scratch" >"$scratch/apt-get"
chmod +x "$scratch/dpkg-query" "$scratch/id" "$scratch/apt-get"
PATH="$scratch:$PATH" bash "$deps" run 2>"$scratch/err" >/dev/null
status=$?
failed=0
[ "$status" -eq 1 ] || { echo "FAIL status $status, wanted 1"; failed=1; }
grep -q '^Installing them needs root; as root, run: apt-get install cmake ninja-build' "$scratch/err" ||
  { echo "FAIL no apt-get line for root:"; cat "$scratch/err"; failed=1; }
grep -q sudo "$scratch/err" && { echo "FAIL names sudo"; failed=1; }
[ -e "$scratch/ran" ] && { echo "FAIL apt-get ran without root"; failed=1; }
[ "$failed" -eq 0 ] && echo "deps.sh: all cases passed"
exit $failed
