#!/usr/bin/env bash
# The own station's alarms in the real program: the next sked on row 1, the
# early alarm (given late, at start-up, two seconds before the sked) and the
# one at the sked's time, each a bell and a box; and, on a session bus of its
# own, Debian's notify-send handing each to the desktop's notice service.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"
for tool in dbus-daemon dbus-send notify-send; do
  command -v "$tool" >/dev/null || { echo "sked_alarm: needs $tool" >&2; exit 1; }
done

# A session bus for this script alone, with a desktop's notice service on it
# that writes down each notice: the panes of the tmux server started below
# inherit the bus address, as they would a desktop's.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
bus_address=$(printf '%s\n' "$bus" | sed -n 1p)
bus_pid=$(printf '%s\n' "$bus" | sed -n 2p)
log="$E2E_STATE/notices"
DBUS_SESSION_BUS_ADDRESS=$bus_address /usr/bin/python3 "$(dirname "$0")/../python/notice_listener.py" "$log" &
listener_pid=$!
trap 'kill "$listener_pid" "$bus_pid" 2>/dev/null; e2e_cleanup' EXIT
until DBUS_SESSION_BUS_ADDRESS=$bus_address dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
  org.freedesktop.DBus.GetNameOwner string:org.freedesktop.Notifications >/dev/null 2>&1; do
  if ! kill -0 "$listener_pid" 2>/dev/null || [ $SECONDS -ge 10 ]; then
    echo "sked_alarm: the notice service did not start" >&2
    exit 1
  fi
  sleep 0.1
done

E2E_FAKETIME="2026-12-21 14:59:58"
net=$(e2e_scratch)
printf '%s\r\n' "W1QXA,K2QQX,12,21,1500,144,,,,1570075764," > "$net/VHFSCHED.NUV"
DBUS_SESSION_BUS_ADDRESS=$bus_address e2e_start "$net" "$E2E_BUILD/nuv" --me W1QXA

e2e_wait_for "Sked Alarm" || e2e_fail "the early alarm at start-up"
e2e_expect_contains "Sked with K2QQX on 144 at 1500 UT"
e2e_expect_contains "It begins in 1 min."
e2e_expect_bells 1 "one bell for the early alarm"
e2e_script '<Esc>'
e2e_expect_eq "row 1 after the box" " Next 1500 K2QQX 144 in 1 min" "$(e2e_row 1 | cut -c1-55 | sed 's/ *$//')"
E2E_TIMEOUT=10 e2e_wait_for "It is time now." || e2e_fail "the alarm at the sked's time"
e2e_expect_bells 2 "one more bell at the sked's time"
e2e_script '<Esc>'
e2e_wait_for " Next 1500 K2QQX 144 now" || e2e_fail "row 1 says now"

e2e_expect_eq "the desktop notices" "$(printf 'NUV\tSked in 1 min\tK2QQX on 144 at 1500 UT\nNUV\tSked now\tK2QQX on 144 at 1500 UT')" \
  "$(cat "$log" 2>/dev/null)"

e2e_script '<A-x>y'
e2e_expect_exit 0
e2e_done
