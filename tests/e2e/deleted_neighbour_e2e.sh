#!/usr/bin/env bash
# Two people on one folder in two real terminals, X's of 24 rows: both show
# user 1's history with the newest entry highlighted; Y deletes it; X's
# Enter then says the entry is gone, in view, and asks to delete nothing:
# the entry below it, now highlighted, stays.
diary=$(realpath "$1")
diary_init=$(realpath "$2")
diary_export=$(realpath "$3")
source "$(dirname "$0")/lib.sh" x

DIARY_SYSTEM_PASSWORD=Boss1 "$diary_init" --demo "$work" >/dev/null
rows() { (cd "$work" && "$diary_export" history --user 1) | tail -n +2; }
before=$(rows)
newest_date=$(printf '%s\n' "$before" | tail -n 1 | cut -d, -f3 | sed 's/^..\(..\)-\(..\)-\(..\)$/\1\2\3/')

# X, on a terminal of 24 rows, and Y: user 1's history list.
in_terminal -y 24 "cd $work && env LANG=C.UTF-8 TERM=tmux-256color $diary"
history_of 1
wait_for "$newest_date"
session=y
start_program "$work" "$diary"
history_of 1
wait_for "$newest_date"

# Y deletes the newest entry.
keys Enter
wait_for "DELETE THE RECORD (Y/N) ?"
keys y
for _ in $(seq 50); do [ "$(rows | wc -l)" -lt "$(printf '%s\n' "$before" | wc -l)" ] && break; sleep 0.1; done
[ "$(rows | wc -l)" -lt "$(printf '%s\n' "$before" | wc -l)" ] || fail "Y's delete was never stored"
after_y=$(rows)

# X presses Enter on the entry it still shows highlighted.
session=x
keys Enter
wait_for "This entry has been deleted by another user"
screen | grep -qF "DELETE THE RECORD" && fail "X was asked to delete the entry's neighbour"
keys Down
[ "$(rows)" = "$after_y" ] || fail "X deleted something"
echo "deleted neighbour: passed"
