#!/usr/bin/env bash
# The diary in a real terminal, as the person in charge would use it: a
# directory without a password file, then a new one with login required,
# logging on, adding a user, a second diary beside the first, and EXIT TO DOS.
diary=$(realpath "$1")
diary_init=$(realpath "$2")
source "$(dirname "$0")/lib.sh" diary

# No password file: the run-time error report and its number.
mkdir "$work/empty"
set +e
(cd "$work/empty" && "$diary" </dev/null >"$work/out" 2>"$work/err")
code=$?
set -e
[ "$code" = 2 ] || fail "exit code $code without a password file"
[ "$(wc -l <"$work/err")" = 1 ] || fail "more than one line: $(cat "$work/err")"
grep -q "^diary: run-time error 2 (file not found) on vexapw.dat: no diary in this folder; create one with diary-init" \
  "$work/err" || fail "report: $(cat "$work/err")"

# Options never touch the terminal or the data.
"$diary" --version | grep -q "^diary " || fail "--version"
set +e
"$diary" --bogus 2>/dev/null
[ $? = 2 ] || fail "an unknown argument does not give exit code 2"
set -e

mkdir "$work/club"
DIARY_SYSTEM_PASSWORD=Boss1 "$diary_init" --require-passwords "$work/club" >/dev/null

# A terminal that cannot place its cursor gets a message, not escape codes.
set +e
(cd "$work/club" && TERM=dumb "$diary" </dev/null >"$work/out" 2>"$work/err")
code=$?
set -e
[ "$code" = 1 ] || fail "exit code $code on a dumb terminal"
grep -q "cannot place its cursor" "$work/err" || fail "no message for a dumb terminal: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "escape codes sent to a dumb terminal"

in_terminal -l DIARY "cd $work/club && env LANG=C.UTF-8 TERM=tmux-256color $diary"
wait_for "user ID"
screen | grep -qF "#####" || fail "no banner on the start-up screen"
keys 0 Enter
wait_for "password"
keys "wrong" Enter
wait_for "*** Invalid Password ***"
keys "Boss1" Enter
wait_for "►1 LOG IN EXERCISES"

# A second diary works on the same folder while the first runs.
first=$socket
new_socket second
in_terminal -l DIARY "cd $work/club && env LANG=C.UTF-8 TERM=tmux-256color $diary"
wait_for "user ID"
keys Escape
wait_for "DIARY ENDED 0"
socket=$first

# Maintenance, users: add user 7.
keys 5
wait_for "MAINTENANCE MENU"
keys 1
wait_for "ADD/CHANGE/DELETE USERS"
keys 7 Enter
wait_for "PPW"
keys "pw7" Enter "ANN" Enter "1 MAIN ST" Enter "TOWN" Enter "12345" Enter "F" Enter "130" Enter "40" Enter
wait_for "OK (Y) OR (D) TO DELETE ?"
keys y Enter
wait_for "USER ID ···"
[ -f "$work/club/vexa007.dat" ] || fail "no master file for user 7"
[ "$(stat -c %s "$work/club/hist007.dat")" = 41 ] || fail "the history file is not just its header"
keys Escape
wait_for "►1 ADD/CHANGE/DELETE USERS"
keys Escape
wait_for "►5 MAINTENANCE MENU"
keys 6
wait_for "DIARY ENDED 0"
mode=$(tmux -L "$socket" display -p -t "$session" '#{alternate_on} #{cursor_flag}')
[ "$mode" = "0 1" ] || fail "terminal left in alternate screen or without cursor: $mode"
# From outside the folder with -C: PRINT USER IDS lands in printer.txt of
# the directory the diary was started in, not in the data folder.
new_socket outside
mkdir "$work/elsewhere"
in_terminal -l DIARY "cd $work/elsewhere && env LANG=C.UTF-8 TERM=tmux-256color $diary -C ../club"
wait_for "user ID"
keys Enter "Boss1" Enter
wait_for "►1 LOG IN EXERCISES"
keys 5
wait_for "MAINTENANCE MENU"
keys 3
wait_for "REPORT DATE"
keys 123126 Enter y
wait_for "►3 PRINT USER IDS"
keys Escape
wait_for "►5 MAINTENANCE MENU"
keys 6
wait_for "DIARY ENDED 0"
screen | grep -qF "diary: printed to $work/elsewhere/printer.txt: 1 page" || fail "not told where the list went"
[ -f "$work/elsewhere/printer.txt" ] || fail "the list is not in the start directory"
[ ! -e "$work/club/printer.txt" ] || fail "the list went into the data folder"
echo "diary end-to-end: passed"
