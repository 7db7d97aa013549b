#!/usr/bin/env bash
# The utilities menu on the sample net: the setup changed and saved to
# CONFIG.NUV, the skeds up to 10 December purged, the upper window saved to its
# station file, and that file merged into a fresh book (twice: nothing doubles).
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

dir=$(e2e_scratch "$E2E_SAMPLE_NET")
e2e_start "$dir" "$E2E_BUILD/nuv"
e2e_wait_for "Roll Call>" || e2e_fail "call prompt"

# box ROWS: columns 30 to 71 (the utilities box) of the screen rows given by sed.
box() { e2e_screen | sed -n "$1" | perl -CS -ne 'chomp; print substr(sprintf("%-80s", $_), 29, 42), "\n"'; }

e2e_script '<F10>'
e2e_expect_eq "utilities menu" \
"╔══════════════ Utilities ═══════════════╗
║                                        ║
║       Select by number or letter       ║
║                                        ║
║  1...Program Setup                     ║
║  2...PURGE old schedules               ║
║  3...Save upper window skeds to disk   ║
║  4...MERGE other sked files            ║
║  5...Index maintenance (INDEX.NUV)     ║
║  6...Directory maintenance (DIR.NUV)   ║
║  7...Print upper window skeds          ║
║  8...Freq. maintenance (FREQ.NUV)      ║
║                                        ║
║  R...Remove duplicate requests         ║
║  S...Sort the directory                ║
║  V...View skeds chronologically        ║
║                                        ║
║                                        ║
║         <Esc> to Quit utilities        ║
╚════════════════════════════════════════╝" "$(box 4,23p)"
e2e_expect_attr 4 30 93/44
e2e_expect_attr 4 47 97/44
e2e_expect_attr 6 38 93/44
e2e_expect_attr 8 33 97/44
# the shadow: two columns right of the box and one row below it, dark grey on black
e2e_expect_attr 5 72 90/40
e2e_expect_attr 24 32 90/40
before=$(e2e_screen)
e2e_script '09x'
e2e_expect_eq "keys 0, 9 and x in the menu" "$before" "$(e2e_screen)"

# ---- setup: Az/El on, 11 lines, pass character Q; item 7 with Esc leaves the
# editor, the changes stay in memory until F10 saves them
e2e_key_tone 1
e2e_expect_row 9 "               ║         Change Program Setup Options          ║      ║"
e2e_expect_row 11 "               ║     Sure you want to change setup [Y/n] ?     ║      ║"
e2e_script 'y'
setup_rows() { box 6,21p; }
e2e_expect_eq "setup editor" \
"║           Current NUV Setup            ║
║                                        ║
║ 1  Monochrome monitor...: No           ║
║ 2  Constant Az/El Data..: No           ║
║ 3  Constant Personals...: No           ║
║ 4  Constant Frequencies.: No           ║
║ 5  Upper Window Size....: 10 lines     ║
║ 6  Pass Character.......: P            ║
║ 7  Sched Filename.......: VHFSCHED.NUV ║
║ 8  Own Station Call.....: none         ║
║ 9  Remind Minutes Before: 5 min        ║
║                                        ║
║    Press the number of the item you    ║
║    want to change.    <Esc> to Quit    ║
║                                        ║
║ Press <F10> to save this setup to disk.║" "$(setup_rows)"
e2e_script '256'
e2e_expect_eq "changed items" \
"║ 2  Constant Az/El Data..: Yes          ║
║ 3  Constant Personals...: No           ║
║ 4  Constant Frequencies.: No           ║
║ 5  Upper Window Size....: 11 lines     ║
║ 6  Pass Character.......: Q            ║" "$(box 9,13p)"
e2e_script '7'
e2e_expect_eq "file name prompt" "║ 7  Sched Filename..... : ►            ◄║" "$(box 14p)"
e2e_script 'x'
e2e_script '<Esc>'
e2e_expect_eq "back in the menu" "║  1...Program Setup                     ║" "$(box 8p)"
e2e_expect "no CONFIG.NUV before F10" [ ! -e "$dir/CONFIG.NUV" ]
e2e_key_tone 1
e2e_script 'y'
e2e_expect_eq "the changes kept in memory" \
"║ 5  Upper Window Size....: 11 lines     ║
║ 6  Pass Character.......: Q            ║
║ 7  Sched Filename.......: VHFSCHED.NUV ║" "$(box 12,14p)"
e2e_script '<F10>'
e2e_wait_file "$dir/CONFIG.NUV" || e2e_fail "F10 writes CONFIG.NUV"
e2e_expect_eq "CONFIG.NUV" \
"This is a configuration file for the NUV program.  Please do not edit.  Use the
F10 , 1 \"Program Setup\" option in the program to change these settings !!!

Monochrome System=NO
Always Show Az & El=YES
Always Show Personals=NO
Always Show Frequencies=NO
Lines In Upper Window=11
Pass Character=Q
Alternate Sched File=VHFSCHED.NUV" "$(tr -d '\r' < "$dir/CONFIG.NUV")"
e2e_expect_eq "CONFIG.NUV lines end in CR LF" 10 "$(grep -c $'\r$' "$dir/CONFIG.NUV")"
e2e_script '<Esc>'

# ---- purge up to 10 December: month 13 and day 32 are asked for again
e2e_key_tone 2
e2e_script 'y'
e2e_expect_eq "purge explanation" \
"║ Enter month and day as prompted, using ║
║ numerical values --- i.e. Dec 23 would ║
║ be entered as month 12 , Day 23.   All ║
║ skeds prior to the date you enter will ║
║ be removed from the database.          ║
║                                        ║
║ Press <Esc> if you wish to abort Purge ║
║                                        ║
║                                        ║
║   Month : ►  ◄                         ║" "$(box 6,15p)"
e2e_script '13'
e2e_script '<Enter>'
e2e_expect_eq "month asked again" "║   Month : ►  ◄                         ║" "$(box 15p)"
e2e_script '12'
e2e_script '<Enter>'
e2e_expect_eq "day prompt" "║     Day : ►  ◄                         ║" "$(box 16p)"
e2e_script '32'
e2e_script '<Enter>'
e2e_expect_eq "day asked again" "║     Day : ►  ◄                         ║" "$(box 16p)"
e2e_script '10'
e2e_script '<Enter>'
e2e_wait_for "43/5000" || e2e_fail "sked count after the purge"
e2e_wait_for "Select by number or letter" || e2e_fail "menu after the purge"
e2e_expect_row 1 "                                                         43/5000   (≈65532 kB)"
e2e_expect_eq "the book after the purge" \
  "$(grep -v -e ',12,0[1-9],' -e ',12,10,' "$E2E_SAMPLE_NET/VHFSCHED.NUV")" "$(cat "$dir/VHFSCHED.NUV")"

# ---- leaving the menu starts a new work cycle with the saved setup: 11 lines, Az/El on
e2e_script '<Esc>'
e2e_wait_for "Roll Call>" || e2e_fail "call prompt after the menu"
e2e_expect_row 16 " Roll Call>              Alt+X to Exit, type call or use ↑ and ↓ to browse"
e2e_expect_attr 2 65 30/47
e2e_expect_attr 2 70 36/47

# ---- the upper window saved to DL9QXA.NUV, turned so that DL9QXA is station A
e2e_script '<Up>'
e2e_expect_row 15 " (12/100)"
e2e_script '<F10>'
e2e_key_tone 3
e2e_script 'y'
e2e_wait_file "$dir/DL9QXA.NUV" || e2e_fail "the station file is written"
e2e_wait_for "Select by number or letter" || e2e_fail "menu after the save"
e2e_expect_eq "DL9QXA.NUV" \
"DL9QXA,ZL9QXW,12,18,1450,1296,P,P,QRZ?,1567788838,
DL9QXA,OH9QXF,12,21,0845,144,,,EME contest,1569001303,
DL9QXA,W1QXA,01,01,1815,432,,,try again,1569325357,
DL9QXA,ZL9QXW,01,04,0030,1296,,,,1568913096,
DL9QXA,W5QXQ,01,06,0950,144,,,lost echoes,1569438601,
DL9QXA,I9QXJ,01,09,1900,1296,,,AZ 95 EL 12,1569497274,
DL9QXA,KH6QXT,01,15,1345,1296,,,first 432 EME,1569600202,
DL9QXA,SM9QXB,01,19,0500,1296,,,new pol,1569007919,
DL9QXA,LU9QXV,01,22,1220,1296,,,QRV 1000W,1569815255,
DL9QXA,LX9QXN,01,25,0620,1296,,,TNX QSO,1569272400,
DL9QXA,SM9QXB,01,27,2145,1296,,,RX only,1569546447,
DL9QXA,ZL9QXW,,,,1296,,,after Jan 15,1568751680," "$(tr -d '\r' < "$dir/DL9QXA.NUV")"
e2e_expect_eq "DL9QXA.NUV lines end in CR LF" 12 "$(grep -c $'\r$' "$dir/DL9QXA.NUV")"
e2e_script '<Esc><A-x>y'
e2e_expect_exit 0

# ---- a fresh book: the station file merged into it, then merged again
fresh=$(e2e_scratch)
cp "$dir/DL9QXA.NUV" "$fresh/"
e2e_start "$fresh" "$E2E_BUILD/nuv"
e2e_wait_for "No VHFSCHED.NUV file or no entries are in it!" || e2e_fail "empty-book question"
e2e_script 'y'
e2e_script '<F10>'
e2e_key_tone 4
e2e_script 'y'
e2e_expect_eq "merge listing" "║ DL9QXA                                 ║" "$(box 5p)"
e2e_expect_eq "merge prompt" \
"║Enter name of file to merge : ►        ◄║
║      Press <Esc> to Quit Merge         ║" "$(box 21,22p)"
e2e_script 'dl9qxa'
e2e_script '<Enter>'
e2e_wait_for "12/5000" || e2e_fail "sked count after the merge"
e2e_wait_for "Select by number or letter" || e2e_fail "menu after the merge"
e2e_expect_row 1 "                                                         12/5000   (≈65532 kB)"
e2e_expect "the fresh book holds the station file" cmp -s "$fresh/VHFSCHED.NUV" "$fresh/DL9QXA.NUV"
# a name without a file is asked for again
e2e_key_tone 4
e2e_script 'y'
e2e_script 'nosuch'
e2e_script '<Enter>'
e2e_expect_eq "merge prompt again" "║Enter name of file to merge : ►        ◄║" "$(box 21p)"
e2e_script 'dl9qxa'
e2e_script '<Enter>'
e2e_wait_for "Select by number or letter" || e2e_fail "menu after the second merge"
e2e_expect_row 1 "                                                         12/5000   (≈65532 kB)"
e2e_expect "the second merge added nothing" cmp -s "$fresh/VHFSCHED.NUV" "$fresh/DL9QXA.NUV"

e2e_script '<Esc><A-x>y'
e2e_expect_exit 0
e2e_done
