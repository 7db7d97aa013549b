#!/usr/bin/env bash
# What the environment asks of the terminal backend, seen in what it sends:
# exact RGB where COLORTERM says 24-bit, grey only and the monochrome colour
# set under NO_COLOR, a refusal on a terminal that cannot place the cursor;
# and a stop from outside (SIGTSTP) that gives the shell its terminal back.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"
net=$(e2e_scratch "$E2E_SAMPLE_NET")
dir=$(e2e_scratch)
probe="$E2E_BUILD/key_probe"
output="$E2E_STATE/output"

# start_piped DIR COMMAND: runs COMMAND (shell text) with everything it sends kept in $output.
start_piped() {
  rm -f "$E2E_STATE/go" "$output"
  e2e_start_shell "$1" "echo waiting; while [ ! -e '$E2E_STATE/go' ]; do sleep 0.05; done; $2"
  e2e_tmux pipe-pane -o -t e2e "cat > '$output'"
  touch "$E2E_STATE/go"
  e2e_wait_for "${3:-Key probe}" || e2e_fail "started: $2"
  e2e_settle
}
# The colour parameters of every SGR sent, one a line ("38;2;0;0;170", "94").
sgr_colours() {
  grep -ao $'\e\\[[0-9;]*m' "$output" | tr -d '\033[m' | tr ';' '\n' |
    awk '$0 == 38 || $0 == 48 { n = 4; line = $0; next }
         n > 0 { line = line ";" $0; if (--n == 0) print line; next }
         $0 >= 30 && $0 != 39 && $0 != 49 { print }'
}

# ---- COLORTERM=truecolor: row 12 of the probe has the sixteen foregrounds as exact RGB
start_piped "$dir" "COLORTERM=truecolor exec '$probe'"
e2e_expect_eq "sixteen PC colours as RGB" \
  "0;0;0 0;0;170 0;170;0 0;170;170 170;0;0 170;0;170 170;85;0 170;170;170 85;85;85 85;85;255 85;255;85 85;255;255 255;85;85 255;85;255 255;255;85 255;255;255 " \
  "$(e2e_screen_colour | sed -n 12p | grep -o $'\e\\[[0-9;]*m' | grep -o '38;2;[0-9;]*' | head -16 | cut -d';' -f3-5 | tr '\n' ' ')"
e2e_expect_eq "no palette colours sent" "" "$(sgr_colours | grep -v '^[34]8;2;')"
e2e_script 'qqq'
e2e_expect_exit 0

# ---- without COLORTERM: the terminal's own sixteen
start_piped "$dir" "unset COLORTERM; exec '$probe'"
e2e_expect_eq "no RGB without COLORTERM" "" "$(sgr_colours | grep '^[34]8;2;')"
e2e_script 'qqq'
e2e_expect_exit 0

# ---- NO_COLOR: the probe's sixteen colours come out black, grey and white
start_piped "$dir" "NO_COLOR=1 exec '$probe'"
e2e_expect_eq "grey only" "" "$(sgr_colours | grep -vxE '30|37|90|97|40|47')"
e2e_script 'qqq'
e2e_expect_exit 0

# ---- NO_COLOR on the net: the monochrome set, CONFIG.NUV untouched
config() { cat "$net/CONFIG.NUV" 2>/dev/null || echo "no CONFIG.NUV"; }
before=$(config)
start_piped "$net" "NO_COLOR=yes exec '$E2E_BUILD/nuv'" "Roll Call>"
e2e_script 'sm9qxb'
e2e_script '<Enter>'
e2e_expect_attr 4 2 97/40  # the upper window: white on black, not the colour set's black on grey
e2e_script '<Esc>'
e2e_expect_eq "grey only on the net" "" "$(sgr_colours | grep -vxE '30|37|90|97|40|47')"
e2e_script '<A-x>'
e2e_script 'y'
e2e_expect_exit 0
e2e_expect_eq "CONFIG.NUV as it was" "$before" "$(config)"

# ---- TERM=dumb or unset: refused with status 2; batch commands and --version still work
for term in "TERM=dumb" "unset TERM;"; do
  e2e_start_shell "$net" "$term '$E2E_BUILD/nuv' 2>&1; echo \"status \$?\"; $term '$E2E_BUILD/nuv' --version; $term '$E2E_BUILD/nuv' export csv | head -1"
  e2e_expect "refused ($term)" e2e_wait_for "status 2"
  e2e_expect_contains "nuv 1."
  e2e_expect_contains "call_a,call_b"
done
# joined, blanks aside: the pane wraps the line at 80 columns
e2e_expect_eq "the words for an unset TERM" \
  "$(echo "nuv: the terminal (TERM is not set) cannot show the full screen; use a terminal such as xterm" | tr -d ' ')" \
  "$(e2e_screen | head -2 | tr -d ' \n')"
e2e_start_shell "$net" "TERM=dumb '$E2E_BUILD/nuv' 2>&1"
e2e_expect_exit 2
e2e_expect_eq "the words for TERM=dumb" \
  "$(echo "nuv: the terminal (TERM=dumb) cannot show the full screen; use a terminal such as xterm" | tr -d ' ')" \
  "$(e2e_screen | head -2 | tr -d ' \n')"

# ---- SIGTSTP: the terminal as it was and the job stopped; fg sets it up and draws it anew
e2e_start_shell "$dir" "PS1='shell> ' exec bash --norc --noprofile -i"
e2e_type "before=\$(stty -g); '$probe'; [ \"\$(stty -g)\" = \"\$before\" ] && echo 'modes restored'"
e2e_keys Enter
e2e_expect "the probe runs" e2e_wait_for "Key probe"
e2e_settle
e2e_script 'a'
shown=$(e2e_screen)
kill -TSTP "$(e2e_row 4 | cut -d' ' -f2)"
e2e_expect "the shell reports the stop" e2e_wait_for "Stopped"
e2e_expect_eq "normal screen while stopped" 0 "$(e2e_tmux display-message -p -t e2e '#{alternate_on}')"
e2e_expect "line settings as the shell's" e2e_wait_for "shell> "
e2e_type "fg"
e2e_keys Enter
e2e_settle
e2e_expect_eq "alternate screen again" 1 "$(e2e_tmux display-message -p -t e2e '#{alternate_on}')"
e2e_expect_eq "drawn anew" "$shown" "$(e2e_screen)"
e2e_script 'b'
e2e_expect_row 1 "KEY 98 b"
e2e_script 'qqq'
e2e_expect "ends with the modes restored" e2e_wait_for "modes restored"
e2e_done
