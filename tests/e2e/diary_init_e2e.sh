#!/usr/bin/env bash
# diary-init in a real terminal: the system password is asked twice and
# never shown.
program=$(realpath "$1")
source "$(dirname "$0")/lib.sh" init

tmux -L "$socket" -f /dev/null new-session -d -s "$session" -x 80 -y 25 \
  "cd $work && env -u DIARY_SYSTEM_PASSWORD $program data; echo ENDED \$?; exec sleep 60"
wait_for "System password:"
tmux -L "$socket" send-keys -t "$session" "Zq9" Enter
wait_for "The same again:"
tmux -L "$socket" send-keys -t "$session" "Zq8" Enter
wait_for "The two did not match."
wait_for "System password:"
tmux -L "$socket" send-keys -t "$session" "Zq9" Enter
wait_for "The same again:"
tmux -L "$socket" send-keys -t "$session" "Zq9" Enter
wait_for "ENDED 0"
tmux -L "$socket" capture-pane -t "$session" -p | grep -q "Zq" && fail "the password was shown"
head -c 33 "$work/data/vexapw.dat" | tail -c 9 | grep -q "^.Zq9" || fail "the password file does not hold the password"
echo "diary-init end-to-end: passed"
