#!/usr/bin/env bash
# make run's script: the demonstration folder made with a new system
# password, which is printed then; later only where it is kept, and only
# while it still is the system password.
build=$(dirname "$(realpath "$1")")
script=$(realpath "$(dirname "$0")/../../tools/run_demo.sh")
source "$(dirname "$0")/lib.sh" demo

# Each run on a server of its own: one that is still going away cannot take the next.
runs=0
run_once() {
  runs=$((runs + 1))
  new_socket "$runs"
  in_terminal "cd $work && env LANG=C.UTF-8 TERM=tmux-256color sh $script $build demo"
  wait_for "hit any 'key' to continue" 20  # the first time: the folder made, then a pause of 2 s
  keys Enter
  wait_for "EXIT TO DOS"
  keys Escape
  wait_for "ENDED 0"
}

run_once
password=$(cat "$work/demo/system-password.txt")
[ "$(stat -c %a "$work/demo/system-password.txt")" = 600 ] || fail "the kept password is readable by others"
screen | grep -qF "kept in demo/system-password.txt." || fail "not told where the password is kept"
[ "$(screen | grep -cF "$password")" = 1 ] || fail "the password not printed once, when the folder was made"

# The person in charge changes the system password: the kept one is stale.
printf '\005Other' | dd of="$work/demo/vexapw.dat" bs=1 seek=24 conv=notrunc 2>/dev/null
run_once
screen | grep -qF "kept in" && fail "a stale password file still named as the system password"
screen | grep -qF "$password" && fail "the old password printed"
exit 0
