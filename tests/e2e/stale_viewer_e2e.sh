#!/usr/bin/env bash
# A viewer that may not write follows the folder: W logs entries in place
# (they wait in the redo log while W runs), R views the same folder through
# a read-only mount, so it lays the log over what it reads.  After W logs
# another entry, R's history list and the export through the same mount
# show it, as a fresh start does.  Needs a mount namespace of its own;
# where the system gives none, it says so and passes.
diary=$(realpath "$1")
diary_init=$(realpath "$2")
diary_export=$(realpath "$3")
source "$(dirname "$0")/lib.sh" w

if ! unshare --mount true 2>/dev/null; then
  echo "stale viewer: no mount namespace here, skipped"
  exit 0
fi
mkdir "$work/data" "$work/view"
DIARY_SYSTEM_PASSWORD=Boss1 "$diary_init" --demo "$work/data" >/dev/null
rows() { (cd "$work/data" && "$diary_export" history --user 1) | tail -n +2; }

# W logs an entry for user 1 on the logging screen: date, code, minutes.
log_entry() {
  keys "$1" Enter "$2" Enter "$3" Enter
  wait_for "POINTS EARNED"
  keys Enter
  for _ in $(seq 50); do rows | grep -q "$4" && return 0; sleep 0.1; done
  fail "W's entry of $1 was never stored"
}

# W: the first entry, which R will find in the log as it starts.
start_program "$work/data" "$diary"
wait_for "hit any 'key' to continue"
keys Enter
wait_for "LOG IN EXERCISES"
keys Home Enter
wait_for "HIT 'ESC' KEY TO EXIT"
keys 1 Enter
log_entry 123026 4 30 '^1,[^,]*,2026-12-30,4,'

# R: through a read-only bind mount, user 1's history list.
session=r
in_terminal "unshare --mount sh -c 'mount --bind $work/data $work/view && mount -o remount,bind,ro $work/view &&
  cd $work/view && exec env LANG=C.UTF-8 TERM=tmux-256color $diary 2>$work/err'"
history_of 1
wait_for "261230  4 hockey/lacrosse"
keys Escape
wait_for "USER ID"

# W: another entry, after all others.
session=w
wait_for "USER ID 1"
keys Enter
log_entry 123126 4 45 '^1,[^,]*,2026-12-31,4,'

# R: the list read again shows it, above the first.
session=r
keys 1 Enter
wait_for "261231  4 hockey/lacrosse"
wait_for "261230  4 hockey/lacrosse"
keys Escape Escape
wait_for "►2 VIEW AEROBIC HISTORY"
keys Escape
wait_for "ENDED 0"
[ ! -s "$work/err" ] || fail "R's report: $(cat "$work/err")"

# The export through the mount, beside W, holds both entries as the folder does.
unshare --mount sh -c "mount --bind $work/data $work/view && mount -o remount,bind,ro $work/view && cd $work/view &&
  $diary_export history --user 1" | tail -n +2 >"$work/through_mount.csv"
rows | cmp -s - "$work/through_mount.csv" || fail "the export through the mount differs from the folder's"
grep -q '^1,[^,]*,2026-12-31,4,' "$work/through_mount.csv" || fail "the export through the mount lacks W's entry"
echo "stale viewer: passed"
