#!/usr/bin/env bash
# Runs a command in an X server of its own: the server picks a free display
# itself (-displayfd), so test runs side by side, other people's included,
# never race for one the way `xvfb-run -a` can.
# -noreset: a server that resets when its last client leaves refuses the next
# one for a moment, which a test opening one connection after another meets.
#   private-xvfb.sh COMMAND [ARGS...]     (XVFB_SCREEN sets the screen size)
set -euo pipefail
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$dir/display" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
if [ ! -s "$dir/display" ]; then
  echo "private-xvfb.sh: the X server did not start" >&2
  exit 1
fi
DISPLAY=:$(cat "$dir/display") "$@"
