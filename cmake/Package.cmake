# `make deb`: the files `cmake --install` puts into a prefix, packed under /usr
# as a Debian package by CPack: build/orbilane_<version>-1_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbilane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PACKAGE_CONTACT "Quillmoor <packages@orbilane.app>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://orbilane.app")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vedic Hora and Sub-Hora clock with the daily Panchang")
# CPack indents these lines and marks the empty one as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Orbilane follows the clock through the planetary hours of the day: the Hora,
whose ruling planet changes 24 times between one sunrise and the next, and
its Sub-Horas. Its panel item shows the running Hora and Sub-Hora, and its
window holds the day's schedule, the daily Panchang (Tithi, Nakshatra, Yoga,
Karana, Rahu Kalam and the other daily periods), a chart of the sidereal
planet positions in four styles and a month calendar.

Everything is computed locally from the location and the system clock. The
same results can be printed from the command line, as text or JSON, fed to
status bars such as waybar or polybar, and exported as CSV, a TradingView
Pine Script indicator or a share-card image.")
# The shared libraries the programs link come from dpkg-shlibdeps. Added by
# hand: what is opened at run time or read as data. The window opens libGL
# through GLFW and sd-bus through dlopen, draws with the system's fonts and
# reads the zone database.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libsystemd0, tzdata, fonts-dejavu-core, fonts-liberation2")
# The clipboard programs take the share-card image; a player sounds the
# chimes; Symbola draws the planet glyphs where DejaVu lacks one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "xclip | wl-clipboard, pipewire-bin | pulseaudio-utils | mpg123, fonts-symbola")
# curl looks for updates; without it the check is skipped.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "curl")
# Debian's package manager keeps its own list of installed files, so the
# list `make uninstall` reads is left out of the package.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageDropManifest.cmake)
include(CPack)
