#!/usr/bin/env bash
# Installs the Debian packages Orbilane needs to build, test and run.
# Idempotent and silent when everything is already present.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config
  # `make format` and `make format-check`; CI checks the layout of every file.
  clang-format
  libhowardhinnant-date-dev tzdata
  libtomlplusplus-dev libfmt-dev libspdlog-dev nlohmann-json3-dev
  libfreetype-dev libfontconfig-dev fontconfig libpng-dev zlib1g-dev
  fonts-liberation2 fonts-dejavu-core fonts-symbola
  libimgui-dev libstb-dev libglfw3-dev libx11-dev libgl-dev libopengl-dev libegl-dev libegl-mesa0 libgl1-mesa-dri xvfb xauth
  libgtest-dev libgmock-dev libbenchmark-dev
  curl faketime procps libglib2.0-bin patch
  openbox wmctrl xdotool x11-utils
  # The change sounds' players (the first that works is used).
  pipewire-bin pulseaudio-utils mpg123
  # The desktop's clipboard programs that take the share card image.
  xclip wl-clipboard
  # The validators of the installed desktop entry and metainfo (a test).
  desktop-file-utils appstream
  # `make deb`: the package's dependencies (dpkg-shlibdeps) and its checker.
  dpkg-dev lintian
  # The panel's status item: sd-bus headers (libsystemd0 itself is on every
  # Debian system) and a private bus for its tests.
  libsystemd-dev dbus-daemon
  # A real notification server for the alerts' test (dbus-monitor reads the
  # bus).
  dunst dbus-bin
  # An independent iCalendar parser for the calendar export's test.
  python3-icalendar
  # The precise calculation: the Swiss Ephemeris and its basic ephemeris
  # files (without them it falls back to its built-in Moshier theory).
  libswe-dev swe-basic-data
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
