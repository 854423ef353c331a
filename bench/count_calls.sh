#!/usr/bin/env bash
# The system calls of one person's update, counted with strace over the
# commit benchmark's runs (bench/commit_bench.cpp): those on the lock file
# vexa.lck and those that change the process's group apart, the floor's
# calls (on floor.dat) and the benchmark's own left out.
#   bench/count_calls.sh build-bench/commit_bench [AfterAll|BackDated|Delete]
set -euo pipefail
bench=$(realpath "$1")
kind=${2:-AfterAll}
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT
strace -f -y -qq -o "$trace" "$bench" --benchmark_filter="^$kind" >/dev/null
updates=$("$bench" --benchmark_list_tests --benchmark_filter="^$kind" | sed -n 's/.*iterations:\([0-9]*\).*repeats:\([0-9]*\).*/\1 \2/p' |
  awk '{print $1 * $2}')
awk -v updates="$updates" '
  { sub(/^[0-9]+ +/, "") }
  /^(\+\+\+|---)/ { next }
  {
    call = $0; sub(/\(.*/, "", call)
    if ($0 ~ /floor\.dat|benchmark|\/proc\/|\/sys\//) next
    if (call ~ /^(setresgid|setregid|setegid|setgid|getegid|getgid|getresgid|setgroups)$/) kind = "privilege"
    else if ($0 ~ /vexa\.lck/ || call == "flock" || call == "fcntl") kind = "lock"
    else kind = "update"
    n[kind]++; per[kind "\t" call]++
    if (call == "fsync" || call == "fdatasync") flushes++
  }
  END {
    printf "%d updates\n", updates
    for (k in per) { split(k, p, "\t"); printf "  %-9s %-16s %6.2f\n", p[1], p[2], per[k] / updates }
    printf "per update: %.2f calls of the update, %.2f on the lock, %.2f of privilege; %.3f flushes\n",
      n["update"] / updates, n["lock"] / updates, n["privilege"] / updates, flushes / updates
  }' "$trace" | sort
