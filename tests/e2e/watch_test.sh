#!/usr/bin/env bash
# The watch modes as a status bar runs them, on a wall clock under our
# control (libfaketime): a line at start, one at the Sub-Hora boundary, one
# after the clock is set back, nothing in between; one JSON object a line;
# and a clean end on SIGTERM, SIGINT and a reader that goes away.
set -euo pipefail
binary=$1
source "$(dirname "$0")/harness.sh"
# A sanitizer build must not insist on its runtime coming before the
# preloaded libfaketime.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
: >"$HOME/.config/orbilane/settings.toml"  # the defaults: New York

lines_in() { [ -f "$1" ] && wc -l <"$1" || echo 0; }
has_lines() { [ "$(lines_in "$1")" -ge "$2" ]; }
libfaketime=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
# --print-now at a fixed instant: the uncalibrated schedule, which the watch
# does not follow.
print_now_at() { LD_PRELOAD=$libfaketime FAKETIME="@$1" "$binary" --print-now; }
# Wakes of all the process's threads: a waiting watch makes none.
wakes() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
offset_to() { echo $(($(date -ud "$1" +%s) - $(date +%s))); }

# 05:08:56 EST on 2026-03-05: in the panel item's calibrated schedule the
# Sub-Hora of Venus ends at 05:09:01.
clock_file=$work/faketime
offset_to "2026-03-05 10:08:56" >"$clock_file"
watch_out=$work/watch.out
LD_PRELOAD=$libfaketime FAKETIME_TIMESTAMP_FILE=$clock_file FAKETIME_CACHE_DURATION=1 \
  FAKETIME_DONT_FAKE_MONOTONIC=1 "$binary" --watch >"$watch_out" 2>"$work/watch.err" &
watch=$!
pids+=($watch)
check wait_for 5 has_lines "$watch_out" 1
sleep 1.5
# The wall clock is set back three seconds: still the same Sub-Hora, so only
# the jump prints a line. The faked setting reaches the process only when it
# next reads the clock, which is when its alarm for the boundary rings.
echo $(($(cat "$clock_file") - 3)) >"$clock_file"
check wait_for 15 has_lines "$watch_out" 2
check wait_for 10 has_lines "$watch_out" 3
sleep 1
kill -TERM "$watch"
status=0
wait "$watch" || status=$?
check test "$status" -eq 0
check test "$(lines_in "$watch_out")" -eq 3
check test ! -s "$work/watch.err"
mapfile -t lines <"$watch_out"
check grep -qF "[♀:5:09]" <<<"${lines[0]}"
check test "${lines[1]}" = "${lines[0]}"
check grep -qF "[♄:5:19]" <<<"${lines[2]}"
echo "line 1: ${lines[0]}"
echo "line 3: ${lines[2]}"

# Waiting without polling: a watch far from any boundary makes (almost) no
# wake-ups of its own over three seconds.
offset_to "2026-03-05 09:50:00" >"$clock_file"
LD_PRELOAD=$libfaketime FAKETIME_TIMESTAMP_FILE=$clock_file FAKETIME_DONT_FAKE_MONOTONIC=1 \
  "$binary" --watch >"$work/idle.out" &
idle=$!
pids+=($idle)
check wait_for 5 has_lines "$work/idle.out" 1
sleep 0.5
first=$(wakes "$idle")
sleep 3
last=$(wakes "$idle")
echo "wakes while waiting 3 s: $((last - first))"
check test $((last - first)) -le 2
kill -INT "$idle"
status=0
wait "$idle" || status=$?
check test "$status" -eq 0

# One JSON object a line, in waybar's custom-module form.
LD_PRELOAD=$libfaketime FAKETIME="@2026-03-05 10:00:00" "$binary" --watch-json >"$work/json.out" &
json=$!
pids+=($json)
check wait_for 5 has_lines "$work/json.out" 1
kill -TERM "$json"
wait "$json" || true
check /usr/bin/python3 -c '
import json, sys
line = open(sys.argv[1], encoding="utf-8").readline()
o = json.loads(line)
assert "[♀:5:09]" in o["text"], o
assert o["text"] != sys.argv[2], (o, sys.argv[2])
assert o["tooltip"].startswith(o["text"] + " ("), o
assert " left in Venus sub-hora, " in o["tooltip"], o
assert o["class"] == "moon", o
' "$work/json.out" "$(print_now_at "2026-03-05 10:00:00")"

# The reader goes away (a status bar restarting): the watch ends at once,
# not at its next line, with status 0.
set +e
timeout 10 bash -c "\"$binary\" --watch | head -n 1 >/dev/null; exit \${PIPESTATUS[0]}"
status=$?
set -e
check test "$status" -eq 0

# A status bar that froze and stopped reading: the watch's write blocks on a
# full pipe, and SIGTERM, SIGINT and SIGHUP still end it.
for signal in TERM INT HUP; do
  check /usr/bin/python3 - "$binary" "$libfaketime" "$signal" <<'PY'
import fcntl, os, signal, subprocess, sys, time
binary, libfaketime, name = sys.argv[1:]
read_end, write_end = os.pipe()
fcntl.fcntl(write_end, 1031, 4096)  # F_SETPIPE_SZ: the smallest pipe
# A clock running 100000 times fast: a new Sub-Hora, and a line, every few
# milliseconds fills the pipe at once.
env = dict(os.environ, LD_PRELOAD=libfaketime, FAKETIME="@2026-03-05 10:00:00 x100000")
watch = subprocess.Popen([binary, "--watch"], stdout=write_end, env=env)
os.close(write_end)
def blocked_in_write():
    for task in os.listdir(f"/proc/{watch.pid}/task"):
        with open(f"/proc/{watch.pid}/task/{task}/wchan") as wchan:
            if "pipe_write" in wchan.read():
                return True
    return False
deadline = time.monotonic() + 30
while not blocked_in_write():
    assert watch.poll() is None and time.monotonic() < deadline, "the watch never blocked"
    time.sleep(0.05)
watch.send_signal(getattr(signal, "SIG" + name))
try:
    status = watch.wait(timeout=20)
except subprocess.TimeoutExpired:
    watch.kill()
    sys.exit(f"SIG{name} did not end a watch blocked in its write")
assert status == 0, status
PY
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
