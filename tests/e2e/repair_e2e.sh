#!/usr/bin/env bash
# A history cut short, through the real programs: the diary says so when
# the user is chosen and logs nothing for the user; diary-check --repair,
# run beside that diary, keeps the cut record aside and rebuilds the user's
# totals; then the same diary logs the entry and the folder checks sound.
diary=$(realpath "$1")
diary_init=$(realpath "$2")
diary_check=$(realpath "$3")
source "$(dirname "$0")/lib.sh" repair

folder="$work/diary"
DIARY_SYSTEM_PASSWORD=Boss1 "$diary_init" --demo "$folder" >/dev/null
truncate -s -20 "$folder/hist003.dat"
cut=$(stat -c %s "$folder/hist003.dat")
if "$diary_check" -C "$folder" >"$work/check.txt"; then fail "diary-check found no damage"; fi
grep -qF "damage: hist003.dat: not a whole number of records" "$work/check.txt" || fail "$(cat "$work/check.txt")"

start_program "$folder" "$diary"
wait_for "hit any 'key' to continue"
keys Enter
wait_for "►1 LOG IN EXERCISES"
keys Enter
wait_for "HIT 'ESC' KEY TO EXIT"
keys 3 Enter
wait_for "the history of user 3 is damaged: see diary-check"
keys Enter
wait_for "USER ID 3··"
[ "$(stat -c %s "$folder/hist003.dat")" = "$cut" ] || fail "the damaged history was written"

# The repair, while the diary waits at the user ID.
"$diary_check" -C "$folder" --repair >"$work/repair.txt" || fail "the repair: $(cat "$work/repair.txt")"
grep -qF "kept aside: hist003.dat: a record cut short at the end (21 bytes) in hist003.damaged" "$work/repair.txt" ||
  fail "the repair said: $(cat "$work/repair.txt")"
grep -qF "diary-check: 5 users checked; damage: 0, notes: 0" "$work/repair.txt" ||
  fail "the folder after the repair: $(cat "$work/repair.txt")"
[ "$(stat -c %s "$folder/hist003.damaged")" = 21 ] || fail "the cut record is not kept aside"
whole=$(stat -c %s "$folder/hist003.dat")

# Now the entry is logged.
keys Enter
wait_for "CLARA NGUYEN"
keys 010526 Enter 4 Enter 30 Enter
wait_for "POINTS EARNED"
keys Enter
wait_for "USER ID 3··"
[ "$(stat -c %s "$folder/hist003.dat")" = $((whole + 41)) ] || fail "the entry is not in the history"
keys Escape
wait_for "►1 LOG IN EXERCISES"
keys 6
wait_for "ENDED 0"
"$diary_check" -C "$folder" >"$work/check.txt" || fail "$(cat "$work/check.txt")"
grep -qF "damage: 0, notes: 0" "$work/check.txt" || fail "$(cat "$work/check.txt")"
echo "repair end-to-end: passed"
