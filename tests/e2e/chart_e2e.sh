#!/usr/bin/env bash
# The chart of a year in a real terminal: the demonstration data, user 4's
# history, F2 for the chart, PgDn for the calories, Esc back to the list as
# it was left.
diary=$(realpath "$1")
diary_init=$(realpath "$2")
source "$(dirname "$0")/lib.sh" chart

DIARY_SYSTEM_PASSWORD=Boss1 "$diary_init" --demo "$work" >/dev/null
start_program "$work" "$diary"
wait_for "hit any 'key' to continue"
keys Enter
wait_for "►1 LOG IN EXERCISES"
keys 2
wait_for "VIEW AEROBIC HISTORY"
keys 4 Enter
wait_for "F2 = CHART"
keys Down Down
list=$(screen)
keys F2
wait_for "AEROBIC POINTS BY MONTH - USER 4 DAVID MILLER"
screen | grep -qF "JAN   FEB   MAR" || fail "no month names under the bars"
screen | grep -qF "█" || fail "no bars"
keys PgDn
wait_for "CALORIES BY MONTH - USER 4"
keys Escape
wait_for "F2 = CHART"
[ "$(screen)" = "$list" ] || fail "the list did not come back as it was left"
keys Escape Escape
wait_for "►2 VIEW AEROBIC HISTORY"
keys 6
wait_for "ENDED 0"
echo "chart end-to-end: passed"
