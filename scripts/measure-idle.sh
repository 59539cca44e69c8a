#!/usr/bin/env bash
# Measures the running window as a user would leave it: CPU while visible and
# while hidden, the time from process start to the first drawn frame, and the
# resident memory. Runs the program in a private X server with a window
# manager and a temporary HOME.
#   scripts/measure-idle.sh [BINARY] [SECONDS-PER-PHASE] [RUNS]
# MEASURE_SETTINGS adds lines to the settings file, for instance
#   MEASURE_SETTINGS='alert_hora_lords = ["sun", "moon", "mars", "mercury", "jupiter", "venus", "saturn"]'
set -euo pipefail
binary=${1:-build/orbilane}
seconds=${2:-60}
runs=${3:-3}
if [ -z "${ORBILANE_MEASURE_INNER:-}" ]; then
  ORBILANE_MEASURE_INNER=1 XVFB_SCREEN=1024x800x24 exec "$(dirname "$0")/../tests/support/private-xvfb.sh" "$0" "$@"
fi

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
percent() { awk -v t="$1" -v s="$seconds" -v h="$ticks_per_second" 'BEGIN {printf "%.3f\n", 100 * t / h / s}'; }

openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
visible=() hidden=() first=() rss=()
for _ in $(seq "$runs"); do
  home=$(mktemp -d)
  mkdir -p "$home/.config/orbilane"
  printf 'play_hora_sound = false\nplay_sub_hora_sound = false\n%s\n' "${MEASURE_SETTINGS:-}" \
    >"$home/.config/orbilane/settings.toml"
  HOME=$home "$binary" >/dev/null 2>&1 &
  pid=$!
  xdotool search --sync --name '^Orbilane v' >/dev/null
  sleep 3
  first+=("$(grep -o 'First frame drawn [0-9]* ms' "$home/.config/orbilane/orbilane.log" | grep -o '[0-9]*')")
  rss+=("$(awk '/VmRSS/ {print int($2 / 1024)}' "/proc/$pid/status")")
  start=$(cpu_ticks "$pid"); sleep "$seconds"; visible+=("$(percent $(($(cpu_ticks "$pid") - start)))")
  wmctrl -c 'Orbilane v' && sleep 2
  start=$(cpu_ticks "$pid"); sleep "$seconds"; hidden+=("$(percent $(($(cpu_ticks "$pid") - start)))")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  rm -rf "$home"
done
echo "runs: $runs of $seconds s per phase (medians)"
echo "visible CPU: $(printf '%s\n' "${visible[@]}" | median) % of one core"
echo "hidden CPU: $(printf '%s\n' "${hidden[@]}" | median) % of one core"
echo "first frame: $(printf '%s\n' "${first[@]}" | median) ms after process start"
echo "resident memory: $(printf '%s\n' "${rss[@]}" | median) MB"
