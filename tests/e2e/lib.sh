#!/usr/bin/env bash
# Helpers for end-to-end tests: a real binary in a tmux pane of exactly 80x25,
# keys by send-keys (one key per call, then wait for the screen to settle),
# the screen by capture-pane. Source this file from a *_e2e.sh script:
#
#   . "$(dirname "$0")/lib.sh"
#   e2e_init "$1"                      # BUILD_DIR; starts a private tmux server
#   dir=$(e2e_scratch)                 # an empty folder, removed at the end
#   e2e_start "$dir" "$E2E_BUILD/nuv"  # under faketime, UTF-8 locale
#   e2e_script 'W1ABC<Enter><Up><F2>'  # a key script, one key at a time
#   e2e_keys W 1 A B C Enter F2        # tmux key names, one at a time
#   e2e_type "W1ABC"                   # literal text, one character at a time
#   e2e_hex 1b 5b 31 30 39 3b 35 75    # bytes of one key in a particular terminal's dialect
#   e2e_expect_row 1 "expected text of row 1"
#   e2e_expect_attr 15 12 97/41        # colours of one cell, as SGR numbers
#   e2e_expect_bells 1                 # bells rung since e2e_start
#   e2e_key_tone Tab                   # a key that sounds tones: waits for them to end
#   e2e_expect_exit 0
#   e2e_done                           # prints the tally, exits non-zero on a failure
#
# E2E_FAKETIME (default "2026-12-21 14:35:41") is the wall-clock start time;
# the monotonic clock is left alone so that key timeouts and ticks stay real.

set -u

E2E_SETTLE_INTERVAL=${E2E_SETTLE_INTERVAL:-0.1}
E2E_TIMEOUT=${E2E_TIMEOUT:-5}
E2E_FAKETIME=${E2E_FAKETIME:-2026-12-21 14:35:41}
E2E_PASSED=0
E2E_FAILED=0
E2E_SCRATCH=()

# e2e_init BUILD_DIR: remembers the build folder (E2E_BUILD, absolute) and
# names a private tmux server for this script; the server is killed on exit.
# E2E_SAMPLE_NET is the sample net of the repository, to copy with e2e_scratch.
e2e_init() {
  E2E_BUILD=$(cd "${1:?usage: script BUILD_DIR}" && pwd)
  E2E_SAMPLE_NET=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../examples/net" && pwd)
  E2E_SERVER="nuv-e2e-$(basename "$0" .sh)-$$"
  E2E_STATE=$(mktemp -d "${TMPDIR:-/tmp}/nuv-e2e-state.XXXXXX")
  E2E_SCRATCH+=("$E2E_STATE")
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  tmux -L "$E2E_SERVER" kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_SERVER"
  local d
  for d in "${E2E_SCRATCH[@]+"${E2E_SCRATCH[@]}"}"; do rm -rf "$d"; done
}

e2e_tmux() { tmux -L "$E2E_SERVER" "$@"; }

# e2e_scratch [SOURCE_DIR]: prints a fresh folder (a copy of SOURCE_DIR when given).
# It is made inside the state folder: callers run this in $(...), a subshell,
# whose additions to E2E_SCRATCH would never reach the cleanup.
e2e_scratch() {
  local d
  d=$(mktemp -d "$E2E_STATE/net.XXXXXX")
  if [ $# -gt 0 ]; then cp -r "$1"/. "$d"/; fi
  echo "$d"
}

# faketime keeps a semaphore and a shared-memory file named by its own process
# id and removes them when it ends. One that ends with its pane's server leaves
# them behind, and a later faketime given the same id (ids wrap at 32768 here)
# then refuses to start ("sem_open: File exists"). Those of ended processes go.
e2e_clear_stale_faketime() {
  local file pid
  for file in /dev/shm/sem.faketime_sem_* /dev/shm/faketime_shm_*; do
    [ -e "$file" ] || continue
    pid=${file##*_}
    [ -d "/proc/$pid" ] || rm -f "$file"
  done
}

# e2e_start DIR COMMAND [ARGS...]: runs the command in DIR in a new 80x25 pane
# (any earlier one is closed), under faketime, and waits for its first screen.
e2e_start() {
  local dir=$1
  shift
  e2e_start_shell "$dir" "$(printf '%q ' "$@")"
}

# e2e_start_shell DIR SHELL_TEXT: as e2e_start, for a shell command line (to
# run something after the program, such as stty). Its exit status is kept in a
# file and the pane is kept open after it: tmux 3.3a now and then loses
# #{pane_dead_status}, and its "Pane is dead" line scrolls the last screen up.
e2e_start_shell() {
  local dir=$1 text=$2
  e2e_tmux kill-server 2>/dev/null || true
  e2e_clear_stale_faketime
  rm -f "$E2E_STATE/status" "$E2E_STATE/bells"
  local line
  # faketime preloads its library, which a sanitizer build must be told to accept.
  line="cd $(printf '%q' "$dir") && export LANG=C.UTF-8 LC_ALL=C.UTF-8 FAKETIME_DONT_FAKE_MONOTONIC=1"
  line+=" ASAN_OPTIONS=${ASAN_OPTIONS:-verify_asan_link_order=0} &&"
  line+=" faketime $(printf '%q' "$E2E_FAKETIME") sh -c $(printf '%q' "$text");"
  line+=" echo \$? > $(printf '%q' "$E2E_STATE/status"); exec sleep 86400"
  # Every bell of the pane adds a line to the bells file (see e2e_bells).
  e2e_tmux -f /dev/null start-server \; \
    set -sg escape-time 0 \; set -g status off \; set -g remain-on-exit on \; \
    set -g bell-action any \; set -g monitor-bell on \; \
    set-hook -g alert-bell "run-shell $(printf '%q' "echo >> $(printf '%q' "$E2E_STATE/bells")")" \; \
    new-session -d -s e2e -x 80 -y 25 "$line"
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until e2e_screen | grep -q '[^[:space:]]' || [ -e "$E2E_STATE/status" ]; do
    [ $SECONDS -ge $deadline ] && break
    sleep 0.05
  done
  # The loading banner stays while the files are read and the book's backup is
  # synced to disk, which on a busy disk outlasts a settle; keys typed then
  # would be thrown away as typed ahead.
  while e2e_screen | grep -qF "is loading data from disk." && [ ! -e "$E2E_STATE/status" ]; do
    [ $SECONDS -ge $deadline ] && break
    sleep 0.05
  done
  e2e_settle
}

# e2e_screen: the pane as UTF-8 text (trailing blanks trimmed); e2e_screen_colour with SGR.
e2e_screen() { e2e_tmux capture-pane -p -t e2e; }
e2e_screen_colour() { e2e_tmux capture-pane -p -e -t e2e; }
# e2e_row N: row N (from 1) of the pane.
e2e_row() { e2e_screen | sed -n "${1}p"; }

# e2e_attr ROW COL: the colours of the cell at ROW, COL (from 1) as the SGR
# numbers of its foreground and background, with /5 when it blinks: 97/41 is
# white on red, 97/44/5 blinking white on blue. The state of the colour capture
# runs on from row to row, so it is followed from the top.
e2e_attr() {
  e2e_screen_colour | perl -CS -e '
    my ($row, $col) = @ARGV; my ($fg, $bg, $blink, $r) = (39, 49, 0, 0);
    while (my $line = <STDIN>) {
      chomp $line; $r++; my $c = 0;
      while (length $line) {
        if ($line =~ s/^\e\[([0-9;]*)m//) {
          my @p = split /;/, ($1 eq "" ? "0" : $1);
          while (@p) {
            my $p = shift @p;
            if ($p == 0) { ($fg, $bg, $blink) = (39, 49, 0) }
            elsif ($p == 38 || $p == 48) { splice @p, 0, ($p[0] // 0) == 5 ? 2 : 4 }
            elsif (($p >= 30 && $p <= 37) || ($p >= 90 && $p <= 97) || $p == 39) { $fg = $p }
            elsif (($p >= 40 && $p <= 47) || ($p >= 100 && $p <= 107) || $p == 49) { $bg = $p }
            elsif ($p == 5) { $blink = 1 } elsif ($p == 25) { $blink = 0 }
          }
          next;
        }
        $line =~ s/^(.)//s; $c++;
        if ($r == $row && $c == $col) { print "$fg/$bg", ($blink ? "/5" : ""), "\n"; exit }
      }
      if ($r == $row) { print "beyond the end of row $row\n"; exit }
    }' "$1" "$2"
}

# e2e_bells: how many bells the program has rung since e2e_start.
e2e_bells() {
  if [ -f "$E2E_STATE/bells" ]; then wc -l < "$E2E_STATE/bells" | tr -d ' '; else echo 0; fi
}

# e2e_wait_bells N: waits until at least N bells have rung; false after E2E_TIMEOUT s.
e2e_wait_bells() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [ "$(e2e_bells)" -ge "$1" ]; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.05
  done
}

# e2e_cols ROW FIRST LAST: columns FIRST to LAST (from 1, characters) of row ROW.
e2e_cols() {
  e2e_row "$1" | perl -CS -e 'my ($first, $last) = @ARGV; my $row = <STDIN> // ""; chomp $row;
    print substr(sprintf("%-80s", $row), $first - 1, $last - $first + 1), "\n"' "$2" "$3"
}

# e2e_settle: waits until two captures E2E_SETTLE_INTERVAL apart agree (at most E2E_TIMEOUT s).
e2e_settle() {
  local deadline=$((SECONDS + E2E_TIMEOUT)) before after
  sleep "$E2E_SETTLE_INTERVAL"
  before=$(e2e_screen)
  while :; do
    sleep "$E2E_SETTLE_INTERVAL"
    after=$(e2e_screen)
    [ "$after" = "$before" ] && return 0
    [ $SECONDS -ge $deadline ] && return 1
    before=$after
  done
}

# e2e_keys KEY...: sends each tmux key name in its own send-keys call and
# waits for the screen to settle after each (keys sent together arrive in one
# read: Escape then x would be Alt+X).
e2e_keys() {
  local key
  for key in "$@"; do
    e2e_tmux send-keys -t e2e "$key"
    e2e_settle
  done
}

# e2e_script SCRIPT: sends each key of a key script ("W1ABC<Enter><A-x>y",
# the grammar of the unit tests) as the bytes a terminal sends for it, one key
# per send, waiting for the screen to settle after each.
e2e_script() {
  local lines line
  if ! lines=$("$E2E_BUILD/key_bytes" "$1"); then
    e2e_fail "key script $1"
    return 1
  fi
  while IFS= read -r line; do
    # shellcheck disable=SC2086 # one word per byte
    e2e_tmux send-keys -t e2e -H $line
    e2e_settle
  done <<< "$lines"
}

# e2e_key_tone KEY: sends a key that sounds a tone sequence (a bell), waits for
# the bell and then E2E_TONE_TIME s more for the sequence to end: the program
# discards keys typed ahead at its next cursor step, so a key sent during the
# tones may be lost. Fails when no bell rings.
E2E_TONE_TIME=${E2E_TONE_TIME:-0.5}
e2e_key_tone() {
  local bells
  bells=$(e2e_bells)
  e2e_tmux send-keys -t e2e "$1"
  if e2e_wait_bells $((bells + 1)); then e2e_pass; else e2e_fail "$1 rings the bell"; fi
  sleep "$E2E_TONE_TIME"
  e2e_settle
}

# e2e_type TEXT: types the text literally, one character at a time.
e2e_type() {
  local text=$1 i
  for ((i = 0; i < ${#text}; i++)); do
    e2e_tmux send-keys -t e2e -l "${text:i:1}"
    e2e_settle
  done
}

# e2e_hex BYTE...: sends the hex bytes as one key (one write), then settles.
e2e_hex() {
  e2e_tmux send-keys -t e2e -H "$@"
  e2e_settle
}

# e2e_wait_for TEXT: waits until the screen shows the text; false after E2E_TIMEOUT s.
e2e_wait_for() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until e2e_screen | grep -qF -- "$1"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.05
  done
}

# e2e_wait_file FILE: waits until the file exists and is not empty; false after E2E_TIMEOUT s.
e2e_wait_file() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [ -s "$1" ]; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.05
  done
}

# e2e_wait_exit: waits until the program has ended; false after E2E_TIMEOUT s.
e2e_wait_exit() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [ -s "$E2E_STATE/status" ]; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.05
  done
  e2e_settle
}

# e2e_exit_status: the exit status of the ended program (the low 8 bits; 128 + N
# when signal N ended it), "" while it runs.
e2e_exit_status() { cat "$E2E_STATE/status" 2>/dev/null; }

e2e_pass() { E2E_PASSED=$((E2E_PASSED + 1)); }
# e2e_fail WHAT [DETAIL]: records a failure and prints it with the screen.
e2e_fail() {
  E2E_FAILED=$((E2E_FAILED + 1))
  echo "FAIL: $1" >&2
  [ $# -gt 1 ] && printf '%s\n' "$2" >&2
  echo "--- screen:" >&2
  e2e_screen | sed 's/^/    |/' >&2
}

# e2e_expect_eq WHAT EXPECTED ACTUAL
e2e_expect_eq() {
  if [ "$2" = "$3" ]; then
    e2e_pass
  else
    e2e_fail "$1" "$(diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | sed 's/^/    /')"
  fi
}

# e2e_expect WHAT COMMAND...: the command succeeds.
e2e_expect() {
  local what=$1
  shift
  if "$@"; then e2e_pass; else e2e_fail "$what"; fi
}

# e2e_expect_row N TEXT: row N is exactly TEXT (trailing blanks trimmed).
e2e_expect_row() { e2e_expect_eq "row $1" "$2" "$(e2e_row "$1")"; }

# e2e_expect_screen FILE_OR_TEXT: the whole screen equals the text.
e2e_expect_screen() { e2e_expect_eq "screen" "$1" "$(e2e_screen)"; }

# e2e_expect_contains TEXT: the screen shows the text somewhere.
e2e_expect_contains() {
  if e2e_screen | grep -qF -- "$1"; then e2e_pass; else e2e_fail "screen shows \"$1\""; fi
}

# e2e_expect_attr ROW COL COLOURS: the cell has the colours (see e2e_attr).
e2e_expect_attr() { e2e_expect_eq "colours at row $1, column $2" "$3" "$(e2e_attr "$1" "$2")"; }

# e2e_expect_bells N [WHAT]: exactly N bells have rung since e2e_start (waiting
# a moment for late ones).
e2e_expect_bells() {
  e2e_wait_bells "$1" || true
  sleep 0.2
  e2e_expect_eq "${2:-bells rung}" "$1" "$(e2e_bells)"
}

# e2e_expect_exit CODE: the program ends (waiting for it) with CODE (the low 8 bits).
e2e_expect_exit() {
  if ! e2e_wait_exit; then
    e2e_fail "program ends with status $1" "it is still running"
    return
  fi
  e2e_expect_eq "exit status" "$1" "$(e2e_exit_status)"
}

# e2e_done: prints the tally; exits 1 when anything failed.
e2e_done() {
  echo "$(basename "$0" .sh): $E2E_PASSED passed, $E2E_FAILED failed"
  [ "$E2E_FAILED" -eq 0 ]
  exit
}
