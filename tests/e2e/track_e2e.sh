#!/usr/bin/env bash
# nuv track without a terminal, beside the real rotator daemon (rotctld's
# dummy rotator on a free local port): --for 1 tracks for a minute with a
# status line at the start and stops the rotator at the end; SIGTERM stops it
# too; a daemon that is not there is an error at the start.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"
nuv="$E2E_BUILD/nuv"
command -v rotctld >/dev/null || { echo "track_e2e needs rotctld (libhamlib-utils)" >&2; exit 1; }

net=$(e2e_scratch "$E2E_SAMPLE_NET")
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
log="$net/rotctld.log"
rotctld -m 1 -T 127.0.0.1 -t "$port" -vvvv 2>"$log" >/dev/null &
daemon=$!
trap 'kill $daemon 2>/dev/null; e2e_cleanup' EXIT
for _ in $(seq 50); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.1; done

# VK9QXD (33.87 S, 151.21 E): the Moon stands 20 degrees up in the north-west at 1435 UT.
track() { FAKETIME_DONT_FAKE_MONOTONIC=1 faketime "$E2E_FAKETIME" "$nuv" track --me VK9QXD "$@" "$net"; }

# ---- --for 1: a line at the start, the stop at the end, exit 0
out=$(track --rotator "127.0.0.1:$port" --for 1 2>&1)
e2e_expect_eq "exit status of --for 1" 0 $?
first=$(printf '%s\n' "$out" | head -1)
e2e_expect "a status line at the start: $first" grep -Eq '^1435 Rot [0-9.]+/[0-9.]+ -> Moon [0-9.]+/[0-9.]+$' <<<"$first"
e2e_expect_eq "the last line" "1436 Rot: stopped" "$(printf '%s\n' "$out" | tail -1)"
e2e_expect "the Moon was sent" grep -q "dummy_rot_set_position called" "$log"
e2e_expect_eq "stopped once" 1 "$(grep -c "dummy_rot_stop called" "$log")"

# ---- SIGTERM: stops the rotator and ends with 0
# The program itself is sent the signal (faketime would run it as its child):
# at the real time the Moon may be down, and the rotator is stopped all the same.
"$nuv" track --me VK9QXD --rotator "127.0.0.1:$port" "$net" >/dev/null 2>&1 &
tracker=$!
sleep 3
kill -TERM "$tracker"
wait "$tracker"
e2e_expect_eq "exit status after SIGTERM" 0 $?
e2e_expect_eq "stopped again" 2 "$(grep -c "dummy_rot_stop called" "$log")"

# ---- no daemon at the start: a clear message, exit 1
kill "$daemon"; wait "$daemon" 2>/dev/null
out=$(track --rotator "127.0.0.1:$port" --for 1 2>&1)
e2e_expect_eq "exit status without a daemon" 1 $?
e2e_expect_eq "the message" "nuv: no answer from 127.0.0.1:$port (Connection refused)" "$out"

e2e_done
