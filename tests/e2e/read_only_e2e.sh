#!/usr/bin/env bash
# A folder that cannot be written, in a real terminal: a backup on a
# read-only mount and a folder on a full disk both open, the history shows,
# and logging an entry stops on the read-only mount with the report of its
# first write, the folder unchanged; on the full disk it is logged.  Needs a mount namespace of its own; where the system gives
# none (no right to mount), it says so and passes.
diary=$(realpath "$1")
diary_init=$(realpath "$2")
diary_export=$(realpath "$3")
diary_import=$(realpath "$4")
source "$(dirname "$0")/lib.sh" readonly

if ! unshare --mount true 2>/dev/null; then
  echo "read-only folders: no mount namespace here, skipped"
  exit 0
fi
mkdir "$work/data" "$work/view"
DIARY_SYSTEM_PASSWORD=Boss1 "$diary_init" --demo "$work/data" >/dev/null
sum() { (cd "$work/data" && find . -type f -exec md5sum {} + | sort); }

# Starts the diary in the folder as the mount command leaves it at view/.
start_in_mount() {
  in_terminal "unshare --mount sh -c '$1 && cd $work/view && exec env LANG=C.UTF-8 TERM=tmux-256color $diary 2>$work/err'"
}

# Views user 1's history, then logs an entry for user 1.
view_then_log() {
  history_of 1
  wait_for "walk/jog/run"
  keys Escape Escape
  wait_for "LOG IN EXERCISES"
  keys Home Enter
  wait_for "HIT 'ESC' KEY TO EXIT"
  keys 1 Enter
  keys 010526 Enter 4 Enter 30 Enter
  wait_for "POINTS EARNED"
  keys Enter
}

before=$(sum)
start_in_mount "mount --bind $work/data $work/view && mount -o remount,bind,ro $work/view"
view_then_log
wait_for "ENDED"
screen | grep -qF "ENDED 150" || fail "the update did not stop with error 150"
grep -qF "run-time error 150 (disk is write-protected) on vexa.lck" "$work/err" || fail "report: $(cat "$work/err")"
[ "$(sum)" = "$before" ] || fail "the read-only folder changed"

# The tools that only read work there too; an import stops at its first write.
row='user_id,date,code,minutes,second,third\n1,2026-12-30,4,30,0,0\n'
unshare --mount sh -c "mount --bind $work/data $work/view && mount -o remount,bind,ro $work/view && cd $work/view &&
  $diary_export history >$work/history.csv && printf '$row' | $diary_import --dry-run history - >/dev/null &&
  ! printf '$row' | $diary_import history - 2>$work/err" || fail "the tools in a read-only folder"
[ "$(wc -l <"$work/history.csv")" -gt 100 ] || fail "the export is short"
grep -qF "run-time error 150 (disk is write-protected) on vexa.lck" "$work/err" || fail "import: $(cat "$work/err")"
[ "$(sum)" = "$before" ] || fail "the read-only folder changed"

# The same folder on a disk that is full: the entry needs no new space (the
# redo log has its room from the start, the history's last page has room
# for one more entry), so it is logged; the diary leaves well.
new_socket full
start_in_mount "mount -t tmpfs -o size=6m tmpfs $work/view && cp -p $work/data/* $work/view/ && (cat /dev/zero >$work/view/filler 2>/dev/null; true)"
view_then_log
sleep 0.5
keys Escape
wait_for "►1 LOG IN EXERCISES"
keys Escape
wait_for "ENDED 0"
[ ! -s "$work/err" ] || fail "report: $(cat "$work/err")"
echo "read-only folders: passed"
