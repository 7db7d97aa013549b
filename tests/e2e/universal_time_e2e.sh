#!/usr/bin/env bash
# Sked times are Universal Time: the same instant shows the same screen
# whatever zone the host is set to. At 20:00 UT on 31 December it is already
# 1 January in New Zealand; a sked of 2 July lies half a year either way and
# would change its year with the date.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

E2E_FAKETIME="2026-12-31 20:00:00 UTC"
book=$(e2e_scratch)
printf '%s\r\n' "W1QXA,K2QQX,12,31,2300,144,,,,1570075764," "W1QXA,K2QQX,07,02,1200,144,,,,1570075764," \
  > "$book/VHFSCHED.NUV"
printf '%s\r\n' "W1QXA,42.36 N,71.06 W,Alan,,,," "K2QQX,40.92 N,73.83 W,Bert,,,," > "$book/DIR.NUV"

# screen_in ZONE: the screen with W1QXA's skeds and the sky pane of the first one.
screen_in() {
  local dir
  dir=$(e2e_scratch "$book")
  TZ=$1 e2e_start "$dir" "$E2E_BUILD/nuv"
  e2e_wait_for "Roll Call>" || e2e_fail "call prompt in $1"
  e2e_script 'w1qxa'
  e2e_script '<Enter><Up><Up>'
  e2e_screen
}

utc=$(screen_in UTC)
auckland=$(screen_in Pacific/Auckland)
e2e_expect_eq "the same screen in both zones" "$utc" "$auckland"
# Today is 31 December: the July sked is this year's and comes first.
e2e_expect_eq "order of the skeds" "07 12" \
  "$(printf '%s\n' "$utc" | sed -n 's/^ W1QXA *K2QQX *\([0-9][0-9]\) .*/\1/p' | tr '\n' ' ' | sed 's/ $//')"

e2e_done
