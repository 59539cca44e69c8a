#!/usr/bin/env bash
# Whole-process time of --print-panchang with the precise calculation against
# the standard one, with hyperfine (apt-get install hyperfine): the median of
# RUNS runs each, interleaved by hyperfine's own order, and their ratio.
#   scripts/measure-precise-speed.sh [BINARY] [RUNS]
set -euo pipefail
binary=$(realpath "${1:-build/orbilane}")
runs=${2:-200}
command -v hyperfine >/dev/null || { echo "needs hyperfine: apt-get install hyperfine" >&2; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config
"$binary" --version >/dev/null  # writes the settings file once

hyperfine --style basic --warmup 20 --runs "$runs" -N --export-json "$home/times.json" \
  "$binary --print-panchang 2026-03-05" "$binary --print-panchang 2026-03-05 --precise"
python3 - "$home/times.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
standard, precise = (r["median"] * 1000 for r in results)
print(f"median: standard {standard:.2f} ms, precise {precise:.2f} ms, ratio {precise / standard:.2f}")
# On a busy machine the wall time of the longer run suffers more from waiting
# for a core; the processor time each run used shows the work itself.
cpu_standard, cpu_precise = ((r["user"] + r["system"]) * 1000 for r in results)
print(f"mean processor time: standard {cpu_standard:.2f} ms, precise {cpu_precise:.2f} ms, "
      f"ratio {cpu_precise / cpu_standard:.2f}")
PY
