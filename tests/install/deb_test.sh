#!/usr/bin/env bash
# The Debian package on this machine, end to end: installed with apt-get, the
# program run from /usr (the print modes, the JSON output, the window in a
# private X server, started from the desktop entry's Exec line), the desktop
# entry, icons, metainfo, manual page and bash completion found where the
# desktop and the shells look, then removed with nothing of it left behind.
# Needs root (or sudo); changes the machine, so it runs in CI and by hand,
# not in `make test`:
#   tests/install/deb_test.sh build/orbilane_1.0.2-1_amd64.deb [picture.png]
set -euo pipefail
deb=$(realpath "$1")
picture=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DEBIAN_FRONTEND=noninteractive
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

passed=0
failed=0
check() {
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $*"; fi
}

if dpkg-query -W -f='${db:Status-Status}' orbilane 2>/dev/null | grep -qx installed; then
  echo "orbilane is installed already; remove it first" >&2
  exit 1
fi
files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print substr($6, 2)}')
"${sudo[@]}" apt-get install -y -q "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }

export HOME=$work/home
mkdir -p "$HOME"
check test "$(command -v orbilane)" = /usr/bin/orbilane
check test "$(orbilane --version | head -n 1)" = "Orbilane 1.0.2"
check orbilane --print-panchang >"$work/panchang.txt"
check test "$(wc -l <"$work/panchang.txt")" -eq 16
orbilane --print-panchang --json | python3 -m json.tool >"$work/panchang.json"
check grep -q '"rahu_kalam"' "$work/panchang.json"
# The city atlas is read from /usr/share/orbilane, not from any build tree.
check bash -c 'orbilane --find-location Pune | grep -q "Asia/Kolkata"'

# The desktop entry, its icon and the metainfo, as the desktop finds them.
entry=/usr/share/applications/orbilane.desktop
check desktop-file-validate "$entry"
check grep -qx 'Exec=/usr/bin/orbilane' "$entry"
for size in 16 22 24 32 48 64 128 256 512; do
  check test -s "/usr/share/icons/hicolor/${size}x${size}/apps/orbilane.png"
done
check appstreamcli validate --pedantic --no-net /usr/share/metainfo/app.orbilane.orbilane.metainfo.xml
check test "$(man -w orbilane)" = /usr/share/man/man1/orbilane.1.gz
check test -s /usr/share/doc/orbilane/copyright
# bash-completion loads the completion on demand from its standard folder.
if [ -f /usr/share/bash-completion/bash_completion ]; then
  check bash -c 'source /usr/share/bash-completion/bash_completion
    __load_completion orbilane && complete -p orbilane | grep -q _orbilane'
fi

# The window, started as the menu entry starts it, under a private X server.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
cat >"$work/window.sh" <<SCRIPT
set -u
$exec_line >"$work/window.log" 2>&1 &
app=\$!
window=\$(timeout 30 xdotool search --sync --name '^Orbilane v1.0.2\$' 2>/dev/null | head -n 1)
[ -n "\$window" ] && xdotool getwindowgeometry "\$window" >"$work/geometry"
if [ -n "$picture" ] && [ -n "\$window" ]; then
  sleep 2
  python3 "$here/../../scripts/x11-window-png.py" "\$window" 760 740 "$picture" || true
fi
# The running program is the installed one, handing over to its window program.
readlink /proc/\$app/exe >"$work/exe" || true
kill \$app; wait \$app 2>/dev/null
exit 0
SCRIPT
XVFB_SCREEN=1024x800x24 "$here/../support/private-xvfb.sh" bash "$work/window.sh"
check grep -q 'Geometry: 760x740' "$work/geometry"
check grep -qx /usr/libexec/orbilane/orbilane "$work/exe"

"${sudo[@]}" apt-get remove -y -q orbilane >"$work/remove.log" 2>&1
check test "$(dpkg-query -W -f='${db:Status-Status}' orbilane 2>/dev/null)" != installed
left=""
for f in $files; do [ -e "/$f" ] && left="$left /$f"; done
check test -z "$left"
[ -n "$left" ] && echo "left behind:$left"
for own in /usr/share/orbilane /usr/libexec/orbilane /usr/share/doc/orbilane; do
  check test ! -e "$own"
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
