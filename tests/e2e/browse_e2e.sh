#!/usr/bin/env bash
# Browsing the sample net at the call prompt: Roll Call through the call index,
# Sort Call through the calls of the book with a "*" search, the upper window
# resized from 5 to 14 lines and back, and a typed call whose skeds show sorted
# by date and turned so that it is station A.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

dir=$(e2e_scratch "$E2E_SAMPLE_NET")
e2e_start "$dir" "$E2E_BUILD/nuv"
e2e_wait_for "Roll Call>" || e2e_fail "call prompt"

# call_line LABEL CALL: the call line, mode label from column 2, call from 13, prompt from 26.
call_line() { printf ' %s %-13s%s' "$1" "$2" "Alt+X to Exit, type call or use ↑ and ↓ to browse"; }
# expect_call ROW LABEL CALL COUNT: the call line at ROW and the window count above it.
expect_call() {
  e2e_expect_row "$1" "$(call_line "$2" "$3")"
  e2e_expect_row $(($1 - 1)) " ($4/100)"
}

# ---- Roll Call: the index in its order, both ways, wrapping; the arrows that search do nothing
e2e_script '<Up>'
expect_call 15 "Roll Call>" DL9QXA 14
e2e_expect_row 4 " DL9QXA       ZL9QXW       01  04  0030  1296  _  _"
e2e_expect_row 12 " DL9QXA       ZL9QXW                     1296  _  _  after Jan 15"
e2e_expect_row 13 " DL9QXA                                        _  _"
e2e_expect_row 3 " Stn_A   ▲    Stn_B        Mo  Da  Time  Freq  Pa Pb  Notes"
e2e_expect_attr 3 10 97/44/5
# DL9QXA still has dated skeds not passed to it: the call field warns
e2e_expect_attr 15 13 97/41
e2e_script '<Up>'
expect_call 15 "Roll Call>" EA9QXP 2
e2e_expect_row 11 " EA9QXP       W1QXA        12  31  2215  432   _  _  QRZ?"
e2e_expect_row 12 " EA9QXP       G9QXC                      432   _  _"
e2e_expect_row 3 " Stn_A   ▼    Stn_B        Mo  Da  Time  Freq  Pa Pb  Notes"
e2e_script '<Up>'
expect_call 15 "Roll Call>" F9QXK 0
e2e_expect_row 12 ""
e2e_expect_row 13 " F9QXK                                         _  _"
e2e_script '<Down><Down>'
expect_call 15 "Roll Call>" DL9QXA 14
e2e_script '<Down>'
expect_call 15 "Roll Call>" ZS9QXG 1
before=$(e2e_screen)
e2e_script '<Right><Left>'
e2e_expect_eq "Left and Right in Roll Call mode" "$before" "$(e2e_screen)"

# ---- Sort Call: every call of the book in text order (F9QXK has no sked)
e2e_script '<F9>'
expect_call 15 "Sort Call>" ZS9QXG 1
e2e_script '<Up>'
expect_call 15 "Sort Call>" DL9QXA 14
e2e_script '<Up><Up>'
expect_call 15 "Sort Call>" G9QXC 12
e2e_script '<Down>'
expect_call 15 "Sort Call>" EA9QXP 2
# "*QXA" with Enter finds the first call holding QXA and only shows it
e2e_script '*qxa'
e2e_script '<Enter>'
expect_call 15 "Sort Call>" DL9QXA 14
e2e_script '<Right>'
expect_call 15 "Sort Call>" W1QXA 14
e2e_expect_row 13 " W1QXA                                         _  _"
e2e_script '<Right>'
expect_call 15 "Sort Call>" --none-- 0
e2e_script '<Left>'
expect_call 15 "Sort Call>" W1QXA 14
e2e_script '<F9>'
expect_call 15 "Roll Call>" W1QXA 14

# ---- the upper window from 10 lines down to 5, up to 14 and back to 10
for _ in 1 2 3 4 5; do e2e_script '<C-PgUp>'; done
e2e_expect_row 10 "$(call_line "Roll Call>" W1QXA)"
e2e_expect_row 9 ""
e2e_expect_row 11 " Stn_A        Stn_B        Mo  Da  Time  Freq  Pa Pb  Notes"
e2e_expect_row 25 "  F1=Help F2=AzEl F3=Pers F5/6↑-Scroll-↓F7/8 F9=Roll/Sort F10=Util ←→=Srch Nxt"
before=$(e2e_screen)
e2e_script '<C-PgUp>'
e2e_expect_eq "Ctrl+PgUp at 5 lines" "$before" "$(e2e_screen)"
e2e_script '<Up>'
expect_call 10 "Roll Call>" DL9QXA 14
e2e_expect_row 7 " DL9QXA       ZL9QXW                     1296  _  _  after Jan 15"
e2e_expect_row 8 " DL9QXA                                        _  _"
for _ in 1 2 3 4 5 6 7 8 9; do e2e_script '<C-PgDn>'; done
e2e_expect_row 19 "$(call_line "Roll Call>" DL9QXA)"
e2e_expect_row 20 " Stn_A        Stn_B        Mo  Da  Time  Freq  Pa Pb  Notes"
before=$(e2e_screen)
e2e_script '<C-PgDn>'
e2e_expect_eq "Ctrl+PgDn at 14 lines" "$before" "$(e2e_screen)"
e2e_script '<Down><Up>'
expect_call 19 "Roll Call>" DL9QXA 14
e2e_expect_row 4 " DL9QXA       KH6QXT       12  09  0015  1296  P  P"
e2e_expect_row 17 " DL9QXA                                        _  _"
for _ in 1 2 3 4; do e2e_script '<C-PgUp>'; done
e2e_expect_row 15 "$(call_line "Roll Call>" DL9QXA)"
e2e_expect_row 16 " Stn_A        Stn_B        Mo  Da  Time  Freq  Pa Pb  Notes"

# ---- a typed call: its skeds by date, turned so that it is station A
e2e_script 'sm9qxb'
e2e_script '<Enter>'
e2e_expect_row 15 " Roll Call> SM9QXB       Esc/Enter to exit, ↑ to enter Edit Mode"
e2e_expect_row 14 " (14/100)"
e2e_expect_row 12 " SM9QXB       LU9QXV                     144   _  _  sked req via mail"
# F5 scrolls the upper window up to its first sked
for _ in 1 2 3 4 5; do e2e_script '<F5>'; done
e2e_expect_eq "the skeds of SM9QXB by date" \
" SM9QXB       ON9QXL       12  02  1050  144   P  N  first 432 EME
 SM9QXB       OK9QXM       12  04  1050  432   P  N  QRZ?
 SM9QXB       DL9QXA       12  07  1100  144   P  P  RX only
 SM9QXB       I9QXJ        12  14  0110  144   P  N  JT65B
 SM9QXB       W7QXS        01  02  1315  1296  _  _  new pol
 SM9QXB       W7QXS        01  02  1400  1296  _  _  new pol
 SM9QXB       LU9QXV       01  10  2000  144   _  _
 SM9QXB       DL9QXA       01  19  0500  1296  _  _  new pol
 SM9QXB       W1QXA        01  20  0850  432   _  _  try again
 SM9QXB       PA9QXI       01  20  2220  432   _  _  AZ 95 EL 12" "$(e2e_screen | sed -n 4,13p)"
e2e_expect_row 3 " Stn_A   ▼    Stn_B        Mo  Da  Time  Freq  Pa Pb  Notes"
e2e_script '<Esc>'
e2e_expect_row 15 "$(call_line "Roll Call>" SM9QXB)"
e2e_expect_row 13 " SM9QXB                                        _  _"
e2e_expect "the book is left alone when nothing changed" cmp -s "$dir/VHFSCHED.NUV" "$E2E_SAMPLE_NET/VHFSCHED.NUV"

e2e_script '<A-x>y'
e2e_expect_exit 0
e2e_done
