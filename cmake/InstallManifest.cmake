# Run last by `cmake --install`: keeps the list of installed files in the
# prefix itself, where `make uninstall PREFIX=...` finds it whichever build
# folder installed them.
set(list_dir "${CMAKE_INSTALL_PREFIX}/share/orbilane")
set(list_file "${list_dir}/install_manifest.txt")
set(installed ${CMAKE_INSTALL_MANIFEST_FILES})
list(APPEND installed "$ENV{DESTDIR}${list_file}")
list(REMOVE_DUPLICATES installed)
list(JOIN installed "\n" text)
file(MAKE_DIRECTORY "$ENV{DESTDIR}${list_dir}")
file(WRITE "$ENV{DESTDIR}${list_file}" "${text}\n")
