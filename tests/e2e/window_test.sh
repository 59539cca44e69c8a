#!/usr/bin/env bash
# The running application as a user meets it, in a private X server with a
# window manager: the window appears with its title and size, a close request
# keeps the program running, a jump of the wall clock recomputes the day (all
# of it while the session bus hangs), and a second start takes over from the
# first (but not from a watch mode); a start without a display leaves it
# alone and --show brings its window back. Runs inside tests/support/private-xvfb.sh.
set -euo pipefail
binary=$1
source "$(dirname "$0")/harness.sh"
printf 'play_hora_sound = false\nplay_sub_hora_sound = false\nauto_update = false\n' \
  >"$HOME/.config/orbilane/settings.toml"

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

# The first copy's session bus accepts connections and never answers, as a
# hung bus does: the window, its close and the clock check must not wait for
# it. The second copy has no bus at all.
python3 -c 'import socket, sys, time
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(16); time.sleep(3600)' \
  "$work/silent-bus" &
pids+=($!)
for _ in $(seq 50); do [ -S "$work/silent-bus" ] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/silent-bus

# Wall clock under our control; the monotonic clock runs free.
clock_file=$work/faketime
echo "+0" >"$clock_file"
# A sanitizer build must not insist on its runtime coming before the
# preloaded libfaketime.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
  LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 FAKETIME_TIMESTAMP_FILE=$clock_file \
  FAKETIME_CACHE_DURATION=1 FAKETIME_DONT_FAKE_MONOTONIC=1 "$binary" >"$work/first.log" 2>&1 &
first=$!
pids+=($first)

title="Orbilane v1.0.2"
window=$(xdotool search --sync --name "^${title}\$" 2>/dev/null | head -n 1)
check test -n "$window"
geometry=$(xwininfo -id "$window")
check grep -q "Width: 760" <<<"$geometry"
check grep -q "Height: 740" <<<"$geometry"
# The program's badge as the window's icon, in several sizes, there when the
# window is shown (a window manager puts a stand-in on a window without one).
icons() { xprop -id "$window" _NET_WM_ICON | grep -o "Icon ([0-9]* x [0-9]*)" | tr '\n' ' '; }
check wait_for 5 bash -c "xwininfo -id $window | grep -q IsViewable"
echo "window icons: $(icons)"
check grep -q "Icon (16 x 16) .*Icon (128 x 128)" <<<"$(icons)"

# A close request: the program keeps running, out of sight (minimised while
# no status item can bring it back).
# The window manager may not have taken the window on yet.
check wait_for 15 wmctrl -c "$title"
check wait_for 15 bash -c "xprop -id $window WM_STATE | grep -q Iconic"
check kill -0 "$first"

# The wall clock jumps an hour ahead: the next wake-up (within the 5 s
# heartbeat, later on a loaded machine) recomputes the day.
echo "+3605" >"$clock_file"
check wait_for 30 grep -q "recomputing the day" "$HOME/.config/orbilane/orbilane.log"

# A second start, with no session bus at all, ends the first and shows its
# own window, and leaves a watch mode feeding a status bar running.
"$binary" --watch >"$work/watch.out" 2>&1 &
watch=$!
pids+=($watch)
check wait_for 15 test -s "$work/watch.out"
DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus "$binary" >"$work/second.log" 2>&1 &
second=$!
pids+=($second)
check wait_for 15 bash -c "! kill -0 $first 2>/dev/null"
check wait_for 15 bash -c "xdotool search --name '^${title}\$' >/dev/null"
check kill -0 "$second"
check kill -0 "$watch"

# A start without a display (a status bar's click from a session that has
# none) says so and leaves the running copy alone.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$binary" >"$work/headless.out" 2>"$work/headless.err" || status=$?
check test "$status" -eq 1
check test "$(cat "$work/headless.err")" = \
  "orbilane: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)"
check kill -0 "$second"

# --show, even without a display of its own, brings the running copy's
# window back and ends at once.
window=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n 1)
check wait_for 15 wmctrl -c "$title"
check wait_for 15 bash -c "xprop -id $window WM_STATE | grep -q Iconic"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$binary" --show >"$work/show.out" 2>&1 || status=$?
check test "$status" -eq 0
check wait_for 15 bash -c "xprop -id $window WM_STATE | grep -q Normal"
check kill -0 "$second"

# A lock held by something that is not our window program (here a shell's
# sleep): the new start, once its display answered, never signals it, says so
# on standard error and ends with status 1.
other=$work/other
mkdir -p "$other/.config/orbilane"
cp "$HOME/.config/orbilane/settings.toml" "$other/.config/orbilane/"
# (One process holds it, so ending that process frees it.)
bash -c 'exec 9>"$1" && flock 9 && exec sleep 60' _ \
  "$other/.config/orbilane/orbilane.single_instance.lock" >/dev/null 2>&1 &
pids+=($!)
check wait_for 15 bash -c "! flock -n '$other/.config/orbilane/orbilane.single_instance.lock' true"
status=0
HOME=$other timeout 60 "$binary" >"$work/held.out" 2>&1 || status=$?
check test "$status" -eq 1
check grep -q "is held by a process that is not Orbilane's window of this user; not starting" \
  "$work/held.out"

# A lock file that cannot be made: the program runs unguarded, with a warning.
unguarded=$work/unguarded
mkdir -p "$unguarded/.config/orbilane"
cp "$HOME/.config/orbilane/settings.toml" "$unguarded/.config/orbilane/"
ln -s "$unguarded/missing/lock" "$unguarded/.config/orbilane/orbilane.single_instance.lock"
HOME=$unguarded DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus "$binary" >"$work/unguarded.out" 2>&1 &
third=$!
pids+=($third)
check wait_for 30 grep -q "\[WARN\] Could not create single-instance lock" \
  "$unguarded/.config/orbilane/orbilane.log"
check kill -0 "$third"
check kill -0 "$second"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
