#!/usr/bin/env bash
# A sked typed for SM9QXB of the sample net at a time that clashes with two of
# its skeds: the blinking clash warning with its chirp and Ctrl+M, the common
# window paged and left, the sked added with Enter and line entry left with
# Enter on the empty line, and the sked in the book in its file format.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

dir=$(e2e_scratch "$E2E_SAMPLE_NET")
e2e_start "$dir" "$E2E_BUILD/nuv"
e2e_wait_for "Roll Call>" || e2e_fail "call prompt"

e2e_script 'sm9qxb'
e2e_script '<Enter>'
e2e_expect_row 15 " Roll Call> SM9QXB       Esc/Enter to exit, ↑ to enter Edit Mode"
e2e_expect_attr 13 2 94/47
e2e_expect_attr 15 13 97/41

# ---- the partner: Tab out of field 1 shows its skeds in the lower window at once
e2e_script 'pa9qxi'
e2e_script '<Tab>'
e2e_expect_row 17 " PA9QXI       G9QXC        12  11  1910  432   P  P  try again"
e2e_expect_row 20 " PA9QXI       SM9QXB       01  20  2220  432   _  _  AZ 95 EL 12"
e2e_expect_row 24 " (4/100)"

# ---- 13:38 on 2 January lies within 25 minutes of the skeds at 13:15 and 14:00
e2e_script '01'
e2e_script '<Tab>'
e2e_script '02'
e2e_script '<Tab>'
e2e_expect_bells 0 "no clash before the time is typed"
e2e_script '1338'
e2e_key_tone Tab
e2e_wait_for "[1 of 2]" || e2e_fail "clash warning"
e2e_expect_row 13 " SM9QXB       PA9QXI       01  02  1338        _  _"
e2e_expect_row 14 " (14/100)          [1 of 2] ► SM9QXB W7QXS 01 02 1315 1296 (Ctrl+M for more)"
e2e_expect_attr 14 29 30/47
e2e_expect_attr 14 31 30/47/5
e2e_expect_attr 14 62 30/47
e2e_expect_bells 1 "the clash chirps"
e2e_hex 1b 5b 31 30 39 3b 35 75
e2e_expect_row 14 " (14/100)          [2 of 2] ► SM9QXB W7QXS 01 02 1400 1296 (Ctrl+M for more)"
e2e_hex 0e
e2e_expect_row 14 " (14/100)          [1 of 2] ► SM9QXB W7QXS 01 02 1315 1296 (Ctrl+M for more)"
e2e_expect_bells 1 "Ctrl+M shows the next clash without a chirp"

# ---- frequency, both pass marks left empty, notes with a comma and small
# letters; every change of field checks for clashes again
e2e_script '1296'
e2e_key_tone Tab
e2e_key_tone Tab
e2e_key_tone Tab
e2e_script 'try, jt'
e2e_expect_row 13 " SM9QXB       PA9QXI       01  02  1338  1296  _  _  TRY; JT"

# ---- the common window for the line as typed, centred on 13:30
before=$(e2e_screen | sed -n '2,25p')
e2e_script '<A-F1>'
e2e_wait_for "Common Window" || e2e_fail "common window"
e2e_expect_row 1 " ╔═══════════════════ Common Window ═══════════════════╗ ╔═══ Moon Events ════╗"
e2e_expect_eq "common window head and moon events" \
" ║  AZ      EL     TIME     EL      AZ   Pol   Max NR  ║ ║      SM9QXB        ║
 ╟─── SM9QXB ───┼────────┼── PA9QXI ───┼─────┼─────────╢ ║Moon set  01/02 0941║
 ║  209     5.7  █ 0830 █  15.3    197    4°   0.1 dB  ║ ║                    ║
 ║  216     3.6  █ 0900 █  13.6    204    3°   0.0 dB  ║ ║                    ║
 ║  222     1.1  █ 0930 █  11.5    211    2°   0.0 dB  ║ ║      PA9QXI        ║
 ║  229    -1.2  █ 1000 █   9.0    217                 ║ ║Moon set  01/02 1120║" \
  "$(for r in 2 3 4 5 6 7; do printf '%s %s\n' "$(e2e_cols "$r" 1 56)" "$(e2e_cols "$r" 58 79)"; done)"
# the skeds within 25 minutes of a row are marked S for SM9QXB, the sked row is yellow
e2e_expect_eq "rows around the sked" \
" ║  259   -17.7  █ 1230 █  -8.6    247                 ║
 ║  265   -21.4 S█ 1300 █ -12.8    252                 ║
 ║  271   -25.2 S█ 1330 █ -17.1    258                 ║
 ║  277   -28.9 S█ 1400 █ -21.5    263                 ║
 ║  284   -32.6  █ 1430 █ -26.0    268                 ║" \
  "$(for r in 12 13 14 15 16; do e2e_cols "$r" 1 56; done)"
e2e_expect_attr 14 17 97/41
e2e_expect_attr 14 20 93/47
e2e_expect_attr 4 18 97/47
e2e_expect_attr 12 18 30/47
e2e_expect_attr 12 5 36/47
e2e_expect_attr 4 43 92/47
# in the starting view <Home> is dim, <PgUp> and <PgDn> are not
e2e_expect_attr 11 59 30/47
e2e_expect_attr 12 59 30/47
e2e_expect_attr 13 59 36/47
e2e_script '<PgDn>'
e2e_expect_eq "rows 21 to 41" " ║  271   -25.2 S█ 1330 █ -17.1    258                 ║
 ║   82   -31.3  █ 2330 █ -39.7     75                 ║" "$(e2e_cols 4 1 56; e2e_cols 24 1 56)"
e2e_expect_attr 12 59 36/47
e2e_script '<PgUp>'
e2e_expect_eq "rows 1 to 21" " ║  139     2.8  █ 0330 █   2.6    128   10°   0.5 dB  ║
 ║  271   -25.2 S█ 1330 █ -17.1    258                 ║" "$(e2e_cols 4 1 56; e2e_cols 24 1 56)"
e2e_expect_attr 11 59 36/47
e2e_script '<Home>'
e2e_expect_eq "rows 11 to 31 again" " ║  209     5.7  █ 0830 █  15.3    197    4°   0.1 dB  ║" "$(e2e_cols 4 1 56)"
e2e_script '<Esc>'
e2e_expect_eq "the screen under the common window" "$before" "$(e2e_screen | sed -n '2,25p')"
e2e_expect_row 1 " A= az273°el-26.2° B= az259°el-18.3°  pol-7°  mnr0.3     49/5000   (≈65532 kB)"

# ---- Enter adds the sked (the clashes chirp once more), F5 shows it in its place by date
e2e_key_tone Enter
e2e_wait_for " (15/100)" || e2e_fail "the sked is added"
e2e_expect_row 13 " SM9QXB                                        _  _"
e2e_expect_row 1 "                                                         50/5000   (≈65532 kB)"
e2e_script '<F5>'
e2e_expect_row 4 " SM9QXB       PA9QXI       01  02  1338  1296  _  _  TRY; JT"
e2e_expect_row 5 " SM9QXB       W7QXS        01  02  1400  1296  _  _  new pol"
# Tab brings the cursor back to the empty entry line; Enter there leaves line entry
e2e_script '<Tab>'
e2e_expect_row 13 " SM9QXB                                        _  _"
e2e_script '<Enter>'
e2e_wait_for "Alt+X to Exit" || e2e_fail "back at the call prompt"
e2e_expect_row 15 " Roll Call> SM9QXB       Alt+X to Exit, type call or use ↑ and ↓ to browse"
e2e_expect_row 24 ""

# ---- the book: the old lines as they were and the new sked appended, ten
# comma-ended fields, CR LF, stamped with today's date
book=$dir/VHFSCHED.NUV
e2e_expect_eq "the book's earlier lines" "$(cat "$E2E_SAMPLE_NET/VHFSCHED.NUV")" "$(head -n 49 "$book")"
last=$(tail -n 1 "$book")
e2e_expect_eq "the new sked" "SM9QXB,PA9QXI,01,02,1338,1296,,,TRY; JT" "${last%,*,$'\r'}"
e2e_expect_eq "lines in the book format" 50 "$(grep -c $'^\([^,\r]*,\)\{10\}\r$' "$book")"
stamp=${last#*JT,}
stamp=${stamp%,$'\r'}
# 21 December 2026 packed as (2026 - 1980) * 512 + 12 * 32 + 21; the time no earlier than 14:35:40
e2e_expect_eq "the stamp's date" 23957 "$((stamp >> 16))"
e2e_expect "the stamp's time $((stamp & 0xFFFF))" [ $((stamp & 0xFFFF)) -ge 29812 ]
e2e_expect "the backup holds the old book" cmp -s "$dir/VHFSCHED.BAK" "$E2E_SAMPLE_NET/VHFSCHED.NUV"

e2e_script '<A-x>y'
e2e_expect_exit 0
e2e_done
