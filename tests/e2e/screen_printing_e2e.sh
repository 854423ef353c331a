#!/usr/bin/env bash
# Printing to the screen in a real terminal: the fitness levels report shown
# page by page, P sending it to printer.txt, Esc back to the report's
# screen; the bytes sent are those a printer file gets; at 24 rows the
# status stands on the terminal's last row.
diary=$(realpath "$1")
diary_init=$(realpath "$2")
source "$(dirname "$0")/lib.sh" viewer

DIARY_SYSTEM_PASSWORD=Boss1 "$diary_init" --demo "$work" >/dev/null

# The report of December, dated 12/31/26, printed with the keys of the report screen.
print_report() {
  wait_for "hit any 'key' to continue"
  keys Enter
  wait_for "LOG IN EXERCISES"
  keys 3
  wait_for "PRESIDENT SPORTS AWARDS"
  keys 3
  wait_for "PRINT AEROBIC FITNESS LEVELS"
  for _ in $(seq 11); do tmux -L "$socket" send-keys -t "$session" Right; done
  keys Enter 123126 Enter
  wait_for "OK (Y) ?"
  keys y
}

start_program "$work" DIARY_PRINTER=screen:printer.txt "$diary"
print_report
wait_for "page 1 of"
screen | head -1 | grep -q "12/31/26 .* PAGE   1" || fail "the first page's header is not on row 1"
keys PgDn
wait_for "page 2 of"
keys p
wait_for "printed to printer.txt:"
keys Escape
wait_for "PRINT AEROBIC FITNESS LEVELS"
keys Escape Escape Escape
wait_for "ENDED 0"

# The same report to a file directly: the same bytes.
new_socket direct
start_program "$work" DIARY_PRINTER=direct.txt "$diary"
print_report
wait_for "printed to direct.txt"
keys Escape Escape Escape Escape
wait_for "ENDED 0"
cmp -s "$work/printer.txt" "$work/direct.txt" || fail "the bytes sent from the screen differ from the printed ones"

# At 24 rows the status is on the terminal's last row.
new_socket short
in_terminal -y 24 "cd $work && env LANG=C.UTF-8 TERM=tmux-256color DIARY_PRINTER=screen $diary"
print_report
wait_for "page 1 of"
screen | sed -n 24p | grep -q "^page 1 of" || fail "the status is not on row 24"
keys Escape
wait_for "PRINT AEROBIC FITNESS LEVELS"
echo "screen printing: passed"
