#!/usr/bin/env bash
# Runs the console demonstration in a real terminal (tmux) as a person would:
# keys typed, the screen read back, and the terminal checked after the
# program has ended.
program=$(realpath "$1")
source "$(dirname "$0")/lib.sh" console

cat > "$work/shell.sh" <<SCRIPT
stty -a > "$work/stty-before"
echo "BEFORE THE PROGRAM"
"$program"
echo "PROGRAM ENDED \$?"
stty -a > "$work/stty-after"
exec sleep 60
SCRIPT

in_terminal "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color bash $work/shell.sh"

wait_for "►1 FIELDS AND WINDOWS"
screen=$(screen)
grep -qF "▀▀▀▀▀▀▀▀" <<<"$screen" || fail "no heading bar over the menu"
grep -qF "CONSOLE DEMONSTRATION" <<<"$screen" || fail "no menu title"

# The scrolling pick list: End shows the last items with the mark for more above.
keys 2
wait_for "EXERCISE CODE 1 ◄"
keys End
wait_for "EXERCISE CODE 50◄"
grep -qF "EXERCISE CODE 34 ↑" <<<"$(screen)" || fail "no scroll mark"
keys Escape
wait_for "►2 SCROLLING PICK LIST"

keys Home Enter
wait_for "Console demonstration"
screen=$(screen)
grep -qF "╔" <<<"$screen" || fail "no double frame corner"
grep -qF "░░░" <<<"$screen" || fail "no shaded background"
grep -qF "█" <<<"$screen" || fail "no shadow"
grep -qF "Name       ······" <<<"$screen" || fail "no middle-dot pad in the name field"

# Type a name, step on, go back up with the arrow key, and fix the name.
keys "Ann" Enter
keys "abc"
wait_for "☼☼☼·"
keys Up
sleep 0.2
keys End "e" Enter
wait_for "Name       Anne"

# A number out of range gives the message on the row below the field.
keys Enter "0" Enter
wait_for "Error value must be in the range 1 to 999 - press any key to resume"
keys Escape
sleep 0.2
keys "12" Enter
wait_for "User ID    12"

# The colours come through: the field colours are blue on light grey.
colours=$(tmux -L "$socket" capture-pane -t "$session" -p -e)
grep -q $'\e\[34m\e\[47m\|\e\[34;47m' <<<"$colours" || fail "no field colours"

keys Escape
wait_for "►1 FIELDS AND WINDOWS"
keys Escape
wait_for "PROGRAM ENDED 0"
screen=$(screen)
grep -qF "BEFORE THE PROGRAM" <<<"$screen" || fail "the shell's screen was not restored"
grep -qF "░" <<<"$screen" && fail "the program's screen is still there"
diff "$work/stty-before" "$work/stty-after" >/dev/null || fail "terminal modes not restored: $(diff "$work/stty-before" "$work/stty-after")"
mode=$(tmux -L "$socket" display -p -t "$session" '#{alternate_on} #{cursor_flag} #{mouse_any_flag}')
[ "$mode" = "0 1 0" ] || fail "alternate screen, cursor or mouse mode left on: $mode"

# The same program ended by SIGTERM restores the terminal too.
tmux -L "$socket" respawn-pane -k -t "$session" \
  "env LANG=C.UTF-8 TERM=tmux-256color bash -c 'echo BEFORE AGAIN; \"$program\"; echo ENDED \$?; exec sleep 60'"
wait_for "FIELDS AND WINDOWS"
pkill -TERM -f "^$program\$" || fail "could not signal the program"
wait_for "ENDED 143"
mode=$(tmux -L "$socket" display -p -t "$session" '#{alternate_on} #{cursor_flag} #{mouse_any_flag}')
[ "$mode" = "0 1 0" ] || fail "after SIGTERM: alternate screen, cursor or mouse mode left on: $mode"
# Under TERM=screen every special key either acts or is refused: none of
# their sequences shows up as typed characters in the field.
tmux -L "$socket" respawn-pane -k -t "$session" \
  "env LANG=C.UTF-8 TERM=screen bash -c '\"$program\"; echo ENDED \$?; exec sleep 60'"
wait_for "FIELDS AND WINDOWS"
keys Enter
wait_for "Console demonstration"
for k in F1 F2 F5 F10 F11 F12 PPage NPage Home End IC DC BTab M-x C-Left C-Right S-F3 M-Up Left Right; do
  keys "$k"
done
sleep 0.3
grep -qF "Name       ······························" <<<"$(screen)" ||
  fail "special keys leaked into the field"
keys Escape
wait_for "FIELDS AND WINDOWS"
keys Escape
wait_for "ENDED 0"
echo "terminal end-to-end: passed"
