#!/usr/bin/env bash
# The floating ticker strip in a private X server with a window manager: it
# appears at the stored place (or clamped onto the screen), a drag moves it
# and stores the new place in the settings file, a left click opens the
# closed details window, a right click hides it, and "off" makes none.
# Runs inside tests/support/private-xvfb.sh.
set -euo pipefail
binary=$1
source "$(dirname "$0")/harness.sh"
settings=$HOME/.config/orbilane/settings.toml

strip_window() { xdotool search --name '^Orbilane ticker$' 2>/dev/null | head -n 1; }
strip_state() { xwininfo -id "$(strip_window)" | awk '/Map State/ { print $3 }'; }
strip_at() {  # x y
  local info
  info=$(xwininfo -id "$(strip_window)")
  grep -q "Absolute upper-left X:  $1\$" <<<"$info" && grep -q "Absolute upper-left Y:  $2\$" <<<"$info"
}
start_app() {  # mode, position line
  printf 'play_hora_sound = false\nplay_sub_hora_sound = false\nauto_update = false\n' >"$settings"
  printf 'windows_ticker_mode = "%s"\n%s\n' "$1" "$2" >>"$settings"
  echo "starting with $1, $2"
  "$binary" >"$work/app.log" 2>&1 &
  app=$!
  pids+=($app)
  wait_for 30 bash -c "xdotool search --name '^Orbilane v' >/dev/null 2>&1" ||
    { echo "no window; the program said:"; cat "$work/app.log"; }
}
stop_app() {
  kill "$app" 2>/dev/null || true
  wait_for 10 bash -c "! kill -0 $app 2>/dev/null" || kill -9 "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

start_app floating_window "windows_floating_pos = [100, 200]"
check wait_for 5 bash -c "[ \"\$(xdotool search --name '^Orbilane ticker\$' 2>/dev/null)\" != '' ]"
check wait_for 5 strip_at 100 200
check test "$(strip_state)" = IsViewable
# Always on top, and no entry of its own in the task bar.
check bash -c "xprop -id $(strip_window) _NET_WM_STATE | grep -q '_NET_WM_STATE_ABOVE'"
check bash -c "xprop -id $(strip_window) _NET_WM_STATE | grep -q '_NET_WM_STATE_SKIP_TASKBAR'"
# STRIP_SHOT=picture.png keeps a screenshot to look at.
if [ -n "${STRIP_SHOT:-}" ]; then import -window root "$STRIP_SHOT"; fi

echo "dragging"
# A drag by (+190, +190): the strip follows, and the settings file keeps it.
xdotool mousemove 110 210; sleep 0.2
xdotool mousedown 1; sleep 0.2
xdotool mousemove 150 240; sleep 0.2
xdotool mousemove 300 400; sleep 0.2
xdotool mouseup 1
check wait_for 5 strip_at 290 390
check wait_for 5 grep -qx 'windows_floating_pos = \[290, 390\]' "$settings"

echo "clicking"
# The details window closed, a left click on the strip brings it back.
check wait_for 15 wmctrl -c "Orbilane v1.0.2"
details=$(xdotool search --name '^Orbilane v1.0.2$' | head -n 1)
check wait_for 5 bash -c "xprop -id $details WM_STATE | grep -q Iconic"
xdotool mousemove 320 410 click 1
check wait_for 5 bash -c "xprop -id $details WM_STATE | grep -q Normal"

# A right click hides the strip.
xdotool mousemove 320 410 click 3
check wait_for 5 bash -c "[ \"\$(xwininfo -id $(strip_window) | awk '/Map State/ { print \$3 }')\" = IsUnMapped ]"
stop_app

# A stored place off the screen comes back onto it, whole.
start_app floating_window "windows_floating_pos = [5000, 5000]"
check wait_for 5 bash -c "[ \"\$(xdotool search --name '^Orbilane ticker\$' 2>/dev/null)\" != '' ] && xwininfo -id \$(xdotool search --name '^Orbilane ticker\$' | head -n 1) | grep -q IsViewable"
info=$(xwininfo -id "$(strip_window)")
width=$(awk '/Width:/ { print $2 }' <<<"$info")
check strip_at $((1024 - width)) $((800 - 40))
stop_app

# off: no strip on the screen; its window is not even made.
start_app off "windows_floating_pos = [100, 200]"
sleep 1.5
check test -z "$(strip_window)"
# Turned on while the program runs (here in the file), the strip is made then.
sed -i 's/^windows_ticker_mode = .*/windows_ticker_mode = "floating_window"/' "$settings"
check wait_for 10 bash -c "[ \"\$(xdotool search --name '^Orbilane ticker\$' 2>/dev/null)\" != '' ]"
check wait_for 5 strip_at 100 200
stop_app

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
