#!/usr/bin/env bash
# The book is never lost: a deleted book comes back from its backup, skeds
# beyond 5000 survive a save and a start, a second program is refused, a
# read-only folder stops at start, a book name from CONFIG.NUV that reaches
# another folder is refused, and a hang-up in line entry saves the typed sked.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

sked() { printf '%s\r\n' "$@"; }

# 1. The book deleted by mistake: its backup is offered, twice if need be, and never replaced.
dir=$(e2e_scratch)
sked "W1QXA,K2QQX,12,21,1435,144,P,,TNX,1570075764," "W1QXA,DL9QXB,12,22,0100,432,,,,1570075765," > "$dir/VHFSCHED.BAK"
for answer in n y; do
  e2e_start "$dir" "$E2E_BUILD/nuv"
  e2e_wait_for "Restore them [Y/n] ?" || e2e_fail "restore offer ($answer)"
  e2e_expect_contains "VHFSCHED.BAK holds 2 skeds."
  e2e_script "$answer"
  if [ "$answer" = n ]; then
    e2e_wait_for "No VHFSCHED.NUV file or no entries are in it!" || e2e_fail "empty-book question after no"
    e2e_script 'n'
    e2e_expect_exit 0
    e2e_expect_eq "backup after no" 2 "$(grep -c , "$dir/VHFSCHED.BAK")"
  else
    e2e_wait_for "Roll Call>" || e2e_fail "restored book"
    e2e_expect_row 1 "                                                         2/5000   (≈65532 kB)"
    e2e_script '<A-x>y'
    e2e_expect_exit 0
    e2e_expect_eq "restored book" "$(cat "$dir/VHFSCHED.BAK")" "$(cat "$dir/VHFSCHED.NUV")"
  fi
done

# 5. 5003 skeds: the 3 beyond the store are told of, kept through a save and a second start.
dir=$(e2e_scratch)
{
  sked "A1AA,K2QQX,01,05,1200,144,,,,1570075764," "A1AA,K2QQX,01,06,1200,144,,,,1570075764,"
  for _ in $(seq 4998); do sked "W1QXA,K2QQX,01,05,1200,144,,,,1570075764,"; done
  sked "X0,K2QQX,01,05,1200,144,,,,1570075764," "X1,K2QQX,01,05,1200,144,,,,1570075764," "X2,K2QQX,01,05,1200,144,,,,1570075764,"
} > "$dir/VHFSCHED.NUV"
e2e_start "$dir" "$E2E_BUILD/nuv"
e2e_wait_for "but not shown.  Please press <Esc>." || e2e_fail "beyond-capacity notice"
e2e_expect_contains "3 skeds beyond 5000 are kept in the book"
e2e_script '<Esc>'
e2e_script 'A1AA'
e2e_script '<Enter><C-d>y<Enter><A-x>y'
e2e_expect_exit 0
e2e_expect_eq "skeds beyond 5000 after a save" 3 "$(grep -c '^X[0-2],' "$dir/VHFSCHED.NUV")"
e2e_start "$dir" "$E2E_BUILD/nuv"
e2e_wait_for "but not shown.  Please press <Esc>." || e2e_fail "second start"
e2e_expect_contains "1 sked beyond 5000 is kept in the book"
e2e_script '<Esc>'
e2e_expect_row 1 "                                                         5000/5000   (≈65532 kB)"
e2e_script '<A-x>y'
e2e_expect_exit 0
e2e_expect_eq "skeds beyond 5000 after a second start" 3 "$(grep -c '^X[0-2],' "$dir/VHFSCHED.BAK")"

# 6. A second program in the folder is refused on the normal screen and touches nothing.
dir=$(e2e_scratch "$E2E_SAMPLE_NET")
holder=$(mktemp "$E2E_STATE/holder.XXXXXX")
( cd "$dir" && exec /usr/bin/python3 -c '
import fcntl, os, struct, sys, time
fd = os.open("NUV.LCK", os.O_RDWR | os.O_CREAT, 0o644)
fcntl.fcntl(fd, fcntl.F_OFD_SETLK if hasattr(fcntl, "F_OFD_SETLK") else 37, struct.pack("hhqqi", fcntl.F_WRLCK, 0, 0, 0, 0))
open(sys.argv[1], "w").write("held")
time.sleep(60)' "$holder" ) &
holder_pid=$!
until [ -s "$holder" ]; do sleep 0.05; done
listing() { ls -lA --time-style=+%s.%N "$dir" | grep -v NUV.LCK; }
before=$(listing)
e2e_start "$dir" "$E2E_BUILD/nuv"
e2e_expect_exit 1
e2e_expect_row 1 "NUV is already running in this folder."
e2e_expect_eq "files after a refused start" "$before" "$(listing)"
kill "$holder_pid" 2>/dev/null; wait "$holder_pid" 2>/dev/null

# 8. A folder that cannot be written ends at start, before anything is typed.
ro=$(mktemp -d /tmp/nuv-e2e-ro.XXXXXX)
E2E_SCRATCH+=("$ro")
chmod 755 "$ro"
sked "W1QXA,K2QQX,12,21,1435,144,P,,TNX,1570075764," > "$ro/VHFSCHED.NUV"
chmod 644 "$ro/VHFSCHED.NUV"
touch "$ro/NUV.LCK" && chmod 666 "$ro/NUV.LCK"
chmod 555 "$ro"
if [ "$(id -u)" -eq 0 ]; then
  # root writes anywhere: run as nobody, as an operator would be.
  e2e_start "$ro" setpriv --reuid=65534 --regid=65534 --clear-groups "$E2E_BUILD/nuv"
else
  e2e_start "$ro" "$E2E_BUILD/nuv"
fi
e2e_expect_exit 13
e2e_expect_row 1 "Runtime error 13 at SkedFileBackup VHFSCHED.BAK."
e2e_expect_eq "book in a read-only folder" "$(sked "W1QXA,K2QQX,12,21,1435,144,P,,TNX,1570075764,")" "$(cat "$ro/VHFSCHED.NUV")"
chmod 755 "$ro"

# 12. A book name from CONFIG.NUV that reaches another folder is refused.
top=$(e2e_scratch)
mkdir "$top/net" "$top/vic"
dir=$top/net
printf 'not a sked\r\n' > "$top/vic/B.NUV"
sked "W1QXA,K2QQX,12,21,1435,144,P,,TNX,1570075764," > "$dir/VHFSCHED.NUV"
{
  sked "This is a configuration file for the NUV program.  Please do not edit.  Use the"
  sked "F10 , 1 \"Program Setup\" option in the program to change these settings !!!" ""
  sked "Monochrome System=NO" "Always Show Az & El=NO" "Always Show Personals=NO" "Always Show Frequencies=NO"
  sked "Lines In Upper Window=10" "Pass Character=P" "Alternate Sched File=../vic/B.NUV"
} > "$dir/CONFIG.NUV"
e2e_start "$dir" "$E2E_BUILD/nuv"
e2e_wait_for "VHFSCHED.NUV is used.  Please press <Esc>." || e2e_fail "refused book name"
e2e_expect_contains "CONFIG.NUV names a book in another folder;"
e2e_script '<Esc>'
e2e_wait_for "Roll Call>" || e2e_fail "start on the default book"
e2e_expect_row 1 "                                                         1/5000   (≈65532 kB)"
e2e_script '<A-x>y'
e2e_expect_exit 0
e2e_expect_eq "the other folder's file" "not a sked" "$(tr -d '\r' < "$top/vic/B.NUV")"
e2e_expect_eq "the other folder" "B.NUV" "$(ls "$top/vic")"

# 9. A hang-up or a shutdown in line entry saves the sked added in the window, then ends by the signal.
# program_pid: the program under the pane's shell and faketime.
program_pid() {
  local pid
  pid=$(e2e_tmux display -p -t e2e '#{pane_pid}')
  while [ -n "$pid" ]; do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = nuv ] && { echo "$pid"; return; }
    pid=$(pgrep -P "$pid" | head -n 1)
  done
}
for signal in HUP TERM; do
  dir=$(e2e_scratch)
  sked "W1QXA,K2QQX,12,21,1435,144,P,,TNX,1570075764," > "$dir/VHFSCHED.NUV"
  e2e_start "$dir" "$E2E_BUILD/nuv"
  e2e_wait_for "Roll Call>" || e2e_fail "start before SIG$signal"
  e2e_script 'W1QXA'
  e2e_script '<Enter>'
  e2e_script 'k9qqx'
  e2e_script '<Tab>12<Tab>23<Tab>0900<Enter>'
  e2e_wait_for "K9QQX" || e2e_fail "sked typed before SIG$signal"
  kill -s "$signal" "$(program_pid)"
  e2e_expect_exit $((128 + $(kill -l "$signal")))
  e2e_expect "SIG$signal: the typed sked is saved" grep -q "^W1QXA,K9QQX,12,23,0900," "$dir/VHFSCHED.NUV"
  e2e_expect "SIG$signal: the old sked is kept" grep -q "^W1QXA,K2QQX,12,21,1435," "$dir/VHFSCHED.NUV"
done

e2e_done
