#!/usr/bin/env bash
# The calendar export as a user runs it: the file read back by Debian's own
# iCalendar parser (python3-icalendar), the same UIDs from two runs, an atomic
# --output file, the usage errors' status, and polar days skipped.
set -euo pipefail
binary=$1
source "$(dirname "$0")/harness.sh"
# A sanitizer build must not insist on its runtime coming before the
# preloaded libfaketime.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
libfaketime=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
settings=$HOME/.config/orbilane/settings.toml
: >"$settings"  # the defaults: New York

# Debian's own Python, where python3-icalendar installs (not a python3
# that PATH may find first, such as a virtual environment's).
python=/usr/bin/python3
if ! "$python" -c 'import icalendar' 2>/dev/null; then
  echo "python3-icalendar not installed (scripts/install-deps.sh installs it)"
  exit 77
fi

# Reads a calendar file with the real parser and checks what a calendar
# application relies on; prints "events uids" for the caller.
parse() {
  "$python" - "$1" "$2" <<'PY'
import sys, datetime, icalendar
path, expected = sys.argv[1], int(sys.argv[2])
raw = open(path, "rb").read()
lines = raw.split(b"\r\n")
assert lines[-1] == b"", "the file ends with CRLF"
for line in lines[:-1]:
    assert b"\n" not in line and b"\r" not in line, "CRLF line ends only"
    assert len(line) <= 75, f"line of {len(line)} octets"
    line.decode("utf-8")  # folding never splits a character
cal = icalendar.Calendar.from_ical(raw)
assert str(cal["VERSION"]) == "2.0"
events = list(cal.walk("VEVENT"))
assert len(events) == expected, f"{len(events)} events, {expected} expected"
uids = [str(e["UID"]) for e in events]
assert len(set(uids)) == len(uids), "UIDs are unique"
summaries = set()
for e in events:
    start, end = e["DTSTART"].dt, e["DTEND"].dt
    assert start.utcoffset() == datetime.timedelta(0) and start < end
    assert "DTSTAMP" in e
    summaries.add(str(e["SUMMARY"]))
for name in ("Rahu Kalam", "Yamaganda", "Gulikai Kalam", "Dur Muhurtam", "Abhijit",
             "Varjyam", "Brahma Muhurta", "\u2643 Jupiter Hora", "\u2644 Saturn Hora"):
    assert name in summaries, name
hora = next(e for e in events if str(e["SUMMARY"]) == "\u2643 Jupiter Hora")
assert "Sub-Horas:" in str(hora["DESCRIPTION"]), hora["DESCRIPTION"]
assert str(hora["LOCATION"]) == "New York, NY", hora["LOCATION"]
print(" ".join(uids))
PY
}

# March 2026: 31 days of 24 Horas and 7 periods, across the change to EDT.
"$binary" --ics 2026-03-01 2026-03-31 >"$work/march.ics" 2>"$work/march.err"
check test ! -s "$work/march.err"
check parse "$work/march.ics" $((31 * 31)) >"$work/uids1"
# A second run writes through --output, on another day: the same events
# under the same UIDs (only the stamp differs), so importing again updates
# them.
LD_PRELOAD=$libfaketime FAKETIME="@2026-02-01 12:00:00" "$binary" --output "$work/again.ics" --ics 2026-03-01 2026-03-31
check grep -q '^DTSTAMP:20260201T' "$work/again.ics"
check parse "$work/again.ics" $((31 * 31)) >"$work/uids2"
check test -s "$work/uids1"
check cmp -s "$work/uids1" "$work/uids2"
# Only the Horas, or only the periods, of one day.
"$binary" --ics 2026-03-05 2026-03-05 --ics-events horas >"$work/horas.ics"
check test "$(grep -c '^BEGIN:VEVENT' "$work/horas.ics")" = 24
check test "$(grep -c '^SUMMARY:Rahu Kalam' "$work/horas.ics")" = 0
"$binary" --ics 2026-03-05 2026-03-05 --ics-events periods --output - >"$work/periods.ics"
check test "$(grep -c '^BEGIN:VEVENT' "$work/periods.ics")" = 7
check test ! -e ./-
# The default range: today and the 29 days after it.
"$binary" --ics >"$work/default.ics"
check test "$(grep -c '^BEGIN:VEVENT' "$work/default.ics")" = $((30 * 31))

# Usage errors: status 2, nothing written, the existing file kept.
echo keep >"$work/kept.ics"
usage_error() {
  local status=0
  "$binary" "$@" --output "$work/kept.ics" >"$work/usage.out" 2>"$work/usage.err" || status=$?
  [ "$status" = 2 ] && [ ! -s "$work/usage.out" ] && grep -q '^Usage: orbilane --ics' "$work/usage.err" &&
    [ "$(cat "$work/kept.ics")" = keep ]
}
check usage_error --ics 2026-01-01 2027-02-05
check usage_error --ics 2026-03-31 2026-03-01
check usage_error --ics 2026-02-30
check usage_error --ics 2026-03-01 --ics-events moons
# A folder that cannot hold the file: status 1 and the reason.
status=0
"$binary" --ics 2026-03-01 2026-03-01 --output "$work/missing/x.ics" 2>"$work/write.err" || status=$?
check test "$status" = 1
check grep -q "^Failed to write $work/missing/x.ics: " "$work/write.err"

# Tromsø in December: the days of the polar night are skipped, each with a
# note, and the days around it are written.
cat >"$settings" <<'TOML'
location_name = "Tromsø"
latitude = 69.6496
longitude = 18.956
timezone = "Europe/Oslo"
TOML
"$binary" --ics 2026-11-20 2026-12-10 >"$work/polar.ics" 2>"$work/polar.err"
skipped=$(grep -c ' skipped: ' "$work/polar.err" || true)
check test "$skipped" -gt 0
check test "$skipped" -lt 21
check grep -q '^orbilane: 2026-12-01 skipped: ' "$work/polar.err"
check test "$(grep -c '^BEGIN:VEVENT' "$work/polar.ics")" = $(((21 - skipped) * 31))

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
