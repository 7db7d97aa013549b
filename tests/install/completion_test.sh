#!/usr/bin/env bash
# The bash completion of the source tree, asked as bash asks it: the words of
# a command line and the cursor's word, the answers in COMPREPLY.
set -u
source=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/nuv-completion.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
shopt -s extglob
. "$source/share/bash-completion/completions/nuv"
failed=0
mkdir "$scratch/net" "$scratch/logs"
touch "$scratch/qsos.adi" "$scratch/LOG.ADIF" "$scratch/CALL3.TXT" "$scratch/notes.md"
cd "$scratch" || exit 1

# check LINE EXPECTED: completes the last word of LINE ("" after a blank);
# EXPECTED is the answers sorted, joined by blanks.
check() {
  local line=$1 expected=$2
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _nuv 2>/dev/null
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | grep -v '^$' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')
  [ "$got" = "$expected" ] || { echo "FAIL '$line': got '$got', wanted '$expected'"; failed=1; }
}

check "nuv " "export import logs net next track"
check "nuv ex" "export"
check "nuv --" "--help --me --remind --rotator --rotator-az --rotator-el --rotator-lead --rotator-min-el --rotator-park --rotator-step --version"
check "nuv next " "logs net"
check "nuv next --" "--help --me --within"
check "nuv track --for 5 " "logs net"
check "nuv track net " ""
check "nuv --me W1ABC " "export import logs net next track"
check "nuv net " ""
check "nuv export " "call3 csv ics"
check "nuv import " "adif call3"
check "nuv export call3 --" "--eme --help"
check "nuv import adif --" "--band --eme-only --help"
check "nuv import adif --band " ""
check "nuv import adif --band 2m " "LOG.ADIF logs net qsos.adi"
check "nuv import call3 " "CALL3.TXT logs net"
check "nuv import call3 --update CALL3.TXT " "logs net"
check "nuv export ics --" "--alarm --call --help --minutes"
check "nuv export csv --" "--call --help --raw"
check "nuv export ics --minutes " ""
check "nuv export csv --call " ""
check "nuv export ics --call W1QXA " "logs net"
check "nuv import adif " "LOG.ADIF logs net qsos.adi"
check "nuv import adif qsos.adi " "logs net"
check "nuv export csv net " ""
check "nuv import adif qsos.adi net " ""
check "nuv net --" "--help --me --remind --rotator --rotator-az --rotator-el --rotator-lead --rotator-min-el --rotator-park --rotator-step --version"
[ "$failed" -eq 0 ] && echo "completion: all cases passed"
exit $failed
