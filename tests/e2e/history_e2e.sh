#!/usr/bin/env bash
# A new user's first exercise, in a real terminal: logged, found in the
# history with its month's totals, deleted, and the master record back
# exactly where it was.
diary=$(realpath "$1")
diary_init=$(realpath "$2")
source "$(dirname "$0")/lib.sh" history

DIARY_SYSTEM_PASSWORD=Boss1 "$diary_init" "$work" >/dev/null
in_terminal -l DIARY "cd $work && env LANG=C.UTF-8 TERM=tmux-256color $diary"
wait_for "hit any 'key' to continue"
keys Enter
wait_for "►1 LOG IN EXERCISES"

# The person in charge adds user 3.
keys 5
wait_for "MAINTENANCE MENU"
keys 1
wait_for "ADD/CHANGE/DELETE USERS"
keys 3 Enter
wait_for "PPW"
keys "pw3" Enter "JO NEW" Enter "2 ELM ST" Enter "TOWN" Enter "12345" Enter "M" Enter "170" Enter "30" Enter
wait_for "OK (Y) OR (D) TO DELETE ?"
keys y Enter
wait_for "USER ID ···"
keys Escape
wait_for "►1 ADD/CHANGE/DELETE USERS"
keys Escape
wait_for "►5 MAINTENANCE MENU"
cp "$work/vexa003.dat" "$work/before.dat"

# Jo logs 30 minutes of hockey on January 5.
keys Home Enter
wait_for "HIT 'ESC' KEY TO EXIT"
keys 3 Enter
wait_for "JO NEW"
keys 010526 Enter 4 Enter 30 Enter
wait_for "POINTS EARNED"
screen | grep -qF "hockey/lacrosse" || fail "the code's name is not shown"
screen | grep -qF "  4.5" || fail "no points shown"
keys Enter
wait_for "USER ID 3··"
keys Escape
wait_for "►1 LOG IN EXERCISES"
[ "$(stat -c %s "$work/hist003.dat")" = 82 ] || fail "the history file does not hold the entry"

# Finds it in the history, with January's totals.
keys 2
wait_for "VIEW AEROBIC HISTORY"
keys 3 Enter
wait_for "260105  4 hockey/lacrosse"
keys F1
wait_for "JAN  FEB  MAR"
keys Enter
wait_for "January   Fitness Level 1"
wait_for "4 hockey/lacrosse              30 mins"
keys Escape
wait_for "260105  4 hockey/lacrosse"

# Deletes it: the totals are back where they were.
keys Enter
wait_for "DELETE THE RECORD (Y/N) ?"
keys y
wait_for "USER ID ···"
keys Escape
wait_for "►2 VIEW AEROBIC HISTORY"
cmp -s "$work/before.dat" "$work/vexa003.dat" || fail "the master record is not back as it was"
[ "$(stat -c %s "$work/hist003.dat")" = 41 ] || fail "the history file is not back to its header"
keys 6
wait_for "DIARY ENDED 0"
echo "history end-to-end: passed"
