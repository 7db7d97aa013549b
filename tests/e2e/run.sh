#!/usr/bin/env bash
# Runs every tests/e2e/*_e2e.sh against a build folder; each runs in its own
# tmux server, which it kills when it ends. Fails when any script fails.
set -u
build=${1:?usage: tests/e2e/run.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
for tool in tmux faketime perl; do
  command -v "$tool" >/dev/null || { echo "end-to-end tests need $tool" >&2; exit 1; }
done
passed=0
failed=0
for script in "$here"/*_e2e.sh; do
  [ -e "$script" ] || continue
  if bash "$script" "$build"; then
    passed=$((passed + 1))
  else
    echo "end-to-end script failed: $(basename "$script")" >&2
    failed=$((failed + 1))
  fi
done
echo "e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
