#!/usr/bin/env bash
# Two people with accounts of their own on one folder shared by a group,
# through the programs installed set-group-ID to it: both log entries at
# once, every file is the group's and 0660, neither account reads a data
# file directly, and the tools without the system password read nothing.
# As root only (it makes the group and the accounts and removes them).
source "$(dirname "$0")/lib.sh" acc
pa="da$$"
pb="db$$"
source "$(dirname "$0")/accounts_lib.sh" accounts "$1" "$2" "$pa" "$pb"

# The person in charge of the club (account da) makes user 7.
as "$pa" "$work/bin/diary -C $work/club"
log_in_as_system
keys 5
wait_for "ADD/CHANGE/DELETE USERS"
keys 1
wait_for "USER ID"
keys 7 Enter secret Enter "ANNA" Enter Enter Enter Enter F Enter 130 Enter 40 Enter
wait_for "OK (Y) OR (D) TO DELETE ?"
keys Y Enter
sleep 0.5
keys Escape
sleep 0.3
keys Escape
sleep 0.3

# Both accounts log an entry for user 7 at the same moment.
log_entry() {  # as the session's person: an entry of code $1 on 12/3$2/26
  keys 1
  wait_for "HIT 'ESC' KEY TO EXIT"
  keys 7 Enter "12${2}26" Enter "$1" Enter 30 Enter
  wait_for "OK (Y) ?"
}
session=a
as "$pa" "$work/bin/diary -C $work/club"
log_in_as_system
log_entry 4 30
session=b
as "$pb" "$work/bin/diary -C $work/club"
log_in_as_system
log_entry 5 31
session=a
keys Enter
session=b
keys Enter
sleep 1

# What is in the folder, seen as root.
entries=$(cd "$work/club" && DIARY_SYSTEM_PASSWORD= "$bin/diary-export" history --user 7 2>/dev/null | tail -n +2)
[ "$(printf '%s\n' "$entries" | grep -c ',2026-12-3[01],')" = 2 ] || fail "not both entries: $entries"
for f in "$work"/club/*; do
  [ "$(stat -c %a:%G "$f")" = "660:$group" ] || fail "$f is $(stat -c %a:%G "$f")"
done
[ "$(stat -c %a:%G "$work/club")" = "2770:$group" ] || fail "the folder is $(stat -c %a:%G "$work/club")"

# Neither account reaches a data file but through the programs.
for p in $people; do
  su "$p" -s /bin/sh -c "cat $work/club/vexapw.dat" >/dev/null 2>&1 && fail "$p read vexapw.dat"
  su "$p" -s /bin/sh -c "cat $work/club/vexa007.dat" >/dev/null 2>&1 && fail "$p read a master file"
  # Without a terminal to ask the system password on, the tools read nothing.
  out=$(su "$p" -s /bin/sh -c "setsid $work/bin/diary-export -C $work/club users </dev/null 2>&1" || true)
  printf '%s' "$out" | grep -q "system password" || fail "diary-export for $p said: $out"
  printf '%s' "$out" | grep -q ANNA && fail "diary-export for $p gave the names away"
done

# A person's own file names reach nothing of the folder with the group's rights.
session=c
as "$pa" "DIARY_PRINTER=$work/club/vexapw.dat $work/bin/diary-import -C $work/club history $work/club/vexapw.dat"
wait_for "System password of this diary:"
keys Boss1 Enter
wait_for "ENDED"
screen | grep -q "Permission denied" || fail "the import of a data file was not refused"
[ "$(stat -c %s "$work/club/vexapw.dat")" = 48 ] || fail "vexapw.dat changed"

# labels: without a terminal nothing; printing to a data file, or to a link
# to one, is refused with nothing written.
out=$(su "$pa" -s /bin/sh -c "setsid $work/bin/labels -C $work/club </dev/null 2>&1" || true)
printf '%s' "$out" | grep -q "system password" || fail "labels without a terminal said: $out"
# labels as the person in charge, to its test label: the printer's answer follows.
print_test_label() {  # print_test_label COMMAND
  as "$pa" "$1"
  wait_for "System password of this diary:"
  keys Boss1 Enter
  wait_for "USER IDS FROM"
  keys Enter
  wait_for "Print Test Label (Y/N) ?"
  keys Y Enter
}

before=$(md5sum <"$work/club/vexapw.dat")
ln -s "$work/club/vexapw.dat" "$work/link.txt"
for target in "$work/club/vexapw.dat" "$work/link.txt"; do
  session="p$(printf '%s' "$target" | md5sum | cut -c1-6)"
  print_test_label "DIARY_PRINTER=$target $work/bin/labels -C $work/club"
  wait_for "printer error..."
  keys Escape
  wait_for "ENDED"
done
[ "$(md5sum <"$work/club/vexapw.dat")" = "$before" ] || fail "printing reached vexapw.dat"

# What the person's print command makes has the person's umask, not the
# folder's.
printed="$work/home-$pa/label.txt"
session=u
print_test_label "env \"DIARY_PRINTER=|cat > $printed\" /bin/sh -c \"umask 077 && exec $work/bin/labels -C $work/club\""
wait_for "sent to |cat"
keys Escape
wait_for "ENDED 0"
grep -q "JANE Q. SAMPLE" "$printed" || fail "the test label was not printed"
[ "$(stat -c %a "$printed")" = 600 ] || fail "the print command's file is $(stat -c %a "$printed") under umask 077"
echo "accounts: passed"
