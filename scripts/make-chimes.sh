#!/usr/bin/env bash
# Synthesises the two change chimes into assets/sounds/ with sox and lame.
# The MP3s are committed, so the build never needs these tools; run this only
# to change the sounds. Needs: apt-get install sox lame
#
#   HoraChange.mp3     a two-note "ding-dong" (E6, then C6 0.28 s later)
#   SubHoraChange.mp3  one lighter strike (G6), shorter and quieter
#
# Each note is a sine with two overtones and a logarithmic fade, so it rings
# like a small bell rather than beeps.
set -euo pipefail

for tool in sox lame; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install sox lame" >&2; exit 1; }
done

out="$(cd "$(dirname "$0")/.." && pwd)/assets/sounds"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

calc() { awk "BEGIN { print $1 }"; }

# note FILE FREQUENCY SECONDS [DELAY]: one bell-like strike, after DELAY s.
note() {
  local file=$1 f=$2 length=$3 delay=${4:-0}
  sox -r 44100 -c 3 -n "$file" synth "$length" \
    sine "$f" sine "$(calc "$f * 2")" sine "$(calc "$f * 3")" \
    remix 1v0.6,2v0.25,3v0.08 fade l 0.004 "$length" "$(calc "$length - 0.01")" \
    pad "$delay" 0
}

# mp3 WAV MP3: constant 160 kbit/s, no encoder tag that changes between runs.
mp3() {
  lame --quiet -b 160 --cbr -t "$1" "$2"
}

note "$work/e6.wav" 1318.5 1.1
note "$work/c6.wav" 1046.5 0.82 0.28
sox -m "$work/e6.wav" "$work/c6.wav" "$work/hora.wav" gain -n -3 reverb 20 channels 2
mp3 "$work/hora.wav" "$out/HoraChange.mp3"

note "$work/g6.wav" 1568 0.7
sox "$work/g6.wav" "$work/sub_hora.wav" gain -n -6 reverb 20 channels 2
mp3 "$work/sub_hora.wav" "$out/SubHoraChange.mp3"

ls -l "$out"/*.mp3
