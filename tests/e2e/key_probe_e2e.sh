#!/usr/bin/env bash
# Every key of the key table, typed into a tmux pane, reaches the program as its
# KeyCode: by tmux's own key names, and as raw bytes for the forms other
# terminals send.
. "$(dirname "$0")/lib.sh"
e2e_init "$1"

dir=$(e2e_scratch)
e2e_start "$dir" "$E2E_BUILD/key_probe"
e2e_expect_row 1 "KEY -"

# tmux key name, KeyCode, name the probe shows
named=(
  "F1 1059 <F1>" "F2 1060 <F2>" "F3 1061 <F3>" "F4 1062 <F4>" "F5 1063 <F5>"
  "F6 1064 <F6>" "F7 1065 <F7>" "F8 1066 <F8>" "F9 1067 <F9>" "F10 1068 <F10>"
  "M-F1 1104 <A-F1>" "M-F2 1105 <A-F2>" "M-F3 1106 <A-F3>" "M-F4 1107 <A-F4>" "M-F10 1113 <A-F10>"
  "Home 1071 <Home>" "Up 1072 <Up>" "PPage 1073 <PgUp>" "Left 1075 <Left>" "Right 1077 <Right>"
  "End 1079 <End>" "Down 1080 <Down>" "NPage 1081 <PgDn>" "IC 1082 <Ins>" "DC 1083 <Del>"
  "C-PPage 1132 <C-PgUp>" "C-NPage 1118 <C-PgDn>" "BTab 1015 <S-Tab>"
  "C-F2 1095 <C-F2>" "F12 1134 <F12>"
  "M-p 1025 <A-p>" "M-P 1025 <A-p>" "M-x 1045 <A-x>" "M-X 1045 <A-x>" "M-q 1016 <A-q>" "M-m 1050 <A-m>"
  "Enter 13 <Enter>" "KPEnter 13 <Enter>" "Tab 9 <Tab>" "Escape 27 <Esc>" "BSpace 8 <BS>"
  "C-d 3004 <C-d>" "C-u 3021 <C-u>" "C-n 3013 <C-m>" "C-c 3003 <C-c>" "C-z 3026 <C-z>"
  "C-s 3019 <C-s>" "C-q 3017 <C-q>" "a 97 a" "Z 90 Z" "1 49 1" "Space 32  "
)
for entry in "${named[@]}"; do
  read -r key code name <<<"$entry"
  e2e_keys "$key"
  expected="KEY $code $name"
  [ "$key" = Space ] && expected="KEY 32"  # the blank is trimmed off the row
  e2e_expect_eq "tmux key $key" "$expected" "$(e2e_row 1)"
done

# hex bytes, KeyCode, name
raw=(
  "1b4f50 1059 <F1>"            # SS3 F1
  "1b4f53 1062 <F4>"
  "1b5b31317e 1059 <F1>"        # CSI 11~
  "1b5b31347e 1062 <F4>"
  "1b5b5b41 1059 <F1>"          # Linux console
  "1b5b5b44 1062 <F4>"
  "1b5b5b45 1063 <F5>"
  "1b5b313b3150 1059 <F1>"      # CSI 1;1P
  "1b5b31313b337e 1104 <A-F1>"  # CSI 11;3~
  "1b5b313b3353 1107 <A-F4>"
  "1b5b32313b337e 1113 <A-F10>"
  "1b1b4f50 1104 <A-F1>"        # ESC before the plain F-key
  "1b1b5b32317e 1113 <A-F10>"
  "1b5b41 1072 <Up>" "1b4f42 1080 <Down>" "1b5b48 1071 <Home>" "1b4f46 1079 <End>"
  "1b5b377e 1071 <Home>" "1b5b387e 1079 <End>" "1b5b313b3141 1072 <Up>" "1b5b353b317e 1073 <PgUp>"
  "1b5b313b3551 1095 <C-F2>"          # CSI 1;5Q
  "1b5b31323b357e 1095 <C-F2>"        # CSI 12;5~
  "1b5b32347e 1134 <F12>"             # CSI 24~
  "1b5b353b357e 1132 <C-PgUp>" "1b5b363b357e 1118 <C-PgDn>" "1b5b5a 1015 <S-Tab>"
  "1b50 1025 <A-p>" "1b58 1045 <A-x>"
  "1b5b3131323b3375 1025 <A-p>"        # CSI-u Alt+p
  "1b5b32373b333b3132307e 1045 <A-x>"  # modifyOtherKeys Alt+x
  "1b5b3130393b3575 3013 <C-m>"        # CSI-u Ctrl+M
  "1b5b32373b353b3130397e 3013 <C-m>"  # modifyOtherKeys Ctrl+M
  "1b5b31333b3575 3013 <C-m>"          # Ctrl+Enter
  "0e 3013 <C-m>" "0a 13 <Enter>" "0d 13 <Enter>" "08 8 <BS>" "7f 8 <BS>" "04 3004 <C-d>" "15 3021 <C-u>"
  "1b5b323775 27 <Esc>"                # kitty's Esc
  "c2b0 248 °" "c3a9 130 é"            # typed characters back to the code page
)
for entry in "${raw[@]}"; do
  read -r hex code name <<<"$entry"
  # shellcheck disable=SC2046
  e2e_hex $(echo "$hex" | sed 's/../& /g')
  e2e_expect_eq "bytes $hex" "KEY $code $name" "$(e2e_row 1)"
done

# Unknown sequences are swallowed whole: nothing arrives, the count stays.
count=$(e2e_row 2)
e2e_hex 1b 5b 32 30 30 7e
e2e_hex 1b 5b 31 3b 39 41
e2e_expect_eq "unknown sequences are swallowed" "$count" "$(e2e_row 2)"

e2e_type qqq
e2e_expect_exit 0
e2e_done
