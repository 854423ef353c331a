#!/usr/bin/env bash
# The diary in the default 80 x 24 terminal of most emulators: rows 1 to 24
# of the screen in view, an entry logged up to its "OK (Y) ?" on row 24, and
# a terminal of 23 rows told how to make room, its keys dropped, and Ctrl-C
# there ending the diary.
diary=$(realpath "$1")
diary_init=$(realpath "$2")
source "$(dirname "$0")/lib.sh" short

DIARY_SYSTEM_PASSWORD=Boss1 "$diary_init" --demo "$work" >/dev/null
in_terminal -y 24 "cd $work && env LANG=C.UTF-8 TERM=tmux-256color $diary"
wait_for "hit any 'key' to continue"
keys Enter
wait_for "►1 LOG IN EXERCISES"
screen | head -1 | grep -q "░" || fail "row 1 of the main menu is not on the terminal's first row"
keys 1
wait_for "HIT 'ESC' KEY TO EXIT"
keys 4 Enter
wait_for "DAVID MILLER"
keys 123126 Enter 13 Enter 120 Enter 18 Enter
wait_for "OK (Y) ?"
[ "$(screen | grep -c '')" -le 24 ] || fail "more rows than the terminal has"
keys Escape
wait_for "►1 LOG IN EXERCISES"

tmux -L "$socket" resize-window -t "$session" -x 80 -y 23
wait_for "hide the status line of tmux"
keys Escape Enter 5   # dropped: nobody can see what they would do
tmux -L "$socket" resize-window -t "$session" -x 80 -y 24
wait_for "►1 LOG IN EXERCISES"

# Too small again: Ctrl-C ends the diary as EXIT TO DOS does.
tmux -L "$socket" resize-window -t "$session" -x 60 -y 20
wait_for "Ctrl-C ends the diary."
keys C-c
wait_for "ENDED 0"
