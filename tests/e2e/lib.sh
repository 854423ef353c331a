# Shared by the end-to-end scripts: a tmux server of their own, reading the
# screen and typing on it.  The script sets socket and session first.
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

# Starts a program in folder $1 in a terminal of 80 x 25 of this server; it
# prints "ENDED" and its exit code when it ends.  Further settings may come
# first in the command, as NAME=value words.
start_program() {
  local dir=$1
  shift
  tmux -L "$socket" -f /dev/null new-session -d -s "$session" -x 80 -y 25 \
    "cd $dir && env LANG=C.UTF-8 TERM=tmux-256color $*; echo ENDED \$?; exec sleep 60"
}
