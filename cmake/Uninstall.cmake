# cmake -DPREFIX=<prefix> -P Uninstall.cmake: removes every file that
# `cmake --install` listed in <prefix>/share/orbilane/install_manifest.txt,
# the list included, and the program's own folder there once empty.
if(NOT PREFIX)
  message(FATAL_ERROR "PREFIX is not set")
endif()
set(list_file "${PREFIX}/share/orbilane/install_manifest.txt")
if(NOT EXISTS "${list_file}")
  message(STATUS "Nothing installed in ${PREFIX} (no ${list_file})")
  return()
endif()
file(STRINGS "${list_file}" installed)
foreach(path IN LISTS installed)
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing ${path}")
    file(REMOVE "${path}")
  endif()
endforeach()
# The shared folders (bin, the icon theme, applications) stay.
# The program's own folders go with their empty subfolders (screenshots),
# once no file is left in them.
foreach(own "${PREFIX}/share/orbilane" "${PREFIX}/libexec/orbilane" "${PREFIX}/share/doc/orbilane")
  file(GLOB_RECURSE left "${own}/*")
  if(NOT left AND IS_DIRECTORY "${own}")
    file(REMOVE_RECURSE "${own}")
  endif()
endforeach()
