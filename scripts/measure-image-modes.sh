#!/usr/bin/env bash
# Times the image modes as a user meets them, whole processes from start to
# exit: --chart in each style, --share-card, and --print-positions for a
# text mode beside them. Each runs RUNS times after a warm-up with a
# temporary HOME; the median wall time and the median CPU time (user and
# system) are printed, with the load average, since on a busy machine the
# wall time is mostly waiting for a processor.
#   scripts/measure-image-modes.sh [BINARY] [RUNS]
set -euo pipefail
binary=$(realpath "${1:-build/orbilane}")
runs=${2:-30}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

median() { sort -n | awk '{v[NR] = $1} END {printf "%.1f", 1000 * v[int((NR + 1) / 2)]}'; }

measure() {
  local name=$1
  shift
  HOME=$home "$binary" "$@" >/dev/null 2>&1
  local walls=() cpus=() wall user system
  TIMEFORMAT='%3R %3U %3S'
  for _ in $(seq "$runs"); do
    read -r wall user system < <({ time HOME=$home "$binary" "$@" >/dev/null 2>&1; } 2>&1)
    walls+=("$wall")
    cpus+=("$(awk -v u="$user" -v s="$system" 'BEGIN {print u + s}')")
  done
  printf '%-20s wall %7s ms   cpu %7s ms\n' "$name" "$(printf '%s\n' "${walls[@]}" | median)" \
    "$(printf '%s\n' "${cpus[@]}" | median)"
}

for style in north south east west; do
  measure "--chart $style" --chart "$style" "$home/chart.png" 2026-03-05
done
measure "--share-card" --share-card "$home/card.png"
measure "--print-positions" --print-positions
echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg) on $(nproc) processors"
