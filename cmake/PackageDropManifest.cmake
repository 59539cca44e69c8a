# Run by CPack on the staged files before packing them: drops the
# `make uninstall` list, which dpkg's own list replaces.
file(GLOB_RECURSE manifests "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/orbilane/install_manifest.txt")
foreach(manifest IN LISTS manifests)
  file(REMOVE "${manifest}")
  get_filename_component(folder "${manifest}" DIRECTORY)
  file(GLOB left "${folder}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
