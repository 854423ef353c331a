#!/usr/bin/env bash
# The guessing rate against a shared folder, as another account sees it:
# installs diary-check set-group-ID into a temporary prefix, makes a group,
# an account and a shared folder, and runs guess_rate as that account.
# As root.   bench/guess_rate.sh BUILD [SECONDS] [PROCESSES]
set -euo pipefail
build=$(realpath "$1")
seconds=${2:-20}
processes=${3:-1}
bench=${BENCH_BUILD:-$(dirname "$build")/build-bench}
[ "$(id -u)" = 0 ] || { echo "guess_rate: needs root" >&2; exit 2; }
work=$(mktemp -d)
group="gr$$"
person="gp$$"
trap 'userdel "$person" 2>/dev/null || true; groupdel "$group" 2>/dev/null || true; rm -rf "$work"' EXIT
groupadd "$group"
useradd -M -N -g users "$person"
chmod 755 "$work"
mkdir "$work/bin"
cp "$build/diary-check" "$bench/guess_rate" "$work/bin/"
chgrp "$group" "$work/bin/diary-check"
chmod 2755 "$work/bin/diary-check"
DIARY_SYSTEM_PASSWORD=Right1 "$build/diary-init" --group "$group" "$work/club" >/dev/null
su -s /bin/sh "$person" -c "$work/bin/guess_rate $work/bin/diary-check $work/club $seconds $processes"
