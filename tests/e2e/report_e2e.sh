#!/usr/bin/env bash
# Printing the demonstration users' history in a real terminal: the detail
# of the year for user 4, the summary of December for everybody, the
# rankings by aerobic points and an award report, to a printer file that is
# then read.
diary=$(realpath "$1")
diary_init=$(realpath "$2")
source "$(dirname "$0")/lib.sh" report

DIARY_SYSTEM_PASSWORD=Boss1 "$diary_init" --demo "$work" >/dev/null
start_program "$work" DIARY_PRINTER=$work/out.txt $diary
wait_for "hit any 'key' to continue"
keys Enter
wait_for "►1 LOG IN EXERCISES"
keys 3
wait_for "►1 DETAIL/SUMMARY REPORTS"
keys Enter
wait_for "HIT 'ESC' KEY TO EXIT"

# Detail of the whole year for user 4.
keys Enter
wait_for "USER IDS FROM"
keys Left Enter 4 Enter 4 Enter 123126 Enter
wait_for "OK (Y) ?"
keys y
for _ in $(seq 50); do [ "$(tail -c 3 "$work/out.txt" 2>/dev/null | od -An -c | tr -d ' ')" = '\f\r\n' ] && break; sleep 0.1; done
[ "$(stat -c %a "$work/out.txt")" = 600 ] || fail "the printer file is readable by others"
head -c 82 "$work/out.txt" | grep -q "^12/31/26                        VANDIROX ZENTRAVOLIX                    PAGE   1" ||
  fail "no page header"
grep -q "^December      user    4         DAVID MILLER       fit level" "$work/out.txt" ||
  fail "no December subtotal for user 4"
! grep -q "user    3" "$work/out.txt" || fail "another user printed"
[ "$(tail -c 3 "$work/out.txt" | od -An -c | tr -d ' ')" = '\f\r\n' ] || fail "no form feed at the end"

# The summary of December for every user: Enter on an empty FROM.
wait_for "DETAIL REPORT     SUMMARY REPORT"
keys Right Enter Left Enter Enter 123126 Enter y
for _ in $(seq 50); do grep -q "DECEMBER  TOTALS FOR user   5" "$work/out.txt" && break; sleep 0.1; done
for id in 1 2 3 4 5; do
  grep -q "DECEMBER  TOTALS FOR user   $id" "$work/out.txt" || fail "no summary of user $id"
done

keys Escape
wait_for "►1 DETAIL/SUMMARY REPORTS"

# The demonstration users ranked by their aerobic points in December.
keys Down Enter
wait_for "51 AEROBIC POINTS"
keys End Enter
wait_for "REPORT DATE"
keys Left Enter 123126 Enter y
for _ in $(seq 50); do grep -q "FITNESS LEVEL" "$work/out.txt" && break; sleep 0.1; done
grep -q "^                                   \[DECEMBER \]" "$work/out.txt" || fail "no ranking of December"
grep -q "^   5  " "$work/out.txt" || fail "not all five users ranked"
wait_for "51 AEROBIC POINTS"
keys Escape
wait_for "►1 DETAIL/SUMMARY REPORTS"

# David Miller's golf towards the Presidential Sports Award.
keys 4
wait_for "PRESIDENTIAL SPORTS AWARDS"
for _ in $(seq 20); do tmux -L "$socket" send-keys -t "$session" Down; done
keys Enter
wait_for "USER IDS FROM"
keys 4 Enter 4 Enter 070126 Enter
wait_for "END DATE  10/31/26"
keys 123126 Enter y
for _ in $(seq 50); do grep -q "eighteen-hole rounds of Golf" "$work/out.txt" && break; sleep 0.1; done
grep -q "^             GOLF  " "$work/out.txt" || fail "no golf totals"
grep -q "^Presidential Sports Award in GOLF" "$work/out.txt" || fail "no result page"
keys Escape
wait_for "►4 PRESIDENT SPORTS AWARDS"
keys Escape
wait_for "►3 PRINT AEROBIC HISTORY"
keys Escape
wait_for "ENDED 0"
