#!/usr/bin/env bash
# The command line without a terminal: every answer that needs none, the
# usage errors, and the interactive run refusing politely. NUV_BINARY.
set -u
nuv=${1:?usage: command_line_test.sh NUV_BINARY}
failed=0
scratch=$(mktemp -d "${TMPDIR:-/tmp}/nuv-cli.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/plain-file"

# check NAME STATUS STDOUT_PATTERN STDERR_PATTERN ARGS...: the patterns are
# grep -E; "^$" asks for an empty stream.
check() {
  local name=$1 status=$2 out_pattern=$3 err_pattern=$4
  shift 4
  (cd "$scratch" && "$nuv" "$@" </dev/null >"$scratch/out" 2>"$scratch/err")
  local got=$?
  local ok=1
  [ "$got" -eq "$status" ] || { echo "FAIL $name: status $got, wanted $status"; ok=0; }
  if [ "$out_pattern" = "^$" ]; then [ -s "$scratch/out" ] && { echo "FAIL $name: stdout not empty"; ok=0; }
  else grep -Eq -- "$out_pattern" "$scratch/out" || { echo "FAIL $name: stdout lacks /$out_pattern/"; ok=0; }; fi
  if [ "$err_pattern" = "^$" ]; then [ -s "$scratch/err" ] && { echo "FAIL $name: stderr not empty"; ok=0; }
  else grep -Eq -- "$err_pattern" "$scratch/err" || { echo "FAIL $name: stderr lacks /$err_pattern/"; ok=0; }; fi
  if [ "$ok" -eq 0 ]; then failed=1; sed 's/^/  out: /' "$scratch/out" | head -5; sed 's/^/  err: /' "$scratch/err" | head -5; fi
}

check "--help" 0 "^Usage: nuv \[FOLDER\]" "^$" --help
check "-h" 0 "Keys at a glance" "^$" -h
check "help beside a folder" 0 "man nuv" "^$" -h .
check "--version" 0 "^nuv [0-9]+\.[0-9]+\.[0-9]+$" "^$" --version
# Usage errors in the words of the system's own tools.
check "unknown option" 2 "^$" "^nuv: unrecognized option '--bogus'$" --bogus
check "unknown short option" 2 "^$" "^nuv: invalid option -- 'q'$" -q
check "extra argument" 2 "^$" "^nuv: extra operand 'second'$" . second
check "missing folder" 2 "^$" "^nuv: $scratch/none: No such file or directory$" "$scratch/none"
check "folder is a file" 2 "^$" "^nuv: $scratch/plain-file: Not a directory$" "$scratch/plain-file"
check "bad event length" 2 "^$" "^nuv: invalid argument 'abc' for '--minutes' \(1 to 1440\)$" export ics --minutes abc
check "event length out of range" 2 "^$" "^nuv: invalid argument '0' for '--minutes'" export ics --minutes 0
check "option without its value" 2 "^$" "^nuv: option '--call' requires an argument$" export csv --call
check "unknown format" 2 "^$" "^nuv: invalid format 'pdf' for 'export' \(ics, csv or call3\)$" export pdf
check "no format" 2 "^$" "^nuv: missing the format after 'import' \(adif or call3\)$" import
check "no log" 2 "^$" "^nuv: missing LOG operand" import adif
check "log that is not there" 2 "^$" "^nuv: $scratch/none.adi: No such file or directory$" import adif "$scratch/none.adi"
check "unknown option of a command" 2 "^$" "^nuv: unrecognized option '--bogus=1'$" export ics --bogus=1
check "import call3 without a list" 2 "^$" "^nuv: missing FILE operand" import call3
check "import adif of an unknown band" 2 "^$" "^nuv: invalid argument '3m' for '--band' \(the bands: .*2m.*23cm" import adif --band 3m plain-file
check "import of a device" 1 "^$" "^nuv: /dev/zero is not a regular file; DIR.NUV is unchanged" import call3 /dev/zero
check "export call3 without a directory" 1 "^$" "^nuv: there is no station directory DIR.NUV here" export call3
check "own call not a call" 2 "^$" "^nuv: invalid argument 'W1,AB' for '--me' \(a call\)$" --me "W1,AB" .
check "next without an own call" 2 "^$" "^nuv: no own station" next .
check "next without a book" 1 "^$" "^nuv: cannot read the sked book" next --me W1ABC .
check "track without an own call" 2 "^$" "^nuv: no own station" track .
check "track with a port out of range" 2 "^$" "^nuv: .*--rotator.*65535" track --rotator host:70000 .
check "track with a travel the wrong way round" 2 "^$" "^nuv: .*--rotator-az" track --rotator-az 360:0 .
check "track until and for at once" 2 "^$" "^nuv: .*--for" track --until 0100 --for 5 .
check "calendar alarm out of range" 2 "^$" "^nuv: invalid argument '-5' for '--alarm' \(0 to 10080\)$" export ics --alarm -5 .
check "no terminal" 1 "^$" "needs a terminal; 'nuv --help'" .
check "no terminal, default folder" 1 "^$" "needs a terminal" 
# Usage errors print the hint too, and on one line each.
"$nuv" --bogus 2>"$scratch/err" >/dev/null
[ "$(wc -l <"$scratch/err")" -eq 2 ] && [ "$(tail -1 "$scratch/err")" = "Try 'nuv --help' for more information." ] ||
  { echo "FAIL usage error is not error + hint"; failed=1; }
# The version is the project's, in one place.
want=$(sed -n 's/^project(nuv VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ "$("$nuv" --version)" = "nuv $want" ] || { echo "FAIL --version is not nuv $want"; failed=1; }
# Output that cannot be written is an error, said once, never a quiet success.
for args in "--help" "--version" "export csv" "export ics"; do
  printf 'W1QXA,K2QQX,12,21,1435,144,,,,1570075764,\r\n' >"$scratch/VHFSCHED.NUV"
  # shellcheck disable=SC2086 # the words of the command
  (cd "$scratch" && "$nuv" $args </dev/null >/dev/full 2>"$scratch/err")
  got=$?
  [ "$got" -eq 1 ] && [ "$(cat "$scratch/err")" = "nuv: write error: No space left on device" ] ||
    { echo "FAIL $args > /dev/full: status $got, err: $(head -c 200 "$scratch/err")"; failed=1; }
  rm -f "$scratch"/VHFSCHED.* "$scratch/NUV.LCK" "$scratch/CONFIG.NUV"
done
# Nothing above made a net anywhere.
[ -z "$(ls -A "$scratch" | grep -v -e '^plain-file$' -e '^out$' -e '^err$')" ] || { echo "FAIL files were created: $(ls "$scratch")"; failed=1; }
[ "$failed" -eq 0 ] && echo "command line: all cases passed"
exit $failed
