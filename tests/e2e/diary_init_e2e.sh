#!/usr/bin/env bash
# diary-init in a real terminal: the system password is asked twice and
# never shown.
program=$(realpath "$1")
source "$(dirname "$0")/lib.sh" init

in_terminal "cd $work && env -u DIARY_SYSTEM_PASSWORD $program data"
wait_for "System password:"
keys "Zq9" Enter
wait_for "The same again:"
keys "Zq8" Enter
wait_for "The two did not match."
wait_for "System password:"
keys "Zq9" Enter
wait_for "The same again:"
keys "Zq9" Enter
wait_for "ENDED 0"
screen | grep -q "Zq" && fail "the password was shown"
head -c 33 "$work/data/vexapw.dat" | tail -c 9 | grep -q "^.Zq9" || fail "the password file does not hold the password"
echo "diary-init end-to-end: passed"
