#!/usr/bin/env bash
# A process stopped while it holds the folder's update lock, in the middle
# of its change: a diary and every tool started meanwhile say within a
# second whose process holds it, and give up cleanly (Esc on the screen,
# Ctrl-C in the tools) with the terminal back; once the holder is gone,
# those still waiting go on and finish.
diary=$(realpath "$1")
diary_init=$(realpath "$2")
bin=$(dirname "$diary")
source "$(dirname "$0")/lib.sh" holder

data="$work/data"
DIARY_SYSTEM_PASSWORD=Boss1 "$diary_init" --demo "$data" >/dev/null
# The change count odd: an update under way, as a stopped one leaves it.
printf '\007\000\000\000\000\000\000\000' | dd of="$data/vexa.lck" bs=1 seek=8 conv=notrunc status=none
# The holder works in the folder as a diary does (the folder lock shared)
# and holds the update lock.
flock -o -s "$data/vexapw.dat" flock -o -x "$data/vexa.lck" sleep 120 </dev/null >/dev/null 2>&1 &
outer=$!
trap 'pkill -KILL -P "$holder" 2>/dev/null || true; kill -KILL $outer $holder 2>/dev/null || true; for s in $e2e_sockets; do tmux -L "$s" kill-server 2>/dev/null || true; done; rm -rf "$work"' EXIT
holder=
for _ in $(seq 50); do
  holder=$(pgrep -P "$outer" -x flock || true)
  [ -n "$holder" ] && grep -q "FLOCK .* WRITE $holder " /proc/locks && break
  sleep 0.1
done
kill -STOP "$holder" "$outer"
named="process $holder"

# Each program as a person starts it; $1 names its terminal.  The shell
# around it outlives a Ctrl-C, as a person's does.
run() {
  local name=$1
  shift
  in_terminal -s "$name" "trap : INT; cd $data && env LANG=C.UTF-8 TERM=tmux-256color $*"
}
screen_of() { tmux -L "$socket" capture-pane -t "$1" -p -J; }
wait_on() {  # wait_on SESSION TEXT
  for _ in $(seq 50); do
    screen_of "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  echo "--- $1 ---" >&2
  screen_of "$1" >&2
  fail "$1 never showed: $2"
}

# The full-screen programs name the holder on row 25; Esc gives up.
for program in diary labels; do
  run "$program" "$bin/$program"
  wait_on "$program" "Waiting for another user...  (Esc gives up)"
  wait_on "$program" "$named"
  tmux -L "$socket" send-keys -t "$program" Escape
  wait_on "$program" "gave up waiting for another user"
  wait_on "$program" "ENDED 1"
done

# The tools say it on standard error; Ctrl-C gives up.
for tool in "diary-export users" "diary-check" "diary-backup $work/copy" "diary-import history /dev/null"; do
  name=${tool%% *}
  run "$name" "$bin/$tool"
  wait_on "$name" "waiting for another user...  (Ctrl-C gives up)"
  wait_on "$name" "$named"
  tmux -L "$socket" send-keys -t "$name" C-c
  wait_on "$name" "ENDED 130"
done

# Those still waiting when the holder goes on and ends finish their work.
run waiting-diary "$bin/diary"
run waiting-export "$bin/diary-export users"
wait_on waiting-diary "$named"
wait_on waiting-export "$named"
kill -CONT "$holder" "$outer"
pkill -P "$holder" sleep || true
kill "$holder" 2>/dev/null || true  # gone already once its command ended
wait "$outer" 2>/dev/null || true
wait_on waiting-diary "hit any 'key' to continue"
wait_on waiting-export "ENDED 0"
tmux -L "$socket" send-keys -t waiting-diary Enter
wait_on waiting-diary "LOG IN EXERCISES"
echo "stopped holder: named and given up everywhere"
