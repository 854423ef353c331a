#!/bin/sh
# make run: the diary on the demonstration folder, made on first use with
# demonstration users and a fresh random system password.  The password is
# printed once, when the folder is made; afterwards only where it is kept,
# and only while it still is the diary's system password.
# Usage: run_demo.sh BUILD-FOLDER DEMO-FOLDER
set -u
build=$(cd "$1" && pwd) || exit 2
demo=$2
kept="$demo/system-password.txt"

if [ ! -f "$demo/vexapw.dat" ]; then
  password=$(tr -dc 'A-Za-z0-9' </dev/urandom | head -c 8)
  DIARY_SYSTEM_PASSWORD=$password "$build/diary-init" --demo "$demo" || exit
  (umask 077 && printf '%s\n' "$password" >"$kept") || exit
  echo "The system password of $demo/ is $password (login is off: every screen is open)."
  echo "It is kept in $kept, readable by you only."
  sleep 2
fi

# Reports are shown on the screen (P there prints them to printer.txt),
# unless DIARY_PRINTER says otherwise.
(cd "$demo" && DIARY_PRINTER=${DIARY_PRINTER:-screen:printer.txt} exec "$build/diary")
status=$?

# The system password is the text of capacity 9 at the start of record 1
# (byte 24: its length, then its characters).
stored_password() {
  length=$(od -An -tu1 -j24 -N1 "$demo/vexapw.dat" 2>/dev/null | tr -d ' ')
  [ -n "$length" ] && [ "$length" -ge 1 ] && [ "$length" -le 9 ] || return 1
  dd if="$demo/vexapw.dat" bs=1 skip=25 count="$length" 2>/dev/null
}
if [ -f "$kept" ] && [ "$(stored_password)" = "$(cat "$kept")" ]; then
  echo "The system password of $demo/ is kept in $kept."
fi
exit $status
