# cmake -DPREFIX=<prefix> -P Uninstall.cmake: removes every file that
# `cmake --install` listed in <prefix>/share/orbilane/install_manifest.txt,
# the list included, the program's own folder there once empty, and the
# user's autostart entry when it starts the program being removed.
if(NOT PREFIX)
  message(FATAL_ERROR "PREFIX is not set")
endif()
set(list_file "${PREFIX}/share/orbilane/install_manifest.txt")
if(NOT EXISTS "${list_file}")
  message(STATUS "Nothing installed in ${PREFIX} (no ${list_file})")
  return()
endif()
# "Launch at Login" writes <XDG config home>/autostart/orbilane.desktop whose
# Exec names the installed program; once that program is gone the entry
# would start nothing at every login. An entry naming another copy (another
# prefix, a build folder) stays. The Exec value is built as the program
# writes it: quoted when the path holds a reserved character, with
# backslash escapes inside the quotes, "%" doubled, then escaped once more
# as a key-file value.
function(autostart_exec_value program out)
  set(word "${program}")
  if(word MATCHES "[ \t\n\"'\\><~|&;$*?#()`]")
    string(REPLACE "\\" "\\\\" word "${word}")
    string(REPLACE "\"" "\\\"" word "${word}")
    string(REPLACE "`" "\\`" word "${word}")
    string(REPLACE "$" "\\$" word "${word}")
    set(word "\"${word}\"")
  endif()
  string(REPLACE "%" "%%" word "${word}")
  string(REPLACE "\\" "\\\\" word "${word}")
  set(${out} "${word}" PARENT_SCOPE)
endfunction()

function(remove_autostart_entry program)
  if(DEFINED ENV{XDG_CONFIG_HOME} AND IS_ABSOLUTE "$ENV{XDG_CONFIG_HOME}")
    set(config_home "$ENV{XDG_CONFIG_HOME}")
  elseif(DEFINED ENV{HOME} AND NOT "$ENV{HOME}" STREQUAL "")
    set(config_home "$ENV{HOME}/.config")
  else()
    return()
  endif()
  set(entry "${config_home}/autostart/orbilane.desktop")
  if(NOT EXISTS "${entry}")
    return()
  endif()
  autostart_exec_value("${program}" exec)
  file(READ "${entry}" text)
  string(FIND "\n${text}" "\nExec=${exec}\n" at)
  if(at EQUAL -1)
    message(STATUS "Keeping ${entry}: it starts another copy of the program")
    return()
  endif()
  message(STATUS "Removing ${entry}")
  file(REMOVE "${entry}")
endfunction()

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
remove_autostart_entry("${PREFIX}/bin/orbilane")
