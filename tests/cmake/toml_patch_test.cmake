# cmake -DSOURCE_DIR=<repository> -DINSTALLED=<include dir> -DWORK=<scratch dir>
#   -P toml_patch_test.cmake
# The toml++ patch step on the installed headers, which lack the fix, and on
# a copy that carries it already (a distribution update): the first gets a
# patched copy, the second is used as installed; neither stops the configure,
# and asking again gives the same answer.
include(${SOURCE_DIR}/cmake/TomlPatch.cmake)
set(patch ${SOURCE_DIR}/cmake/patches/tomlplusplus-3.3.0.patch)
file(REMOVE_RECURSE ${WORK})

function(expect_headers installed copy expected_dir)
  foreach(round first again)
    orbilane_patched_toml_headers(${installed} ${patch} ${copy} include_dir)
    if(NOT include_dir STREQUAL expected_dir)
      message(FATAL_ERROR "${installed} (${round}): headers at '${include_dir}', "
                          "expected '${expected_dir}'")
    endif()
  endforeach()
endfunction()

# Without the fix: a patched copy, and the installed headers untouched.
expect_headers(${INSTALLED} ${WORK}/from-installed ${WORK}/from-installed)
file(STRINGS ${WORK}/from-installed/toml++/impl/parser.inl fixed REGEX "define expect_input")
if(NOT fixed)
  message(FATAL_ERROR "the copy of ${INSTALLED} was not patched")
endif()
file(STRINGS ${INSTALLED}/toml++/impl/parser.inl touched REGEX "define expect_input")
if(touched)
  message(FATAL_ERROR "${INSTALLED} carries the fix: this test needs the unpatched 3.3.0")
endif()

# With the fix already there: used as installed.
file(MAKE_DIRECTORY ${WORK}/fixed)
file(COPY ${WORK}/from-installed/toml++ DESTINATION ${WORK}/fixed)
expect_headers(${WORK}/fixed ${WORK}/from-fixed "")
message(STATUS "both ways through the toml++ patch step work")
