#!/usr/bin/env bash
# The chronological view of the sample net with KH6QXT deleted from the
# directory: the list scrolled to its end (the beeps ring the bell), CHRON.NUV
# and DIRINFO.TXT as expected; then KH6QXT added back in the directory editor,
# with the F3 box showing it missing and then present.
# The expected files hold the dates of this start time.
E2E_FAKETIME="2026-12-21 14:35:41"
. "$(dirname "$0")/lib.sh"
e2e_init "$1"
expected=$(cd "$(dirname "$0")/expected" && pwd)

dir=$(e2e_scratch "$E2E_SAMPLE_NET")
e2e_start "$dir" "$E2E_BUILD/nuv"
e2e_wait_for "Roll Call>" || e2e_fail "call prompt"

# box ROWS: columns 30 to 71 (the utilities box) of the screen rows given by sed.
box() { e2e_screen | sed -n "$1" | perl -CS -ne 'chomp; print substr(sprintf("%-80s", $_), 29, 42), "\n"'; }
# station_box: the station box of station A, columns 65 to 80 of rows 3 to 8.
station_box() { e2e_screen | sed -n 3,8p | perl -CS -ne 'chomp; print substr(sprintf("%-80s", $_), 64, 16), "\n"'; }

# ---- KH6QXT deleted from the directory
e2e_script '<F10>'
e2e_key_tone 6
e2e_script 'y'
e2e_script 'kh6qxt'
e2e_script '<Enter>'
e2e_expect_eq "directory editor with KH6QXT" \
"║ Edit the data as desired.  You can even║
║ change the callsign-but remember you'll║
║ overwrite the old one when you save it!║
║                                        ║
║        Call : ►KH6QXT     ◄            ║
║                                        ║
║        Grid : ►BL11BH◄                 ║
║        Lat. : ►21.31 N◄                ║
║        Lon. : ►157.86 W◄               ║
║                                        ║
║        Name : ►Frank     ◄             ║
║                                        ║
║       Notes : ►2x12el      ◄           ║
║       Notes : ►400W        ◄           ║
║       Notes : ►portable    ◄           ║
║ Press <F10> to save this data to disk. ║
║       <Esc> to quit without saving.    ║
║       <Ctrl>+<D> to delete this entry. ║" "$(box 5,22p)"
e2e_key_tone C-d
e2e_expect_row 9 "               ║     About to delete KH6QXT from DIR.NUV!      ║      ║"
e2e_script 'y'
e2e_wait_for "Select by number or letter" || e2e_fail "menu after the delete"
e2e_expect_eq "DIR.NUV without KH6QXT" "$(grep -v '^KH6QXT,' "$E2E_SAMPLE_NET/DIR.NUV")" "$(cat "$dir/DIR.NUV")"
e2e_expect "DIR.BAK holds the old directory" cmp -s "$dir/DIR.BAK" "$E2E_SAMPLE_NET/DIR.NUV"

# ---- the view: every dated sked by date and time, the western station first
e2e_script 'V'
e2e_wait_for "Esc=exit" || e2e_fail "chronological view"
e2e_expect_row 1 " Station A   Station B   Mo  Da  Time  Freq  Pa Pb Notes│ *Not wkd  -Not in dir"
e2e_expect_row 25 " ↑/↓→Scroll←PgUp/PgDn    Esc=exit    P=Print all"
e2e_expect_row 2 " *ON9QXL     SM9QXB      12  02  1050  144   N  P  first 432 EME"
e2e_expect_row 7 "  DL9QXA    *KH6QXT-     12  09  0015  1296  P  P"
e2e_expect_row 24 " *W7QXS      SM9QXB      01  02  1400  1296        new pol"
e2e_expect_attr 1 59 97/44
e2e_expect_attr 1 60 93/44
e2e_expect_attr 2 2 31/47
e2e_expect_attr 2 3 30/47
e2e_expect_attr 7 13 31/47
# at the top Up beeps; PgDn reaches the end on the way and beeps once; Down there beeps
bells=$(e2e_bells)
e2e_script '<Up>'
e2e_expect_bells $((bells + 1)) "Up at the first sked beeps"
e2e_script '<PgDn>'
e2e_expect_bells $((bells + 2)) "PgDn to the end beeps once"
e2e_expect_row 2 " *W7QXS      SM9QXB      01  02  1315  1296        new pol"
e2e_expect_row 24 "  DL9QXA     SM9QXB      01  27  2145  1296        RX only"
e2e_script '<Down>'
e2e_expect_bells $((bells + 3)) "Down at the last sked beeps"
e2e_expect_row 24 "  DL9QXA     SM9QXB      01  27  2145  1296        RX only"
e2e_script '<Up>'
e2e_expect_row 2 " *W1QXA      DL9QXA      01  01  1815  432         try again"
e2e_expect_row 24 " *LX9QXN     DL9QXA      01  25  0620  1296        TNX QSO"
e2e_expect_bells $((bells + 3)) "Up away from the top does not beep"
e2e_script '<Esc>'
e2e_wait_for "Select by number or letter" || e2e_fail "menu after the view"
e2e_expect_eq "CHRON.NUV" "$(od -c < "$expected/CHRON.NUV")" "$(od -c < "$dir/CHRON.NUV")"
# The date of DIR.NUV is the one the program sees under faketime (which moves
# file times too, where it can).
dated=$(faketime "$E2E_FAKETIME" date -r "$dir/DIR.NUV" +%m-%d-%Y)
e2e_expect_eq "DIRINFO.TXT" "$(sed "4s/[0-9-]*\r\$/$dated\r/" "$expected/DIRINFO.TXT" | od -c)" "$(od -c < "$dir/DIRINFO.TXT")"
# the view changed only its working copy of the book
e2e_expect "the book is unchanged" cmp -s "$dir/VHFSCHED.NUV" "$E2E_SAMPLE_NET/VHFSCHED.NUV"
e2e_expect_row 1 "                                                         49/5000   (≈65532 kB)"

# ---- F3 on KH6QXT: a box with its call only
e2e_script '<Esc>'
e2e_script 'kh6qxt'
e2e_script '<F3>'
e2e_expect_eq "station box of a call not in the directory" \
"╔════KH6QXT════╗
║              ║
║              ║
║              ║
║              ║
╚══════════════╝" "$(station_box)"

# ---- KH6QXT added back: locator BL11BH gives its coordinates, name typed
e2e_script '<F10>'
e2e_key_tone 6
e2e_script 'y'
e2e_script 'kh6qxt'
e2e_script '<Enter>'
e2e_expect_eq "a new station" "║        Grid : ►      ◄                 ║" "$(box 11p)"
e2e_script 'bl11bh'
e2e_script '<Tab>'
e2e_expect_eq "coordinates from the locator" \
"║        Grid : ►BL11BH◄                 ║
║        Lat. : ►21.31 N◄                ║
║        Lon. : ►157.88 W◄               ║" "$(box 11,13p)"
e2e_script '<Tab><Tab>'
e2e_script 'frank'
e2e_script '<F10>'
e2e_wait_for "Select by number or letter" || e2e_fail "menu after the save"
e2e_expect_eq "DIR.NUV with KH6QXT appended" "KH6QXT,21.31 N,157.88 W,FRANK,,,,"$'\r' "$(tail -n 1 "$dir/DIR.NUV")"
e2e_expect_eq "the other stations" "$(grep -v '^KH6QXT,' "$E2E_SAMPLE_NET/DIR.NUV")" "$(head -n 23 "$dir/DIR.NUV")"
e2e_script '<Esc><F3>'
e2e_expect_eq "station box of KH6QXT" \
"╔════KH6QXT════╗
║ FRANK        ║
║              ║
║              ║
║              ║
╚════BL11BH════╝" "$(station_box)"
# neither the call nor the locator has been worked: yellow on blue; the name white
e2e_expect_attr 3 70 93/44
e2e_expect_attr 8 70 93/44
e2e_expect_attr 4 67 97/44
e2e_expect_attr 3 65 37/44

e2e_script '<A-x>y'
e2e_expect_exit 0
e2e_done
