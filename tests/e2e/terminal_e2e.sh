#!/usr/bin/env bash
# The terminal backend in a real terminal: glyphs and colours, the final picture
# on the normal screen, the terminal restored on every way out, resizing.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"
dir=$(e2e_scratch)
probe="$E2E_BUILD/key_probe"

# The probe inside a shell that says whether the terminal modes came back as
# they were, and ends with the probe's exit status.
start_probe() {
  e2e_start_shell "$dir" "before=\$(stty -g); '$probe'; status=\$?;
    [ \"\$(stty -g)\" = \"\$before\" ] && echo 'modes restored'; exit \$status"
}

# expect_end STATUS: the probe ended with STATUS, the terminal as it was before.
expect_end() {
  e2e_expect_exit "$1"
  e2e_expect_contains "modes restored"
  e2e_expect_eq "normal screen" 0 "$(e2e_tmux display-message -p -t e2e '#{alternate_on}')"
}

# rows_before TEXT: the row above the first row with TEXT, and that row.
rows_before() { e2e_screen | grep -B1 -m1 -F -- "$1"; }

# ---- glyphs and colours
start_probe
e2e_expect_eq "alternate screen" 1 "$(e2e_tmux display-message -p -t e2e '#{alternate_on}')"
e2e_expect_row 7 ' ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼ !"#$%&'"'"'()*+,-./0123456789:;<=>?'
e2e_expect_row 8 '@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~⌂'
e2e_expect_row 9 'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐'
e2e_expect_row 10 "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■$(printf '\302\240')"
sgr_numbers() { e2e_screen_colour | sed -n "${1}p" | grep -o $'\e\\[[0-9;]*m' | tr -dc '0-9;\n' | tr '\n;' '  '; }
# PC colour order: 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown; 8-15 bright
e2e_expect_eq "foreground colours" "30 34 32 36 31 35 33 37 90 94 92 96 91 95 93 97 37 " "$(sgr_numbers 12)"
e2e_expect_eq "background colours and blink" "97 44 42 46 41 45 43 47 37 40 5 93 41 0 37 40 " "$(sgr_numbers 13)"
e2e_script 'B'
e2e_expect_eq "the tone rings the bell" 1 "$(e2e_tmux display-message -p -t e2e '#{window_bell_flag}')"

# ---- a terminal too small: a notice, keys typed at it are dropped, then a full repaint
before=$(e2e_screen)
e2e_tmux resize-window -t e2e -x 60 -y 20
e2e_settle
e2e_expect_row 1 "Terminal too small:"
e2e_expect_row 2 "60 x 20, needs"
e2e_script 'x'
e2e_tmux resize-window -t e2e -x 100 -y 30
e2e_settle
e2e_expect_eq "repainted at the top left of a larger terminal" "$before" "$(e2e_screen | head -25)"
e2e_tmux resize-window -t e2e -x 80 -y 25
e2e_settle

# ---- normal end: the last picture stays on the normal screen
e2e_script 'qqq'
expect_end 0
e2e_expect_eq "final picture" "  Probe ended." "$(rows_before "modes restored" | head -1)"

# ---- a coded stop: its exit code and its line below the last picture
start_probe
e2e_script '!!!'
expect_end 247
e2e_expect_eq "stop line below the picture" "$(printf 'KEY 33 !\nRan out of memory during th chronolagical sort process.')" \
  "$(rows_before "Ran out of memory")"

# ---- SIGTERM and SIGHUP: a hang-up press, then restored, the picture kept, the signal reported
for signal in TERM HUP; do
  start_probe
  e2e_script 'a'
  kill -"$signal" "$(e2e_row 4 | cut -d' ' -f2)"
  expect_end $((128 + $(kill -l "$signal")))
  e2e_expect_contains "Key probe: qqq ends"
  e2e_expect_contains "KEY HANGUP"  # handed to the program first, re-raised after it ended
done

# ---- the program alone in the pane: the shell sees the low 8 bits of 503
e2e_start "$dir" "$probe"
e2e_script '!!!'
e2e_expect_exit 247

e2e_done
