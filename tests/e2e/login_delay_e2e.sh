#!/usr/bin/env bash
# Guessing a password of a folder shared by accounts, through the programs
# installed set-group-ID: eight processes of another account guessing the
# system password at once for 20 s get few tries judged after the third
# failure, each failure and wait is in the system log, and the right
# password still logs on within a minute of the last failure.  A personal
# password easy to guess is not saved.  As root only.
#   login_delay_e2e.sh DIARY SANITIZED SYSLOG_CATCHER PTY_TYPIST
catcher=$3
typist=$4
source "$(dirname "$0")/lib.sh" delay
pa="la$$"  # the person in charge
pb="lb$$"  # the one who guesses
source "$(dirname "$0")/accounts_lib.sh" "login delay" "$1" "$2" "$pa" "$pb"
catcher_pid=""
stop_catcher() {
  if [ -n "$catcher_pid" ]; then kill "$catcher_pid" 2>/dev/null && wait "$catcher_pid" 2>/dev/null || true; fi
}
trap 'stop_catcher; accounts_cleanup' EXIT
cp "$typist" "$work/bin/pty_typist"
chmod 755 "$work/bin/pty_typist"

# The system log: this test's own socket at /dev/log, where none listens.
syslog="$work/syslog"
logged=yes
"$catcher" /dev/log "$syslog" &
catcher_pid=$!
for _ in $(seq 50); do
  [ -e "$syslog" ] && break
  if ! kill -0 "$catcher_pid" 2>/dev/null; then
    catcher_pid=""
    logged=no
    echo "login delay: a system log listens at /dev/log already: its lines are not read"
    break
  fi
  sleep 0.1
done
[ "$logged" = no ] || [ -e "$syslog" ] || fail "the test's system log never started"

# Eight processes of one account guess at once, each program ending after
# its three tries and started again, for 20 s.
prompt="System password of this diary: "
pids=""
for i in 1 2 3 4 5 6 7 8; do
  su "$pb" -s /bin/sh -c "$work/bin/pty_typist 20 '$prompt' wrong$i 'That is not the system password' \
    $work/bin/diary-check -C $work/club" >"$work/typist$i" 2>&1 &
  pids="$pids $!"
done
for pid in $pids; do wait "$pid" || fail "a guessing process failed: $(cat "$work"/typist*)"; done
guessing_ended=$(date +%s)
seen=0
for i in 1 2 3 4 5 6 7 8; do seen=$((seen + $(cat "$work/typist$i"))); done
judged=$(od -An -tu4 -N4 "$work/club/vexa.try" | tr -d ' ')
echo "login delay: $seen failures seen by the guessers, $judged judged in 20 s"
[ "$judged" -le 11 ] || fail "$judged tries judged: more than 8 after the third failure"
[ "$seen" -ge 4 ] || fail "only $seen tries were judged in 20 s"
[ "$(stat -c %a:%G "$work/club/vexa.try")" = "660:$group" ] || fail "vexa.try is $(stat -c %a:%G "$work/club/vexa.try")"

if [ "$logged" = yes ]; then
  # <85>: LOG_AUTHPRIV with LOG_NOTICE; <84>: with LOG_WARNING.
  failed=$(grep -cE "^<85>.*diary-check\[[0-9]+\]: FAILED LOGIN for the system password from account $pb\$" "$syslog" || true)
  delayed=$(grep -cE "^<84>.*diary-check\[[0-9]+\]: LOGIN DELAYED for the system password from account $pb: [0-9]+ s after [0-9]+ failures\$" "$syslog" || true)
  [ "$failed" -ge "$seen" ] || fail "$failed failures in the system log, $seen seen: $(cat "$syslog")"
  [ "$failed" -le "$judged" ] || fail "$failed failures in the system log, $judged judged"
  [ "$delayed" -ge 1 ] || fail "no wait in the system log: $(cat "$syslog")"
  grep -q wrong "$syslog" && fail "a typed password is in the system log"
fi

# The person in charge logs on with the system password: it waits, counted
# down on the login line, and logs on within a minute of the last failure.
as "$pa" "$work/bin/diary -C $work/club"
wait_for "user ID"
keys Enter
wait_for "password"
keys Boss1 Enter
wait_for "*** Wait"
wait_for "LOG IN EXERCISES" 62
took=$(($(date +%s) - guessing_ended))
[ "$took" -le 61 ] || fail "logged on $took s after the guessing"
[ "$(od -An -tu4 -N4 "$work/club/vexa.try" | tr -d ' ')" = 0 ] || fail "the system password's failures are kept"
if [ "$logged" = yes ]; then
  grep -qE "diary\[[0-9]+\]: LOGIN DELAYED for user ID 0 from account $pa: " "$syslog" || fail "the diary's wait is not logged"
fi

# A new user without a password, then with a short one: not saved.
keys 5
wait_for "ADD/CHANGE/DELETE USERS"
keys 1
wait_for "USER ID"
keys 8 Enter Enter ANNA Enter Enter Enter Enter F Enter 130 Enter 40 Enter
wait_for "OK (Y) OR (D) TO DELETE ?"
keys Y Enter
wait_for "Not saved: in a shared folder every user needs a personal password"
keys Enter
keys abc Enter Enter Enter Enter Enter Enter Enter Enter
wait_for "OK (Y) OR (D) TO DELETE ?"
keys Y Enter
wait_for "Not saved: the personal password needs at least 4 characters"
[ -e "$work/club/vexa008.dat" ] && fail "a user without a good password was saved"
keys Enter
keys bike4u Enter Enter Enter Enter Enter Enter Enter Enter
wait_for "OK (Y) OR (D) TO DELETE ?"
keys Y Enter
wait_for "USER ID"
for _ in $(seq 50); do
  [ -e "$work/club/vexa008.dat" ] && break
  sleep 0.1
done
[ -e "$work/club/vexa008.dat" ] || fail "the user with a good password was not saved"
keys Escape
wait_for "ADD/CHANGE/DELETE USERS"
keys Escape
wait_for "LOG IN EXERCISES"
keys 6
wait_for "ENDED"
# The folder seen through a read-only mount: no failed try could be
# counted there, so no password is tried at all.
if unshare --mount true 2>/dev/null; then
  mkdir "$work/roclub"
  said=$(unshare --mount sh -c "mount --bind $work/club $work/roclub && mount -o remount,bind,ro $work/roclub &&
    su $pb -s /bin/sh -c '$work/bin/diary-check -C $work/roclub' 2>&1; echo \"exit \$?\"" </dev/null || true)
  case $said in
    *"may only be read here: no password is tried"*"exit 2"*) ;;
    *) fail "a read-only view of the shared folder: $said" ;;
  esac
else
  echo "login delay: no mount namespace here: the read-only view was not tried"
fi
echo "login delay: passed (right password $took s after the guessing)"
