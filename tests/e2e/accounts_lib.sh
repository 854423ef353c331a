# Sourced after lib.sh by the scripts that run as root on a folder shared
# by accounts of their own:
#   source accounts_lib.sh NAME BUILD_PROGRAM SANITIZED PERSON...
# Skips the script (exit 77) unless it runs as root with useradd and su, and
# in a build with sanitizers.  Makes a group ($group) and the accounts, each
# with a home folder $work/home-PERSON, all removed when the script ends
# (accounts_cleanup, for a script that adds its own);
# puts the programs of BUILD_PROGRAM's build folder ($bin) in $work/bin as
# the install with -DDIARY_GROUP makes them, set-group-ID to the group; and
# makes the shared folder $work/club with diary-init (system password Boss1).
acc_name=$1
bin=$(realpath "$(dirname "$2")")
if [ "$(id -u)" != 0 ] || ! command -v useradd >/dev/null || ! command -v su >/dev/null; then
  echo "$acc_name: skipped (needs root, useradd and su)"
  exit 77
fi
if [ "$3" = ON ]; then
  echo "$acc_name: skipped (a build with sanitizers never runs set-group-ID)"
  exit 77
fi
shift 3
group="dg$$"
people="$*"
# The terminals first, then whatever the accounts still run (su -P keeps a
# program of a failed run on a terminal of its own): an account with a
# process cannot be removed.
accounts_cleanup() {
  for s in $e2e_sockets; do tmux -L "$s" kill-server 2>/dev/null || true; done
  for p in $people; do
    for pid in $(ps -o pid= -u "$p" 2>/dev/null || true); do kill "$pid" 2>/dev/null || true; done
    for _ in $(seq 50); do
      [ -z "$(ps -o pid= -u "$p" 2>/dev/null || true)" ] && break
      sleep 0.1
    done
    userdel "$p" 2>/dev/null || true
  done
  groupdel "$group" 2>/dev/null || true
  e2e_cleanup
}
trap accounts_cleanup EXIT
groupadd "$group"
chmod 755 "$work"
for p in $people; do
  useradd -M -N -g users -d "$work/home-$p" "$p"
  mkdir -m 755 "$work/home-$p"
  chown "$p" "$work/home-$p"
done

mkdir "$work/bin"
for p in diary labels diary-export diary-import diary-check diary-backup; do
  cp "$bin/$p" "$work/bin/$p"
  chgrp "$group" "$work/bin/$p"
  chmod 2755 "$work/bin/$p"
done
if findmnt -no OPTIONS -T "$work/bin" | tr ',' '\n' | grep -qx nosuid; then
  fail "$work is on a file system mounted nosuid: set-group-ID cannot be tried there"
fi
DIARY_SYSTEM_PASSWORD=Boss1 "$bin/diary-init" --group "$group" "$work/club" >/dev/null

# Runs the command as the person in a terminal of this server:
#   as PERSON COMMAND
as() {
  local person=$1
  shift
  in_terminal "su -P $person -s /bin/sh -c 'cd $work && LANG=C.UTF-8 TERM=tmux-256color $*'"
}

# The system password at the login of a shared folder, to the main menu.
log_in_as_system() {
  wait_for "user ID"
  keys Enter
  wait_for "password"
  keys Boss1 Enter
  wait_for "LOG IN EXERCISES"
}
