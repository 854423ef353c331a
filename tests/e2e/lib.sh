# Shared by the end-to-end scripts: sourced as `source lib.sh NAME`, it
# stops the script at the first failing command, makes a work folder
# ($work), names a tmux server ($socket) and session ($session) of the
# script's own, and removes both when the script ends; then reading the
# screen and typing on it.
set -euo pipefail
session=$1
socket="$1-e2e-$$"
e2e_sockets=$socket
work=$(mktemp -d)
e2e_cleanup() {
  for s in $e2e_sockets; do tmux -L "$s" kill-server 2>/dev/null || true; done
  rm -rf "$work"
}
trap e2e_cleanup EXIT

# A further tmux server, for a program started again.
new_socket() {
  socket="$session-e2e-$$-$1"
  e2e_sockets="$e2e_sockets $socket"
}

screen() { tmux -L "$socket" capture-pane -t "$session" -p; }

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  screen >&2 || true
  exit 1
}

# Waits until the screen shows the text (up to 5 s, or the seconds given).
wait_for() {
  for _ in $(seq $((${2:-5} * 10))); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "the screen never showed: $1"
}

keys() {
  tmux -L "$socket" send-keys -t "$session" "$@"
  sleep 0.15
}

# The one way the scripts start a terminal: runs the shell command in a
# terminal of 80 columns and 25 rows (-y: other rows) of this server, as the
# script's session (-s: another), which stays for reading once the command
# has ended and printed "ENDED" (-l: "LABEL ENDED") and its exit code.
#   in_terminal [-y ROWS] [-s SESSION] [-l LABEL] COMMAND
in_terminal() {
  local rows=25 name=$session label=""
  while :; do
    case $1 in
      -y) rows=$2; shift 2 ;;
      -s) name=$2; shift 2 ;;
      -l) label="$2 "; shift 2 ;;
      *) break ;;
    esac
  done
  tmux -L "$socket" -f /dev/null new-session -d -s "$name" -x 80 -y "$rows" "$1; echo ${label}ENDED \$?; exec sleep 60"
}

# Starts a program in folder $1 with the terminal settings of a person's
# terminal.  Further settings may come first in the command, as NAME=value
# words.
start_program() {
  local dir=$1
  shift
  in_terminal "cd $dir && env LANG=C.UTF-8 TERM=tmux-256color $*"
}

# Past the start screen of a demonstration folder (no login) to the main
# menu, then into the history list of user $1.
history_of() {
  wait_for "hit any 'key' to continue"
  keys Enter
  wait_for "LOG IN EXERCISES"
  keys 2
  wait_for "VIEW AEROBIC HISTORY"
  keys "$1" Enter
}
