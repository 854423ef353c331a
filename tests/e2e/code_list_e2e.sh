#!/usr/bin/env bash
# The reference screens in a real terminal: the code list, one code's award
# standards, the qualifying standards, and back to the main menu.
diary=$(realpath "$1")
diary_init=$(realpath "$2")
source "$(dirname "$0")/lib.sh" codes

DIARY_SYSTEM_PASSWORD=Boss1 "$diary_init" "$work" >/dev/null
start_program "$work" $diary
wait_for "hit any 'key' to continue"
keys Enter
wait_for "►1 LOG IN EXERCISES"
keys 4
wait_for "CODE LIST/PRESIDENTIAL SPORTS AWARD REQUIREMENTS"
wait_for "►  walk/jog/run         *  01  *    *"
keys End
wait_for "►  horseshoe pitching   *  50  *"
keys Enter
wait_for "HORSESHOE PITCHING:"
screen | grep -qF "1. 50 hours of play and 100 games in the four months." || fail "no standards of horseshoe pitching"
screen | grep -qF "╔══" || fail "no double frame"
keys Enter
wait_for "F1 = QUALIFYING STANDARDS"
keys F1
wait_for "QUALIFYING STANDARDS (Now Available for Ages 6 and Up!):"
keys Enter
wait_for "►  walk/jog/run"
keys Escape
wait_for "►4 CODE LIST/PSA REQUIREMENTS"
keys Escape
wait_for "ENDED 0"
