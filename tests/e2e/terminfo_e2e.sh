#!/usr/bin/env bash
# Set-group-ID, the terminal's description comes from the system only: a
# person's ~/.terminfo, be it an entry for their TERM that would change what
# the programs send (no cursor addressing: the diary would refuse the
# terminal) or a damaged one, changes nothing for diary, labels and a tool
# that asks on the terminal; where strace is there, the file is not even
# opened.  As root only (it makes a group and an account).
source "$(dirname "$0")/lib.sh" ti
person="dt$$"
source "$(dirname "$0")/accounts_lib.sh" terminfo "$1" "$2" "$person"
home="$work/home-$person"

# The system's entry for the TERM of the terminals here, as one without
# cursor addressing, and the same file damaged: its counts are far beyond
# what follows them.
infocmp -x tmux-256color | sed -E 's/([[:space:]])cup=[^,]*,/\1/' >"$work/entry.src"
tic -x -o "$work/own" "$work/entry.src"
compiled=$(find "$work/own" -type f -name tmux-256color)
[ -n "$compiled" ] || fail "tic made no entry"
entry_dir=$(basename "$(dirname "$compiled")")
{ head -c 2 "$compiled"; printf '\040\000\377\177\377\177\377\177\377\177tmux-256color|x'; } >"$work/damaged"

# The programs in the person's terminal, and the first screen each shows,
# with its colours and attributes.
coloured_screen() {  # once two looks in a row agree: the program has drawn it all
  local last="" now
  for _ in $(seq 50); do
    now=$(tmux -L "$socket" capture-pane -t "$session" -p -e)
    [ "$now" = "$last" ] && break
    last=$now
    sleep 0.1
  done
  printf '%s\n' "$now"
}
first_screens() {  # first_screens LABEL: in $work/LABEL.diary and $work/LABEL.labels
  session="d$1"
  as "$person" "HOME=$home $work/bin/diary -C $work/club"
  wait_for "user ID"
  coloured_screen >"$work/$1.diary"
  keys Escape
  session="l$1"
  as "$person" "HOME=$home $work/bin/labels -C $work/club"
  wait_for "System password of this diary:"
  keys Boss1 Enter
  wait_for "USER IDS FROM"
  coloured_screen >"$work/$1.labels"
  keys Escape
  wait_for "ENDED 0"
  session="e$1"
  as "$person" "HOME=$home $work/bin/diary-export -C $work/club users"
  wait_for "System password of this diary:"
  keys Boss1 Enter
  wait_for "ENDED 0"
  screen | grep -q "^user_id," || fail "diary-export gave no users"
}

first_screens plain
for kind in own damaged; do
  rm -rf "$home/.terminfo"
  mkdir -p "$home/.terminfo/$entry_dir"
  if [ "$kind" = own ]; then cp "$compiled" "$home/.terminfo/$entry_dir/"; else cp "$work/damaged" "$home/.terminfo/$entry_dir/tmux-256color"; fi
  chown -R "$person" "$home/.terminfo"
  first_screens "$kind"
  for program in diary labels; do
    cmp -s "$work/plain.$program" "$work/$kind.$program" || fail "$program's screen changed with a $kind ~/.terminfo"
  done
done

# What the diary opens, seen by strace run as root, which lets set-group-ID
# take effect in what it traces.
if command -v strace >/dev/null; then
  session=trace
  in_terminal "cd $work && strace -f -u $person -e trace=open,openat -o $work/trace env HOME=$home LANG=C.UTF-8 TERM=tmux-256color $work/bin/diary -C $work/club"
  wait_for "user ID"
  keys Escape
  wait_for "ENDED"
  grep -q 'terminfo/./tmux-256color\|terminfo/../tmux-256color' "$work/trace" || fail "the trace shows no terminfo entry read"
  grep -q '\.terminfo' "$work/trace" && fail "the diary opened ~/.terminfo: $(grep '\.terminfo' "$work/trace")"
else
  echo "terminfo: strace not found: what the diary opens was not looked at"
fi
echo "terminfo: passed"
