# The settings reader compiles toml++ from its headers. Debian 12's 3.3.0 has
# undefined behaviour on some malformed and some valid inputs, so the build
# uses a patched copy of the installed headers (see the patch for what and
# why). Any other version is used as installed.
find_path(TOMLPP_INCLUDE_DIR toml++/toml.h REQUIRED)
set(toml_patch ${PROJECT_SOURCE_DIR}/cmake/patches/tomlplusplus-3.3.0.patch)
set(toml_copy ${PROJECT_BINARY_DIR}/patched-toml)
# A changed patch reconfigures, and so re-patches.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${toml_patch})

if(tomlplusplus_VERSION VERSION_EQUAL 3.3.0)
  file(SHA256 ${toml_patch} patch_hash)
  # Copied and patched once per patch content, so the headers' times (and
  # with them every file that includes them) stay put across reconfigures.
  if(NOT EXISTS ${toml_copy}/${patch_hash}.stamp)
    find_program(PATCH_PROGRAM patch REQUIRED)
    file(REMOVE_RECURSE ${toml_copy})
    file(COPY ${TOMLPP_INCLUDE_DIR}/toml++ DESTINATION ${toml_copy})
    execute_process(COMMAND ${PATCH_PROGRAM} -p1 --forward --silent -i ${toml_patch}
                    WORKING_DIRECTORY ${toml_copy} RESULT_VARIABLE patch_result)
    if(NOT patch_result EQUAL 0)
      message(FATAL_ERROR "Could not apply ${toml_patch} to ${TOMLPP_INCLUDE_DIR}/toml++")
    endif()
    file(TOUCH ${toml_copy}/${patch_hash}.stamp)
  endif()
  target_include_directories(orbilane_toml BEFORE INTERFACE ${toml_copy})
else()
  message(STATUS "toml++ ${tomlplusplus_VERSION}: used as installed, without the 3.3.0 patch")
endif()
