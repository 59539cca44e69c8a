#!/usr/bin/env bash
# The build as a fresh clone meets it: clones a commit (HEAD by default) into a
# temporary folder, configures it without a compiler cache, then times the
# program alone (what `make run` builds) and then everything else that
# `make test` builds. Packages must already be installed. Run it on a quiet
# machine: the figures are wall times.
#   scripts/measure-build.sh [JOBS] [COMMIT]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
commit=${2:-HEAD}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q . "$work/src"
cd "$work/src"
git checkout -q "$commit"
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
seconds() { date +%s.%N; }
cpu() { /usr/bin/time -f "%U %S" -o "$work/cpu" "$@" >/dev/null && awk '{print $1 + $2}' "$work/cpu"; }
start=$(seconds)
cmake -S . -B build -G Ninja >/dev/null
configured=$(seconds)
program_cpu=$(cpu cmake --build build -j "$jobs" --target orbilane)
program=$(seconds)
rest_cpu=$(cpu cmake --build build -j "$jobs")
everything=$(seconds)
awk -v s="$start" -v c="$configured" -v p="$program" -v e="$everything" \
    -v pc="$program_cpu" -v rc="$rest_cpu" 'BEGIN {
  printf "configure %.1f s; program alone %.1f s (CPU %.0f s); everything %.1f s (CPU %.0f s); wall times include configuring\n",
         c - s, p - s, pc, e - s, pc + rc }'
