#!/usr/bin/env bash
# The command line in a real terminal: FOLDER chooses the net (nothing is made
# in the current folder), help, version and usage errors answer there too, and
# a failed file operation ends with the system's error number.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"
nuv="$E2E_BUILD/nuv"

# ---- nuv FOLDER: the sample net from an empty current folder
here=$(e2e_scratch)
net=$(e2e_scratch "$E2E_SAMPLE_NET")
e2e_start "$here" "$nuv" "$net"
e2e_wait_for "Roll Call>" || e2e_fail "call prompt on the net in FOLDER"
e2e_expect_row 1 "                                                         49/5000   (≈65532 kB)"
e2e_script '<A-x>y'
e2e_expect_exit 0
e2e_expect_eq "nothing made in the current folder" "" "$(ls -A "$here")"
e2e_expect "the backup made in FOLDER" cmp -s "$net/VHFSCHED.BAK" "$E2E_SAMPLE_NET/VHFSCHED.NUV"

# ---- answers and usage errors in a terminal: the same as without one
e2e_start "$here" "$nuv" --help
e2e_expect_exit 0
e2e_expect_contains "Keys at a glance"
e2e_start "$here" "$nuv" --version
e2e_expect_exit 0
e2e_expect_contains "nuv 1."
e2e_start "$here" "$nuv" "$here/no-such-net"
e2e_expect_exit 2
e2e_expect_contains "nuv: $here/no-such-net: No such file or directory"
e2e_start "$here" "$nuv" --bogus
e2e_expect_exit 2
e2e_expect_contains "nuv: unrecognized option '--bogus'"
e2e_expect_contains "Try 'nuv --help' for more information."
e2e_expect_eq "nothing made by the refusals" "" "$(ls -A "$here")"

# ---- a lock file planted as a link: the fatal file stop, its line below the
# picture, the error number as the exit status, nothing made where it points
broken=$(e2e_scratch)
ln -s elsewhere/anywhere "$broken/NUV.LCK"
mkdir "$broken/elsewhere"
e2e_start "$here" "$nuv" "$broken"
# ELOOP is 40 on Linux.
e2e_expect_exit 40
e2e_expect_contains "Runtime error 40 at FolderLock NUV.LCK."
e2e_expect_eq "nothing made through the link" "" "$(ls -A "$broken/elsewhere")"

# ---- a folder in the book's place: refused by name and left alone
odd=$(e2e_scratch)
mkdir "$odd/VHFSCHED.NUV"
e2e_start "$here" "$nuv" "$odd"
e2e_expect_exit 1
e2e_expect_contains "VHFSCHED.NUV is not a regular file."
e2e_expect_eq "the folder left alone" "" "$(ls -A "$odd/VHFSCHED.NUV")"

e2e_done
