#!/usr/bin/env bash
# The terminal backend where the terminal falls short: a locale that is not
# UTF-8, a UTF-8 locale that is not installed, a terminal two rows short,
# and the modes asked for at the start (Meta and Alt as an ESC prefix, the
# operator's own saved first and restored at the end).
. "$(dirname "$0")/lib.sh"
e2e_init "$1"
dir=$(e2e_scratch "$E2E_SAMPLE_NET")
probe="$E2E_BUILD/key_probe"
output="$E2E_STATE/output"
esc=$'\e'

# start_gated ROWS COMMAND: runs COMMAND (shell text) in a pane of 80 x ROWS,
# with everything the pane shows from its start copied to $output.
start_gated() {
  local rows=$1 text=$2
  rm -f "$E2E_STATE/go" "$output"
  e2e_start_shell "$dir" "echo waiting; while [ ! -e '$E2E_STATE/go' ]; do sleep 0.05; done; $text"
  e2e_tmux resize-window -t e2e -x 80 -y "$rows"
  e2e_tmux pipe-pane -o -t e2e "cat > '$output'"
  touch "$E2E_STATE/go"
}

# sent TEXT: the program has sent TEXT (bytes) to the terminal.
sent() { grep -qF -- "$1" "$output"; }

# ---- LANG=C: ASCII look-alikes, the double frame as + and =
e2e_start_shell "$dir" "LC_ALL=C LANG=C exec '$E2E_BUILD/nuv'"
e2e_keys M-x
e2e_expect_row 7 "               +=============== Please Confirm ================+"
e2e_expect_row 13 "               +===============================================+"
e2e_keys y
e2e_expect_exit 0

# ---- a UTF-8 locale that is not installed still means a UTF-8 terminal
e2e_start_shell "$dir" "unset LC_ALL LC_CTYPE; LANG=xx_XX.UTF-8 exec '$E2E_BUILD/nuv'"
e2e_keys M-x
e2e_expect_row 7 "               ╔═══════════════ Please Confirm ════════════════╗"
e2e_expect_row 9 "               ║             Quitting the program!             ║"
e2e_keys y
e2e_expect_exit 0

# ---- 80 x 23: the program asks for 80 x 25, says how to leave, and leaves on Esc
start_gated 23 "exec '$E2E_BUILD/nuv'"
e2e_expect "the notice shows" e2e_wait_for "Terminal too small:"
e2e_settle
e2e_expect_eq "notice" "$(printf 'Terminal too small:\n80 x 23, needs\n80 x 24.\nEnlarge the window, or press Esc to quit.')" \
  "$(e2e_screen | head -4)"
e2e_expect "asks the terminal for 80 x 25" sent "${esc}[8;25;80t"
e2e_expect "saves Meta and Alt, then asks for them as ESC" sent "${esc}[?1036;1039s${esc}[?1049h"
e2e_expect "asks for Meta and Alt as ESC" sent "${esc}[?1036h${esc}[?1039h"
e2e_keys x Enter
e2e_expect_eq "other keys are dropped" "" "$(e2e_exit_status)"
e2e_keys Escape
e2e_expect_exit 0
e2e_expect_contains "Thanks for using the NUV program!"
e2e_expect_eq "normal screen" 0 "$(e2e_tmux display-message -p -t e2e '#{alternate_on}')"
e2e_expect "restores Meta and Alt as they were" sent "${esc}[?1036;1039r"
e2e_expect "pops the kitty keys, modifyOtherKeys to the terminal's own" sent "${esc}[<u${esc}[>4m"
e2e_expect_eq "turns neither off" "" "$(grep -F -e "${esc}[?1036l" -e "${esc}[?1039l" -e "${esc}[>4;0m" "$output")"

# ---- Esc, Ctrl+C and Alt+X at the notice each reach the program as a hang-up
# press; it ends as it chooses, and no signal is raised
for key in Escape C-c M-x; do
  start_gated 23 "'$probe'; echo \"status \$?\""
  e2e_expect "the notice shows ($key)" e2e_wait_for "or press Esc to quit."
  e2e_settle
  e2e_keys "$key"
  e2e_expect "the probe ends on $key at the notice" e2e_wait_for "status 0"
  e2e_expect_contains "KEY HANGUP"
done

e2e_done
