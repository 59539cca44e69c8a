#!/usr/bin/env bash
# Measures the running window as a user would leave it: CPU while visible and
# while hidden, the time from process start to the first drawn frame, and the
# resident memory. Runs the program in a private X server with a window
# manager and a temporary HOME. Each run first measures the bare GLFW + Dear
# ImGui window of bench/bare_window (first frame and visible CPU) in the same
# server, so the two are compared under the same load.
#   scripts/measure-idle.sh [BINARY] [SECONDS-PER-PHASE] [RUNS] [BARE-WINDOW]
# BARE-WINDOW defaults to bench/bare_window beside BINARY; "none" skips it.
# MEASURE_SETTINGS adds lines to the settings file, for instance
#   MEASURE_SETTINGS='alert_hora_lords = ["sun", "moon", "mars", "mercury", "jupiter", "venus", "saturn"]'
set -euo pipefail
binary=${1:-build/orbilane}
seconds=${2:-60}
runs=${3:-3}
bare=${4:-$(dirname "$binary")/bench/bare_window}
if [ -z "${ORBILANE_MEASURE_INNER:-}" ]; then
  ORBILANE_MEASURE_INNER=1 XVFB_SCREEN=1024x800x24 exec "$(dirname "$0")/../tests/support/private-xvfb.sh" "$0" "$@"
fi
[ -x "$bare" ] || bare=none

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
percent() { awk -v t="$1" -v s="$seconds" -v h="$ticks_per_second" 'BEGIN {printf "%.3f\n", 100 * t / h / s}'; }
# CPU of process $1 over one phase, as a percentage of one core.
phase_cpu() {
  local start
  start=$(cpu_ticks "$1")
  sleep "$seconds"
  percent $(($(cpu_ticks "$1") - start))
}
# The first frame's time as the file $1 reports it, once it does (a loaded
# machine may take seconds).
first_frame_in() {
  for _ in $(seq 300); do
    grep -qs 'First frame drawn' "$1" && break
    sleep 0.1
  done
  grep -o 'First frame drawn [0-9]* ms' "$1" | grep -o '[0-9]*'
}

openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
visible=() hidden=() first=() rss=() bare_visible=() bare_first=()
for _ in $(seq "$runs"); do
  home=$(mktemp -d)
  if [ "$bare" != none ]; then
    "$bare" >"$home/bare.out" 2>/dev/null &
    pid=$!
    xdotool search --sync --name '^Bare window$' >/dev/null
    bare_first+=("$(first_frame_in "$home/bare.out")")
    sleep 3
    bare_visible+=("$(phase_cpu "$pid")")
    kill "$pid"; wait "$pid" 2>/dev/null || true
  fi
  mkdir -p "$home/.config/orbilane"
  printf 'play_hora_sound = false\nplay_sub_hora_sound = false\n%s\n' "${MEASURE_SETTINGS:-}" \
    >"$home/.config/orbilane/settings.toml"
  HOME=$home "$binary" >/dev/null 2>&1 &
  pid=$!
  xdotool search --sync --name '^Orbilane v' >/dev/null
  first+=("$(first_frame_in "$home/.config/orbilane/orbilane.log")")
  sleep 3
  rss+=("$(awk '/VmRSS/ {print int($2 / 1024)}' "/proc/$pid/status")")
  visible+=("$(phase_cpu "$pid")")
  wmctrl -c 'Orbilane v' && sleep 2
  hidden+=("$(phase_cpu "$pid")")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  rm -rf "$home"
done
echo "runs: $runs of $seconds s per phase (medians)"
echo "visible CPU: $(printf '%s\n' "${visible[@]}" | median) % of one core"
echo "hidden CPU: $(printf '%s\n' "${hidden[@]}" | median) % of one core"
echo "first frame: $(printf '%s\n' "${first[@]}" | median) ms after process start"
echo "resident memory: $(printf '%s\n' "${rss[@]}" | median) MB"
echo "each run's first frames (ms): ${first[*]}; visible CPU (%): ${visible[*]}"
if [ "$bare" != none ]; then
  echo "bare window visible CPU: $(printf '%s\n' "${bare_visible[@]}" | median) % of one core"
  echo "bare window first frame: $(printf '%s\n' "${bare_first[@]}" | median) ms after process start"
  echo "bare window each run's first frames (ms): ${bare_first[*]}; visible CPU (%): ${bare_visible[*]}"
fi
