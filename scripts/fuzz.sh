#!/usr/bin/env bash
# Runs the libFuzzer harnesses of build-fuzz/ for a given time each.
#   scripts/fuzz.sh [SECONDS] [HARNESS...]     (default: 60 s, every harness)
# With FUZZ_RUNS set, each runs that many inputs instead, however long that
# takes. A harness with a dictionary (fuzz/dictionaries/<name>.dict) is
# given it.
# Each grows a working corpus in build-fuzz/fuzz-corpus/<name> from the seeds
# in fuzz/corpus/<name>; a crash input is written to
# build-fuzz/fuzz-crashes/<name>/ (copy it to fuzz/regressions/<name>/ once
# the fault is mended, so that `make test` keeps checking it). Prints the
# executions each harness ran.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
build=${FUZZ_BUILD:-build-fuzz}
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do
    name=$(basename "$f" _fuzz.cpp)
    harnesses+=("$name")
  done
fi
status=0
for name in "${harnesses[@]}"; do
  work="$build/fuzz-corpus/$name"
  crashes="$build/fuzz-crashes/$name"
  mkdir -p "$work" "$crashes"
  log="$build/fuzz-$name.log"
  limit=(-max_total_time="$seconds")
  [ -n "${FUZZ_RUNS:-}" ] && limit=(-runs="$FUZZ_RUNS")
  dict=()
  [ -f "fuzz/dictionaries/$name.dict" ] && dict=(-dict="fuzz/dictionaries/$name.dict")
  if "$build/fuzz/fuzz_$name" "${limit[@]}" "${dict[@]}" -print_final_stats=1 \
      -artifact_prefix="$crashes/" "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
    result="clean"
  else
    result="FAILED (see $log)"
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  echo "$name: ${runs:-0} executions, $result"
done
exit $status
