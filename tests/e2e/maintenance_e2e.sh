#!/usr/bin/env bash
# The person in charge at the end of the year, in a real terminal: the list
# of user IDs printed to a file, then the year-end processing of the
# demonstration users with both steps.
diary=$(realpath "$1")
diary_init=$(realpath "$2")
source "$(dirname "$0")/lib.sh" maintenance

DIARY_SYSTEM_PASSWORD=Boss1 "$diary_init" --demo "$work" >/dev/null
start_program "$work" DIARY_PRINTER=$work/ids.txt $diary
wait_for "hit any 'key' to continue"
keys Enter
wait_for "►1 LOG IN EXERCISES"
keys 5
wait_for "►1 ADD/CHANGE/DELETE USERS"

# PRINT USER IDS: the date, then Y.
keys 3
wait_for "PRINT USER IDS"
keys 010527 Enter
wait_for "OK (Y) ?"
keys y
for _ in $(seq 50); do [ "$(tail -c 3 "$work/ids.txt" 2>/dev/null | od -An -c | tr -d ' ')" = '\f\r\n' ] && break; sleep 0.1; done
grep -q "AEROBIC USER IDS" "$work/ids.txt" || fail "no user ID list"
[ "$(grep -c '^  [1-5]   ' "$work/ids.txt")" = 5 ] || fail "not five users listed"
[ "$(stat -c %a "$work/ids.txt")" = 600 ] || fail "the list of passwords is readable by others"
wait_for "►3 PRINT USER IDS"

# YEAR END PROCESSING in the new year: both steps, two confirmations.
keys 4
wait_for "YEAR END PROCESSING"
keys 010527 Enter
wait_for "PREVIOUS YEAR 2026"
keys y
wait_for "TRANSFER MONTHLY TOTALS (Y) ?"
keys y
wait_for "OK (Y) ?"
keys y
wait_for "W A R N I N G: Year End Processing will begin!"
keys y
wait_for "►4 YEAR END PROCESSING"
for id in 1 2 3 4 5; do
  [ "$(stat -c %s "$work/hist00$id.dat")" = 41 ] || fail "user $id still has entries of 2026"
done
ls "$work" | grep -q -e '^temp' -e '\.new$' -e '\.cmt$' && fail "files of the update left behind"

keys Escape
wait_for "►5 MAINTENANCE MENU"
keys Escape
wait_for "ENDED 0"
