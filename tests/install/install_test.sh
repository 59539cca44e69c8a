#!/usr/bin/env bash
# `cmake --install` into a temporary prefix (with a space in it, as a home
# folder may have): the program, a desktop entry that names it by its full
# path, the icons at every size, the metainfo, all accepted by the desktop's
# validators; then the uninstall removes exactly that. Skipped (status 77)
# after these checks when neither validator is installed.
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/my prefix"

passed=0
failed=0
check() {
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $*"; fi
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log"
entry="$prefix/share/applications/orbilane.desktop"
metainfo="$prefix/share/metainfo/app.orbilane.orbilane.metainfo.xml"

check test -x "$prefix/bin/orbilane"
check test "$(HOME="$work" "$prefix/bin/orbilane" --version | head -n 1)" = "Orbilane 1.0.2"
# The installed program hands the application mode to the window program,
# which here, without a display, says that it found none.
check test -x "$prefix/libexec/orbilane/orbilane"
HOME="$work" DISPLAY= WAYLAND_DISPLAY= "$prefix/bin/orbilane" 2>"$work/window.err" >/dev/null || true
check grep -q "orbilane: no display to open the window on" "$work/window.err"
# The installed program finds the installed city atlas, with its attribution
# beside it, and not the build tree's.
check test -f "$prefix/share/orbilane/places.tsv"
check grep -qF "GeoNames" "$prefix/share/orbilane/places.NOTICE"
check grep -qF "GeoNames" "$metainfo"
check test "$(HOME="$work" "$prefix/bin/orbilane" --find-location pune | head -n 1)" = \
  "$(printf 'Pune, Maharashtra, India\t18.5196\t73.8554\tAsia/Kolkata')"
check grep -qxF "Exec=\"$prefix/bin/orbilane\"" "$entry"
check grep -qxF "Icon=orbilane" "$entry"
check grep -qxF "Categories=Utility;Clock;" "$entry"
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/orbilane.png"
  # The PNG header's width and height, big-endian, at bytes 16 to 23.
  check test "$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | tr -s ' ')" = \
    " 0 0 $((size >> 8)) $((size & 255)) 0 0 $((size >> 8)) $((size & 255))"
done
check grep -qF '<release version="1.0.2"' "$metainfo"
check grep -qF '<launchable type="desktop-id">orbilane.desktop</launchable>' "$metainfo"
# The screenshots the metainfo names, drawn at build time, beside the program.
for shot in $(grep -oE '[a-z-]+\.png</image>' "$metainfo" | sed 's/<.*//'); do
  check test "$(od -An -tu1 -j16 -N8 "$prefix/share/orbilane/screenshots/$shot" 2>/dev/null | tr -s ' ')" = \
    " 0 0 2 248 0 0 2 228"
done
check test "$(grep -c '</image>' "$metainfo")" -eq 3
check test "$(gzip -dc "$prefix/share/man/man1/orbilane.1.gz" | head -c 3)" = '.\"'
check test -f "$prefix/share/bash-completion/completions/orbilane"
check test -f "$prefix/share/zsh/vendor-completions/_orbilane"
check test -f "$prefix/share/fish/vendor_completions.d/orbilane.fish"
check grep -q "AGPL-3.0-or-later" "$prefix/share/doc/orbilane/copyright"
check grep -q "GeoNames" "$prefix/share/doc/orbilane/THIRD-PARTY-NOTICES"

validated=0
if command -v desktop-file-validate >/dev/null; then
  check desktop-file-validate "$entry"
  validated=1
else
  echo "desktop-file-validate not installed (package desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null; then
  check appstreamcli validate --pedantic --no-net "$metainfo"
  validated=1
else
  echo "appstreamcli not installed (package appstream)"
fi

# "Launch at Login" entries as the program writes them (the path with its
# space quoted): the one starting this prefix's program goes with it, one
# starting another copy stays.
autostart_entry() {
  mkdir -p "$1/autostart"
  printf '[Desktop Entry]\nType=Application\nName=Orbilane\nIcon=orbilane\nExec=%s\nTerminal=false\n' \
    "$2" >"$1/autostart/orbilane.desktop"
}
autostart_entry "$work/other-config" "/opt/orbilane/bin/orbilane"
XDG_CONFIG_HOME="$work/other-config" cmake -DPREFIX="$prefix" -P "$source/cmake/Uninstall.cmake" \
  >/dev/null
check test -f "$work/other-config/autostart/orbilane.desktop"
check test ! -e "$prefix/bin/orbilane"
autostart_entry "$work/config" "\"$prefix/bin/orbilane\""
cmake --install "$build" --prefix "$prefix" >/dev/null
XDG_CONFIG_HOME="$work/config" cmake -DPREFIX="$prefix" -P "$source/cmake/Uninstall.cmake" \
  >"$work/uninstall.log"
check test ! -e "$work/config/autostart/orbilane.desktop"
left=$(find "$prefix" -type f | sort)
check test -z "$left"
check test ! -e "$prefix/share/orbilane"
check test ! -e "$prefix/libexec/orbilane"
check test ! -e "$prefix/share/doc/orbilane"
# Uninstalling again finds nothing to do.
check cmake -DPREFIX="$prefix" -P "$source/cmake/Uninstall.cmake"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] || exit 1
[ "$validated" -eq 1 ] || exit 77
