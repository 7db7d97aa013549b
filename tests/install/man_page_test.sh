#!/usr/bin/env bash
# The built manual page renders, has its sections, and names every key of the
# README's key table and every file of its file table. MAN_PAGE README.
set -u
page=${1:?usage: man_page_test.sh MAN_PAGE README}
readme=${2:?usage: man_page_test.sh MAN_PAGE README}
failed=0
text=$(MANWIDTH=80 man -l "$page" 2>&1 | col -b) || { echo "FAIL man -l failed"; exit 1; }
[ -n "$text" ] || { echo "FAIL the page renders empty"; exit 1; }
MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null | grep . && { echo "FAIL groff warnings"; failed=1; }
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES "EXIT STATUS" ENVIRONMENT EXAMPLES "SEE ALSO"; do
  grep -q "^$section\$" <<<"$text" || { echo "FAIL section $section missing"; failed=1; }
done
# Keys: the first column of the table under "## Keys at a glance", split at
# commas and slashes ("Alt+F2, Alt+F3", "Ctrl+PgUp / Ctrl+PgDn", "F5 to F8").
keys=$(sed -n '/^## Keys at a glance/,/^## /p' "$readme" | grep '^| ' | tail -n +3 | cut -d'|' -f2 \
  | sed 's/ to /,/; s|/|,|g' | tr ',' '\n' | sed 's/^ *//; s/ *$//' | grep -v -e '^letters' -e '^digits' -e '^$')
[ -n "$keys" ] || { echo "FAIL no keys read from the README"; failed=1; }
while read -r key; do
  grep -qF -- "$key" <<<"$text" || { echo "FAIL key $key not in the page"; failed=1; }
done <<<"$keys"
# Files: the backquoted names of the first column of the file table.
files=$(sed -n '/^## Files kept/,/^## /p' "$readme" | grep '^| `' | cut -d'|' -f2 | grep -o '`[^`]*`' | tr -d '`' \
  | sed 's/<CALL>/CALL/')
[ -n "$files" ] || { echo "FAIL no files read from the README"; failed=1; }
while read -r file; do
  grep -qF -- "$file" <<<"$text" || { echo "FAIL file $file not in the page"; failed=1; }
done <<<"$files"
for extra in NUV.LCK TERM LANG TZ "Ctrl+N"; do
  grep -qF -- "$extra" <<<"$text" || { echo "FAIL $extra not in the page"; failed=1; }
done
# The points where the page once disagreed with the program.
status=$(sed -n '/^EXIT STATUS$/,/^[A-Z][A-Z ]*$/p' <<<"$text" | sed '1d')
for phrase in "already running in" "not a regular file" "write error"; do
  grep -qF -- "$phrase" <<<"$status" || { echo "FAIL exit status 1 omits \"$phrase\""; failed=1; }
done
for phrase in "--raw" "formula" "could not be saved"; do
  grep -qF -- "$phrase" <<<"$text" || { echo "FAIL \"$phrase\" not in the page"; failed=1; }
done
for stale in "once at every start" "Repeat the sked one day later"; do
  { echo "$text"; cat "$readme"; } | grep -qiF -- "$stale" && { echo "FAIL still says \"$stale\""; failed=1; }
done
[ "$failed" -eq 0 ] && echo "man page: renders, every key and file named"
exit $failed
