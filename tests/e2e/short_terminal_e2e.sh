#!/usr/bin/env bash
# The program on a terminal of 80 x 24, the default of most terminals: the
# screen without its key legend, and whatever else the bottom row holds shown
# on row 24 while it stands. A call typed, a sked added in line entry, the help,
# a utility, the farewell; then the window grown to 25 rows and back.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"
dir=$(e2e_scratch "$E2E_SAMPLE_NET")
output="$E2E_STATE/output"

# The program in a pane of 80 x 24 from its start, with what it sends kept in $output.
rm -f "$E2E_STATE/go"
e2e_start_shell "$dir" "echo waiting; while [ ! -e '$E2E_STATE/go' ]; do sleep 0.05; done; exec '$E2E_BUILD/nuv'"
e2e_tmux resize-window -t e2e -x 80 -y 24
e2e_tmux pipe-pane -o -t e2e "cat > '$output'"
touch "$E2E_STATE/go"
e2e_expect "the call prompt" e2e_wait_for "Roll Call>"
e2e_settle

rows() { e2e_screen | wc -l; }
no_legend() { ! e2e_screen | grep -qF "F1=Help"; }
e2e_expect_eq "24 rows" 24 "$(rows)"
e2e_expect "no key legend" no_legend
e2e_expect_eq "never asks the terminal to grow" "" "$(grep -aE $'\e\\[8;[0-9]+;[0-9]+t' "$output")"
e2e_expect_row 24 ""

# ---- a call and line entry: the lower window ends on row 24 as at 25 rows
e2e_script 'sm9qxb'
e2e_script '<Enter>'
e2e_expect_row 15 " Roll Call> SM9QXB       Esc/Enter to exit, ↑ to enter Edit Mode"
e2e_script 'pa9qxi'
e2e_script '<Tab>'
e2e_expect_row 24 " (4/100)"
for field in 01 '<Tab>' 05 '<Tab>' 1200 '<Tab>' 432 '<Enter>' '<Enter>'; do e2e_script "$field"; done
e2e_expect_row 15 " Roll Call> SM9QXB       Alt+X to Exit, type call or use ↑ and ↓ to browse"
e2e_expect "the sked saved" grep -q "^SM9QXB,PA9QXI,01,05,1200,432," "$dir/VHFSCHED.NUV"
e2e_expect "no key legend" no_legend

# ---- help: the footer shows on row 24, page 1 says the legend is hidden and loses no line
e2e_script '<F1>'
e2e_expect_row 15 "║  The key legend (the bottom row) is hidden: this terminal has 24 rows.       ║"
e2e_expect_row 23 "║  Enter.while in line entry mode - save upper window skeds, exit entry mode   ║"
e2e_expect_row 24 "╚════════════════════ Esc to Quit Help   PgDn = Next Pg. ══════════════════════╝"
e2e_script '<PgDn>'
e2e_expect_row 24 "╚═════════ Esc to Quit Help   PgDn = Next Pg.   PgUp = Previous Pg. ═══════════╝"
e2e_script '<Esc>'
e2e_expect "no key legend after the help" no_legend

# ---- a utility with a key line of its own on the bottom row
e2e_script '<F10>'
e2e_script 'v'
e2e_expect_row 24 " ↑/↓→Scroll←PgUp/PgDn    Esc=exit    P=Print all"
e2e_script '<Esc>'
e2e_script '<Esc>'
e2e_expect "no key legend after the utility" no_legend

# ---- grown to 25 rows the legend comes back; at 24 it goes again
e2e_tmux resize-window -t e2e -x 80 -y 25
e2e_settle
e2e_expect_row 25 "  F1=Help F2=AzEl F3=Pers F5/6↑-Scroll-↓F7/8 F9=Roll/Sort F10=Util ←→=Srch Nxt"
e2e_tmux resize-window -t e2e -x 80 -y 24
e2e_settle
e2e_expect "no key legend once shrunk" no_legend
e2e_expect_eq "24 rows again" 24 "$(rows)"

# ---- the farewell on the normal screen
e2e_script '<A-x>'
e2e_expect_contains "Quitting the program!"
e2e_script 'y'
e2e_expect_exit 0
e2e_expect_contains "Thanks for using the NUV program!"
e2e_expect_eq "normal screen" 0 "$(e2e_tmux display-message -p -t e2e '#{alternate_on}')"
e2e_done
