#!/usr/bin/env bash
# The build as a fresh clone meets it: clones the committed HEAD into a
# temporary folder, configures it without a compiler cache, then times the
# program alone (what `make run` builds) and then everything else that
# `make test` builds. Packages must already be installed. Run it on a quiet
# machine: the figures are wall times.
#   scripts/measure-build.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q . "$work/src"
cd "$work/src"
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
seconds() { date +%s.%N; }
start=$(seconds)
cmake -S . -B build -G Ninja >/dev/null
configured=$(seconds)
cmake --build build -j "$jobs" --target orbilane >/dev/null
program=$(seconds)
cmake --build build -j "$jobs" >/dev/null
everything=$(seconds)
awk -v s="$start" -v c="$configured" -v p="$program" -v e="$everything" 'BEGIN {
  printf "configure %.1f s, program alone %.1f s (with configure), everything %.1f s (with configure)\n",
         c - s, p - s, e - s }'
