#!/usr/bin/env bash
# Runs every fuzz program of a fuzz build for a bounded time and prints, per target, the
# executions and the findings. Usage: run-fuzz.sh BUILD_DIR SECONDS_PER_TARGET [TARGET...]
# Findings (crashing, leaking or hanging inputs) land in BUILD_DIR/findings/<target>/; the
# growing corpus in BUILD_DIR/corpus/<target>/ starts from tests/fuzz/corpus/<target>/.
set -uo pipefail

build=${1:?build folder}
seconds=${2:?seconds per target}
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
# Every report is fatal except the one tests/ubsan.supp names.
export UBSAN_OPTIONS="suppressions=$root/tests/ubsan.supp:halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
# The save targets fsync every file they write; in memory that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/fuzz_*; do
    [ -x "$program" ] && targets+=("$(basename "$program" | sed 's/^fuzz_//')")
  done
fi

total_findings=0
printf '%-18s %12s %9s\n' target executions findings
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  log="$build/findings/$target.log"
  # Inputs above 64 KiB say nothing more than smaller ones: every reader caps or streams.
  "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -artifact_prefix="$findings/" -print_final_stats=1 \
    "$corpus" "$root/tests/fuzz/corpus/$target" >"$log" 2>&1
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  found=$(find "$findings" -type f | wc -l)
  total_findings=$((total_findings + found))
  printf '%-18s %12s %9s\n' "$target" "${runs:-?}" "$found"
  if [ "$found" -gt 0 ]; then
    grep -m1 -E 'ERROR|runtime error|fuzz target' "$log" | sed 's/^/    /'
  fi
done
echo "findings in all: $total_findings"
[ "$total_findings" -eq 0 ]
