#!/usr/bin/env bash
# The store's own files planted or damaged, through the real programs: the
# diary started in the folder (which may change it), diary-export as an
# account that may only read it (which lays the log over what it reads)
# and diary-check.  Each ends with a clear error or a report, every reader
# sees the same, nothing told done is lost, and no sanitizer speaks.
# As root only (it makes the reading account and removes it).
diary=$(realpath "$1")
diary_init=$(realpath "$2")
diary_export=$(realpath "$3")
diary_check=$(realpath "$4")
plant=$(realpath "$5")
source "$(dirname "$0")/lib.sh" hostile
if [ "$(id -u)" != 0 ] || ! command -v useradd >/dev/null || ! command -v su >/dev/null; then
  echo "hostile files: skipped (needs root, useradd and su)"
  exit 77
fi
reader="dh$$"
reader_cleanup() {
  for s in $e2e_sockets; do tmux -L "$s" kill-server 2>/dev/null || true; done
  for pid in $(ps -o pid= -u "$reader" 2>/dev/null || true); do kill "$pid" 2>/dev/null || true; done
  userdel "$reader" 2>/dev/null || true
  e2e_cleanup
}
trap reader_cleanup EXIT
useradd -M -N -g users -d "$work" "$reader"
chmod 755 "$work"
mkdir "$work/bin"
cp "$diary_export" "$work/bin/"
DIARY_SYSTEM_PASSWORD=Boss1 "$diary_init" --demo "$work/pristine" >/dev/null
data="$work/data"

# The folder afresh, readable by the account and by nobody's right to write.
fresh() {
  rm -rf "$data"
  cp -a "$work/pristine" "$data"
  chmod 755 "$data"
  chmod 644 "$data"/*
}
# Every file's sum but the lock file's (whose queue of tickets every update
# moves); a history far too large by its size alone.
sums() {
  (cd "$data" && for f in *; do
    [ "$f" = vexa.lck ] && continue
    if [ "$(stat -c %s "$f")" -gt 1073741824 ]; then echo "$f $(stat -c %s "$f")"; else md5sum "$f"; fi
  done)
}
# diary-export of every history: as the account that may only read, or as root.
export_as_reader() { su "$reader" -s /bin/sh -c "cd $data && $work/bin/diary-export history" 2>"$work/rerr"; }
export_as_owner() { (cd "$data" && "$diary_export" history) 2>"$work/oerr"; }
# No sanitizer report in any of the programs' errors.
quiet_sanitizers() {
  ! grep -lE "Sanitizer|runtime error:" "$work"/*err* 2>/dev/null || fail "a sanitizer report: $(cat "$work"/*err*)"
}
# Each start in a terminal server of its own: a program that ended stays there.
starts=0
start_diary() {
  starts=$((starts + 1))
  new_socket "$starts"
  start_program "$data" "$diary" "2>$work/err"
}
# The start screen and the main menu of a demonstration folder, then Esc.
start_and_leave() {
  start_diary
  wait_for "hit any 'key' to continue"
  keys Enter
  wait_for "LOG IN EXERCISES"
  keys Escape
  wait_for "ENDED 0"
}
# At LOG IN EXERCISES: an entry of user 1, code 4, 30 minutes on the date
# MMDDYY, told done once user 1's history holds it.
log_entry() {
  local size
  size=$(stat -c %s "$data/hist001.dat")
  keys 1 Enter
  wait_for "ANNA KOWALSKI"
  keys "$1" Enter 4 Enter 30 Enter
  wait_for "hockey/lacrosse"
  keys Enter
  for _ in $(seq 50); do
    [ "$(stat -c %s "$data/hist001.dat")" -gt "$size" ] && return 0
    sleep 0.1
  done
  fail "the entry of $1 was never logged"
}

# 1. A whole record whose offset plus byte count wraps past 2^64: the
# start and the reader stop naming the log and why, the check reports it,
# nothing changes.
fresh
"$plant" "$data" hist001.dat 0xFFFFFFFFFFFFFFF0 41 25 >/dev/null
before=$(sums)
start_diary
wait_for "ENDED 100"
grep -qF "run-time error 100 (disk read error) on vexa.log" "$work/err" || fail "the start: $(cat "$work/err")"
grep -qF "of the log cannot be applied: a record's write of hist001.dat reaches beyond" "$work/err" ||
  fail "the start gave no reason: $(cat "$work/err")"
export_as_reader >/dev/null && fail "the reader read the folder"
grep -qF "run-time error 100 (disk read error) on vexa.log" "$work/rerr" || fail "the reader: $(cat "$work/rerr")"
"$diary_check" -C "$data" >"$work/check" && fail "diary-check called the folder sound"
grep -qF "damage: vexa.log: record" "$work/check" || fail "diary-check: $(cat "$work/check")"
[ "$(sums)" = "$before" ] || fail "the wrapping record changed the folder: $(diff <(echo "$before") <(sums))"

# 2. A write of no bytes whose length is its offset, past the history's
# end: the reader before the start, the owner after it and the reader
# after it export the same; the check reports the rows that were never
# entries; no entry is lost.
fresh
export_as_owner >"$work/sound.csv"
past=$(($(stat -c %s "$data/hist001.dat") + 41 * 10))
"$plant" "$data" hist001.dat "$past" 0 "$past" >/dev/null
export_as_reader >"$work/reader-before.csv" || fail "the reader: $(cat "$work/rerr")"
start_and_leave
chmod 644 "$data"/*
export_as_owner >"$work/owner.csv"
export_as_reader >"$work/reader-after.csv"
cmp -s "$work/reader-before.csv" "$work/owner.csv" || fail "the reader and the owner differ"
cmp -s "$work/reader-after.csv" "$work/owner.csv" || fail "the reader differs after the start"
[ "$(wc -l <"$work/owner.csv")" -gt "$(wc -l <"$work/sound.csv")" ] || fail "the history did not grow"
[ -z "$(comm -23 <(sort "$work/sound.csv") <(sort "$work/owner.csv"))" ] || fail "an entry was lost"
"$diary_check" -C "$data" >"$work/check" && fail "diary-check called the grown history sound"
grep -qF "damage: hist001.dat record" "$work/check" || fail "diary-check: $(cat "$work/check")"

# 3. A forged hint of where the log's next record goes: an entry logged
# after it, told done, then a power cut that loses what was written in
# place without a flush (the data files as before the entry, the log as
# flushed): the next start writes the entry in from the log.
fresh
start_diary
wait_for "hit any 'key' to continue"
keys Enter
wait_for "LOG IN EXERCISES"
keys 1
wait_for "HIT 'ESC' KEY TO EXIT"
log_entry 010526
"$plant" --forge-hint "$data" || fail "no hint to forge"
mkdir "$work/cut" && cp -p "$data"/vexa001.dat "$data"/hist001.dat "$work/cut/"
log_entry 010626
pane=$(tmux -L "$socket" list-panes -t "$session" -F '#{pane_pid}')
kill -9 "$(pgrep -P "$pane" -x "$(basename "$diary")")"
cp -p "$work/cut"/* "$data/"
start_and_leave
chmod 644 "$data"/*
export_as_owner | grep -q ',2026-01-06,4,' || fail "the entry told done is lost"
export_as_reader | grep -q ',2026-01-06,4,' || fail "the reader lacks the entry"
"$diary_check" -C "$data" >"$work/check" || fail "diary-check: $(cat "$work/check")"

# 4. A history of 64 GB (sparse): the history screen and the reader stop
# with the report and a pointer to diary-check, which names it as damage;
# nothing is read whole, nothing changes.
fresh
truncate -s 64G "$data/hist002.dat"
before=$(sums)
start_diary
history_of 2
wait_for "ENDED 100"
grep -qF "run-time error 100 (disk read error) on hist002.dat" "$work/err" || fail "the history: $(cat "$work/err")"
grep -qF "see diary-check" "$work/err" || fail "no pointer to diary-check: $(cat "$work/err")"
export_as_reader >/dev/null && fail "the reader exported a history of 64 GB"
grep -qF "run-time error 100 (disk read error) on hist002.dat" "$work/rerr" || fail "the reader: $(cat "$work/rerr")"
"$diary_check" -C "$data" >"$work/check" && fail "diary-check called the folder sound"
grep -qF "damage: hist002.dat: larger than any data file" "$work/check" || fail "diary-check: $(cat "$work/check")"
[ "$(sums)" = "$before" ] || fail "the large history changed the folder"

# 5. [DETAIL] chosen in the month bar, then row 24 drawn again after
# another diary's change and after a delete: it shows a month's totals.
fresh
start_diary
history_of 1
wait_for "walk/jog/run"
keys F1
wait_for "JAN  FEB  MAR"
keys Enter
wait_for "F1 = MONTHLY TOTALS FOR January"
keys Escape
keys F1
wait_for "[DETAIL]"
keys Left Enter
main_session=$session
session=other
in_terminal -s other "cd $data && env LANG=C.UTF-8 TERM=tmux-256color $diary 2>$work/err-other"
wait_for "hit any 'key' to continue"
keys Enter
wait_for "LOG IN EXERCISES"
keys 1
wait_for "HIT 'ESC' KEY TO EXIT"
log_entry 013026
session=$main_session
keys Down
screen | sed -n 24p | grep -qE "F1 = MONTHLY TOTALS FOR January +Fitness" || fail "row 24 after another's change"
keys Enter
wait_for "DELETE THE RECORD (Y/N) ?"
keys y
sleep 0.3
screen | sed -n 24p | grep -qE "F1 = MONTHLY TOTALS FOR January +Fitness" || fail "row 24 after the delete"
keys Escape
keys Escape
wait_for "►2 VIEW AEROBIC HISTORY"
keys Escape
wait_for "ENDED 0"
quiet_sanitizers
echo "hostile files: passed"
