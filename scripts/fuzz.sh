#!/usr/bin/env bash
# Runs every fuzz target for the given number of seconds; any crash fails.
set -eu
# Absolute paths: the targets work inside scratch folders of their own.
build=$(cd "$1" && pwd)
seconds=$2
status=0
for target in "$build"/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  if ! "$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=0 "$corpus" >"$build/$name.log" 2>&1; then
    echo "fuzz target $name failed:"; tail -40 "$build/$name.log"; status=1
  else
    echo "fuzz target $name: clean for ${seconds}s"
  fi
done
exit $status
