#!/bin/sh
# make fuzz: every fuzz target for FUZZ_SECONDS (default 60), one after the
# other, then the runs and the crashes of each; exit code 1 when any target
# crashed (undefined behaviour stops a run as a crash does).  Crash inputs
# are kept in build-fuzz/crashes/TARGET/, the corpus in
# build-fuzz/corpus/TARGET/; each target starts from the seeds in
# fuzz/corpus/TARGET/ and uses fuzz/dict/TARGET.dict.
# Usage: run_fuzz.sh BUILD-FOLDER TARGET...
set -u
build=$(cd "$1" && pwd) || exit 2
source=$(cd "$(dirname "$0")/.." && pwd) || exit 2
shift
seconds=${FUZZ_SECONDS:-60}
summary=""
# Inputs no longer than a target needs keep each run short: a few CSV rows,
# the largest record (2111 bytes) and its selector byte, a few log records;
# a record may make a history of a gigabyte, which a reader then holds; a
# check or a start that takes 20 s is a hang.
options_of() {
  case $1 in
    csv_fuzz) echo "-max_len=512" ;;
    record_decoders_fuzz) echo "-max_len=2112" ;;
    startup_fuzz | check_fuzz) echo "-max_len=1024 -timeout=20" ;;
    log_replay_fuzz) echo "-max_len=4096 -rss_limit_mb=4096" ;;
    viewer_fuzz) echo "-max_len=4096" ;;
    lock_power_fuzz) echo "-max_len=128" ;;
  esac
  if [ -f "$source/fuzz/dict/$1.dict" ]; then echo "-dict=$source/fuzz/dict/$1.dict"; fi
}
total_crashes=0
for target in "$@"; do
  corpus="$build/corpus/$target"
  crashes="$build/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  log="$build/$target.log"
  # The targets' own messages (diary-import's, the error reports) are not the fuzzer's.
  # shellcheck disable=SC2046
  "$build/$target" $(options_of "$target") -max_total_time="$seconds" -print_final_stats=1 -close_fd_mask=3 \
    -artifact_prefix="$crashes/" "$corpus" "$source/fuzz/corpus/$target" >"$log" 2>&1
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  found=$(find "$crashes" -type f | wc -l)
  total_crashes=$((total_crashes + found))
  summary="$summary$(printf '%-26s %12s runs %4s crashes' "$target" "${runs:-?}" "$found")
"
done
printf 'in %s s each:\n%s' "$seconds" "$summary"
[ "$total_crashes" -eq 0 ]
