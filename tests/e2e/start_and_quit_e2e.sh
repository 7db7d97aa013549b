#!/usr/bin/env bash
# First start in an empty folder, help, quit declined and confirmed, and the
# coded stop when the store cannot be allocated.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

dir=$(e2e_scratch)
e2e_start "$dir" "$E2E_BUILD/nuv"
e2e_wait_for "No VHFSCHED.NUV file or no entries are in it!" || e2e_fail "empty-book question"
e2e_expect_contains "Do you want to continue anyway [Y/n] ?"
e2e_expect_row 1 "                                                         0/5000   (≈65532 kB)"
e2e_script 'n'
e2e_expect_exit 0
e2e_expect_contains "Thanks for using the NUV program!"
[ -f "$dir/VHFSCHED.NUV" ] || e2e_fail "the empty working file was not created"

e2e_start "$dir" "$E2E_BUILD/nuv"
e2e_wait_for "Do you want to continue anyway" || e2e_fail "empty-book question again"
e2e_script 'y'
e2e_expect_contains "Roll Call>"
before=$(e2e_screen)
e2e_script '<F1>'
e2e_expect_contains "HELP Pg. 1 -- QUICK COMMAND SUMMARY"
e2e_script '<PgDn>'
e2e_expect_contains "HELP Pg. 2 -- THE EDITING KEYS"
e2e_script '<Esc>'
e2e_expect_eq "screen after help" "$before" "$(e2e_screen)"
e2e_script '<A-x>'
e2e_expect_contains "Quitting the program!"
e2e_script 'n'
e2e_wait_for "Do you want to continue anyway" || e2e_fail "reload after a declined quit"
e2e_script 'y<A-x>y'
e2e_expect_exit 0
e2e_expect_contains "73 from the authors..."

dir=$(e2e_scratch)
e2e_start "$dir" "$E2E_BUILD/nuv_low_memory"
e2e_expect_exit 246
e2e_expect_row 1 "Insufficient memory for data storage - (450 kB required)."
e2e_expect_eq "rows besides the message" "1" "$(e2e_screen | grep -c .)"

e2e_done
