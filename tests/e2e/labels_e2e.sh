#!/usr/bin/env bash
# labels in a real terminal beside a running diary: a test label, then the
# labels of the demonstration users, to a printer file that is then read.
labels=$(realpath "$1")
diary=$(realpath "$2")
diary_init=$(realpath "$3")
source "$(dirname "$0")/lib.sh" labels

DIARY_SYSTEM_PASSWORD=Boss1 "$diary_init" --demo "$work" >/dev/null
# A diary holds its lock on the folder meanwhile: labels takes none.
in_terminal -s diary "cd $work && $diary"
in_terminal -l LABELS "cd $work && env LANG=C.UTF-8 TERM=tmux-256color DIARY_PRINTER=$work/labels.txt $labels"
wait_for "PRINT MAILING LABELS (3-1/2\" x 15/16\")"
keys Enter
wait_for "Print Test Label (Y/N) ?"
keys y
for _ in $(seq 50); do [ -s "$work/labels.txt" ] && break; sleep 0.1; done
keys n
wait_for "OK (Y) ?"
keys y
wait_for "LABELS ENDED 0"
[ "$(grep -c $'\r$' "$work/labels.txt")" = $((6 * 6)) ] || fail "not six lines for each of the test label and five users"
grep -q "DAVID MILLER" "$work/labels.txt" || fail "no label of user 4"
! grep -q $'\f' "$work/labels.txt" || fail "a form feed among the labels"
