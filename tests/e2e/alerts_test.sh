#!/usr/bin/env bash
# Alerts as a user gets them: a real notification server (Debian's dunst) on
# a private session bus in a private X server, the program started with a
# Rahu Kalam rule and every Hora lord's, one minute ahead, and libfaketime
# moving the wall clock. The notifications are read back from the bus
# (dbus-monitor) and from dunst's own history: the Rahu Kalam alert when the
# clock reaches it, a Hora alert after a jump of the clock across its moment,
# none for one the jump left five minutes behind, and the next day's Rahu
# Kalam alert in place of the first. Runs inside tests/support/private-xvfb.sh.
set -euo pipefail
binary=$1
for tool in dunst dunstctl dbus-run-session dbus-monitor; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool not installed (scripts/install-deps.sh installs dunst and dbus); skipping"
    exit 77
  fi
done
# A session bus of our own, gone with the test.
if [ -z "${ORBILANE_ALERTS_TEST_BUS:-}" ]; then
  exec env ORBILANE_ALERTS_TEST_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/harness.sh"
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
libfaketime=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
settings=$HOME/.config/orbilane/settings.toml

# New York (the default location). Its moments, as UTC seconds, from the
# calendar export, which builds the same days as the window.
utc_starts() {  # date, summary pattern
  "$binary" --ics "$1" "$1" | tr -d '\r' | awk -v want="$2" '
    /^DTSTART:/ { start = substr($0, 9) }
    /^SUMMARY:/ && $0 ~ want { print start }' |
    sed -E 's/^(....)(..)(..)T(..)(..)(..)Z$/\1-\2-\3 \4:\5:\6 UTC/' |
    while read -r when; do date -ud "$when" +%s; done
}
: >"$settings"
rahu=$(utc_starts 2026-03-05 "Rahu Kalam" | head -n 1)
next_rahu=$(utc_starts 2026-03-06 "Rahu Kalam" | head -n 1)
mapfile -t horas < <(utc_starts 2026-03-05 " Hora$" | awk -v after="$rahu" '$1 > after + 600')
echo "Rahu Kalam at $(date -ud "@$rahu"), next $(date -ud "@$next_rahu"), Horas after it: ${horas[*]}"
check test -n "$rahu"
check test "${#horas[@]}" -ge 2

cat >"$settings" <<'TOML'
play_hora_sound = false
play_sub_hora_sound = false
auto_update = false
alert_hora_lords = ["sun", "moon", "mars", "mercury", "jupiter", "venus", "saturn"]
alert_periods = ["rahu_kalam"]
alert_lead_minutes = 1
alert_quiet_hours = []
TOML

mkdir -p "$HOME/.config/dunst"
printf '[global]\n    history_length = 50\n' >"$HOME/.config/dunst/dunstrc"
dunst -config "$HOME/.config/dunst/dunstrc" >"$work/dunst.log" 2>&1 &
pids+=($!)
server_up() {
  dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications | grep -q true
}
check wait_for 10 server_up
dbus-monitor --session >"$work/monitor.log" 2>&1 &
pids+=($!)
sleep 0.5

# The wall clock at `seconds` (UTC) from now on: an offset for libfaketime.
clock_file=$work/faketime
set_clock() { printf "%+d\n" $(($1 - $(date +%s))) >"$clock_file"; }
# Far enough ahead for a slow start (a sanitizer build) to be up in time.
set_clock $((rahu - 60 - 20))
offset=$(cat "$clock_file")
LD_PRELOAD=$libfaketime FAKETIME_TIMESTAMP_FILE=$clock_file FAKETIME_CACHE_DURATION=1 \
  FAKETIME_DONT_FAKE_MONOTONIC=1 "$binary" >"$work/program.log" 2>&1 &
pids+=($!)

# The summaries of the Notify calls on the bus (dunst's history replies hold
# them too, inside variants).
notified() { grep -c "^   string \"$1\"\$" "$work/monitor.log" || true; }
check wait_for 45 bash -c "grep -q '^   string \"Rahu Kalam in 1 min\"\$' '$work/monitor.log'"
# dbus-monitor's time stamps are real time: the alert's moment on the real
# clock is the faked one less the offset (within the second the calendar's
# whole-second start leaves open).
seen=$(grep -B4 '^   string "Rahu Kalam in 1 min"$' "$work/monitor.log" | sed -n 's/^method call time=\([0-9.]*\) .*member=Notify$/\1/p' | head -n 1)
awk -v seen="$seen" -v due=$((rahu - 60 - offset)) \
  'BEGIN { printf "Rahu Kalam alert on the bus %.3f s after its moment\n", seen - due }'
check grep -q "string \"Orbilane\"" "$work/monitor.log"
check grep -q "image-data" "$work/monitor.log"
# dunst files a notification in its history once it is closed: closed here
# rather than waited out, so the check does not hang on dunst's timeout.
check wait_for 5 bash -c "dunstctl close-all; dunstctl history | grep -q 'Rahu Kalam in 1 min'"

# A jump of the clock to 30 s after a Hora alert's moment: shown at once.
hora_alerts() { notified ".* Hora in 1 min"; }
export -f notified hora_alerts
export work
set_clock $((horas[0] - 60 + 30))
check wait_for 20 bash -c '[ "$(hora_alerts)" -eq 1 ]'
# Five minutes after the next one: dropped, not shown late.
set_clock $((horas[1] - 60 + 300))
sleep 8
check test "$(hora_alerts)" -eq 1

# The next day's Rahu Kalam alert takes the place of the first: its call
# names the id the server gave the first one.
set_clock $((next_rahu - 60 - 10))
check wait_for 25 bash -c '[ "$(notified "Rahu Kalam in 1 min")" -eq 2 ]'
replaces=$(/usr/bin/python3 - "$work/monitor.log" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
blocks = re.split(r"\n(?=\S)", text)
calls, replies = {}, {}
for block in blocks:
    head = block.split("\n", 1)[0]
    serial = re.search(r" serial=(\d+)", head)
    if "member=Notify" in head and serial:
        calls[serial.group(1)] = block
    reply = re.search(r"reply_serial=(\d+)", head)
    if head.startswith("method return") and reply:
        replies[reply.group(1)] = block
rahu = [(s, b) for s, b in calls.items() if '"Rahu Kalam in 1 min"' in b]
if len(rahu) < 2:
    print("none none")
    sys.exit(0)
first_id = re.search(r"uint32 (\d+)", replies.get(rahu[0][0], "")).group(1)
second_replaces = re.search(r"uint32 (\d+)", rahu[1][1]).group(1)
print(first_id, second_replaces)
PY
)
echo "first Rahu Kalam id, second's replaces_id: $replaces"
check test "$(echo "$replaces" | cut -d' ' -f1)" = "$(echo "$replaces" | cut -d' ' -f2)"
check test "$(echo "$replaces" | cut -d' ' -f2)" != 0
check test "$replaces" != "none none"

echo "$passed passed, $failed failed"
if [ "$failed" -ne 0 ]; then
  echo "--- program"; cat "$work/program.log"; cat "$HOME/.config/orbilane/orbilane.log" 2>/dev/null || true
  echo "--- dunst"; cat "$work/dunst.log"
  echo "--- notifications"; grep -A5 "member=Notify" "$work/monitor.log" | grep 'string "' || true
fi
[ "$failed" -eq 0 ]
