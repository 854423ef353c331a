#!/usr/bin/env bash
# The chart of a year in a real terminal: the demonstration data, user 4's
# history, F2 for the chart, PgDn for the calories, Esc back to the list as
# it was left.  The walk is made under tmux's own entry and again under
# xterm's, whose erases and repeat tmux must show the same.
diary=$(realpath "$1")
diary_init=$(realpath "$2")
source "$(dirname "$0")/lib.sh" chart

DIARY_SYSTEM_PASSWORD=Boss1 "$diary_init" --demo "$work" >/dev/null

# Walks with TERM=$1, keeping every screen it passes in $work/screens-$1.
walk() {
  local shown="$work/screens-$1"
  in_terminal "cd $work && env LANG=C.UTF-8 TERM=$1 $diary"
  wait_for "hit any 'key' to continue"
  screen >"$shown"
  keys Enter
  wait_for "►1 LOG IN EXERCISES"
  screen >>"$shown"
  keys 2
  wait_for "VIEW AEROBIC HISTORY"
  keys 4 Enter
  wait_for "F2 = CHART"
  keys Down Down
  list=$(screen)
  echo "$list" >>"$shown"
  keys F2
  wait_for "AEROBIC POINTS BY MONTH - USER 4 DAVID MILLER"
  screen | grep -qF "JAN   FEB   MAR" || fail "no month names under the bars"
  screen | grep -qF "█" || fail "no bars"
  screen >>"$shown"
  keys PgDn
  wait_for "CALORIES BY MONTH - USER 4"
  screen >>"$shown"
  keys Escape
  wait_for "F2 = CHART"
  [ "$(screen)" = "$list" ] || fail "the list did not come back as it was left"
  keys Escape Escape
  wait_for "►2 VIEW AEROBIC HISTORY"
  screen >>"$shown"
  keys 6
  wait_for "ENDED 0"
}

walk tmux-256color
new_socket xterm
walk xterm-256color
cmp -s "$work/screens-tmux-256color" "$work/screens-xterm-256color" ||
  fail "the screens differ under xterm's entry: $(diff "$work/screens-tmux-256color" "$work/screens-xterm-256color" | head -20)"
echo "chart end-to-end: passed"
