#!/usr/bin/env bash
# Two people on one folder, in two real terminals: X has user 1's history
# list on the screen, Y logs an entry for user 1 dated after all others,
# X deletes the entry on top of its list: X's entry is gone, Y's stays.
diary=$(realpath "$1")
diary_init=$(realpath "$2")
diary_export=$(realpath "$3")
source "$(dirname "$0")/lib.sh" x

DIARY_SYSTEM_PASSWORD=Boss1 "$diary_init" --demo "$work" >/dev/null
rows() { (cd "$work" && "$diary_export" history --user 1) | tail -n +2; }
before=$(rows)
shown=$(printf '%s\n' "$before" | tail -n 1)   # the newest entry: the top of X's list
shown_date=$(printf '%s' "$shown" | cut -d, -f3 | sed 's/^..\(..\)-\(..\)-\(..\)$/\1\2\3/')

# X: VIEW AEROBIC HISTORY of user 1.
start_program "$work" "$diary"
history_of 1
wait_for "$shown_date"

# Y: 30 minutes of hockey for user 1 on December 31, after all others.
session=y
start_program "$work" "$diary"
wait_for "hit any 'key' to continue"
keys Enter
wait_for "LOG IN EXERCISES"
keys Home Enter
wait_for "HIT 'ESC' KEY TO EXIT"
keys 1 Enter
keys 123126 Enter 4 Enter 30 Enter
wait_for "POINTS EARNED"
keys Enter
for _ in $(seq 50); do rows | grep -q '^1,[^,]*,2026-12-31,' && break; sleep 0.1; done
rows | grep -q '^1,[^,]*,2026-12-31,' || fail "Y's entry was never stored"

# X: Enter on the entry on top, Y to delete it.
session=x
keys Enter
wait_for "261231  4 hockey/lacrosse"   # the list follows the other's entry at the key
wait_for "DELETE THE RECORD (Y/N) ?"
keys y
sleep 0.3
after=$(rows)
printf '%s\n' "$after" | grep -q '^1,[^,]*,2026-12-31,4,hockey/lacrosse,30,' || fail "Y's entry is gone"
[ "$(printf '%s\n' "$after" | wc -l)" = "$(printf '%s\n' "$before" | wc -l)" ] || fail "not exactly one entry deleted"
[ "$(printf '%s\n' "$before" | grep -cxF -- "$shown")" -gt "$(printf '%s\n' "$after" | grep -cxF -- "$shown")" ] ||
  fail "the entry X showed was not deleted"
echo "two terminals: passed"
