#!/usr/bin/env bash
# The EME details box in a real terminal: Ctrl+F2 opens it over the upper
# window for the sked under the cursor, PgDn and PgUp turn its pages, it
# follows the cursor, Esc puts the screen back, F12 does what Ctrl+F2 does,
# and the next Esc leaves line entry.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

dir=$(e2e_scratch "$E2E_SAMPLE_NET")
e2e_start "$dir" "$E2E_BUILD/nuv"
e2e_wait_for "Roll Call>" || e2e_fail "call prompt"

e2e_type "sm9qxb"
# The sked with PA9QXI, 01/20 2220: the Moon is up at both.
e2e_keys Enter Up Up Up Up Up
before=$(e2e_screen)
line11=$(e2e_row 11)

e2e_keys C-F2
e2e_wait_for " EME 20" || e2e_fail "the box opens on Ctrl+F2"
e2e_expect_contains "A SM9QXB   B PA9QXI"
e2e_expect_contains "echo"
e2e_expect_contains "path Doppler"
e2e_expect_contains "pol offset"
e2e_expect_contains "distance"
e2e_expect_contains " 432 MHz "
e2e_expect_contains " PgDn "

# ---- the second page and back
e2e_keys PageDown
e2e_wait_for "next apogee" || e2e_fail "PgDn shows the second page"
e2e_expect_contains "illuminated"
e2e_expect_contains " PgUp "
e2e_keys PageUp
e2e_wait_for "pol offset" || e2e_fail "PgUp shows the first page again"
e2e_expect_eq "the sked line left of the box" "${line11:0:52}" "$(e2e_row 11 | cut -c1-52)"
title=$(e2e_row 3)

# ---- one line up: the box shows that sked's date and time
e2e_keys Up
e2e_expect "the title follows the cursor" test "$(e2e_row 3)" != "$title"
e2e_keys Down
e2e_expect_eq "back on the first line" "$title" "$(e2e_row 3)"

# ---- Esc closes only the box
e2e_keys Escape
e2e_expect_screen "$before"

# ---- F12 opens and closes it the same way
e2e_keys F12
e2e_wait_for " EME 20" || e2e_fail "the box opens on F12"
e2e_keys F12
e2e_expect_screen "$before"

# ---- with the box closed Esc leaves line entry
e2e_keys Escape
e2e_wait_for "Alt+X" || e2e_fail "back at the call prompt"
e2e_keys M-x y
e2e_expect_exit 0
e2e_done
