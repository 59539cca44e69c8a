# The settings reader compiles toml++ from its headers. Debian 12's 3.3.0 has
# undefined behaviour on some malformed and some valid inputs, so the build
# uses a patched copy of the installed headers (see the patch for what and
# why), unless the installed ones already carry the fix. Any other version is
# used as installed.
include(${CMAKE_CURRENT_LIST_DIR}/TomlPatch.cmake)
find_path(TOMLPP_INCLUDE_DIR toml++/toml.h REQUIRED)
set(toml_patch ${PROJECT_SOURCE_DIR}/cmake/patches/tomlplusplus-3.3.0.patch)
# A changed patch reconfigures, and so re-patches.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${toml_patch})

if(tomlplusplus_VERSION VERSION_EQUAL 3.3.0)
  orbilane_patched_toml_headers(${TOMLPP_INCLUDE_DIR} ${toml_patch}
    ${PROJECT_BINARY_DIR}/patched-toml toml_copy)
  if(toml_copy)
    target_include_directories(orbilane_toml BEFORE INTERFACE ${toml_copy})
  else()
    message(STATUS "toml++ 3.3.0: the installed headers already carry the fix, used as installed")
  endif()
else()
  message(STATUS "toml++ ${tomlplusplus_VERSION}: used as installed, without the 3.3.0 patch")
endif()
