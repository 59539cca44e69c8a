# Layering: a library sees the headers of its own folder and of the libraries
# it names in DEPENDS, and nothing else. Headers are included as
# "<folder>/<file>.h"; each library publishes a staging folder of its own in
# the build tree that holds a single link, <folder> -> src/<folder>, so an
# include of a folder the library does not depend on fails to build.
function(orbilane_publish_headers target folder)
  set(stage ${PROJECT_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${stage})
  if(NOT EXISTS ${stage}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${stage}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${stage})
  else()
    target_include_directories(${target} PUBLIC ${stage})
  endif()
endfunction()

# orbilane_library(<name> [DIR sources-dir] [DEPENDS targets...])
# One static library per source folder, built from every .cpp file in it, so a
# new file joins its library without touching CMake. The header folder is the
# folder of the calling CMakeLists.txt.
function(orbilane_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPENDS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(target orbilane_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    # A folder's files compiled as one share the parsing of the headers they
    # all include and the code of the templates they all use, which halves
    # the program's build time.
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${ORBILANE_UNITY_BUILD}
      UNITY_BUILD_BATCH_SIZE 0)
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
  endif()
  orbilane_publish_headers(${target} ${folder})
endfunction()

# orbilane_forbid_include(<name> <header prefix> <reason>)
# The build of library <name> fails while a file of its folder includes a
# header under <header prefix>: for system headers, which every target can
# reach, the layering above cannot keep them out. Checked whenever a file of
# the folder changes.
function(orbilane_forbid_include name prefix reason)
  set(target orbilane_${name})
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/*.inc)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_CURRENT_SOURCE_DIR} -DPREFIX=${prefix}
            -DREASON=${reason} -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/ForbidInclude.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/ForbidInclude.cmake
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  add_custom_target(${target}_include_check DEPENDS ${stamp})
  add_dependencies(${target} ${target}_include_check)
endfunction()

# Test code is compiled without optimisation or debug information unless the
# whole build is a debug build: that halves its compile time, and the tests
# run as fast, since the code under test keeps the build's own flags.
function(orbilane_unoptimised_test_code target)
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0 -g0>)
endfunction()

# The definitions and options every test file is compiled with; the shared
# precompiled header below is built with the same ones, so that GCC accepts
# it.
function(orbilane_test_definitions target)
  target_compile_definitions(${target} PRIVATE
    ORBILANE_BINARY="$<TARGET_FILE:orbilane>"
    ORBILANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  orbilane_unoptimised_test_code(${target})
endfunction()

# ccache caches a compile that uses a precompiled header only when told that
# the header's macros and __TIME__ may be trusted, which holds for ours.
function(orbilane_cache_with_precompiled_header target)
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(launcher MATCHES "ccache")
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "env;CCACHE_SLOPPINESS=pch_defines,time_macros;${launcher}")
  endif()
endfunction()

# GoogleTest's headers, and the standard headers most tests use, take a few
# seconds to parse in every test file, so they are precompiled once and every
# test executable reuses that header.
function(orbilane_test_precompiled_header)
  add_library(orbilane_test_pch OBJECT ${PROJECT_SOURCE_DIR}/tests/support/precompiled.cpp)
  target_link_libraries(orbilane_test_pch PRIVATE GTest::gtest GTest::gmock)
  orbilane_test_definitions(orbilane_test_pch)
  target_precompile_headers(orbilane_test_pch PRIVATE <gmock/gmock.h> <gtest/gtest.h>
    <chrono> <filesystem> <fstream> <functional> <map> <optional> <sstream> <thread> <variant>)
  orbilane_cache_with_precompiled_header(orbilane_test_pch)
endfunction()

# A test executable compiled like every other: the test definitions and
# options, and the shared precompiled header.
function(orbilane_test_compilation target)
  orbilane_test_definitions(${target})
  target_precompile_headers(${target} REUSE_FROM orbilane_test_pch)
  orbilane_cache_with_precompiled_header(${target})
endfunction()

# orbilane_test(<area> [RUNS_PROGRAM] DEPENDS targets...)
# One GoogleTest executable per tests/ folder, from every .cpp file in it. A
# test sees the libraries it names and the shared helpers under tests/.
# RUNS_PROGRAM: its tests start the built program, so building the tests
# builds the program first; the others build without waiting for it.
function(orbilane_test area)
  cmake_parse_arguments(ARG "RUNS_PROGRAM" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${area})
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} GTest::gtest_main GTest::gmock)
  orbilane_test_compilation(${target})
  # A folder's test files compiled as one share GoogleTest's template code.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${ORBILANE_UNITY_BUILD}
    UNITY_BUILD_BATCH_SIZE 0)
  if(ARG_RUNS_PROGRAM)
    add_dependencies(${target} orbilane)
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST)
endfunction()

# orbilane_embed(<target> <symbol> <file>)
# Carries the bytes of <file> in <target> as orbilane::embedded::<symbol>
# (const std::uint8_t[]) and <symbol>_size (const std::size_t), regenerated
# whenever the file changes.
function(orbilane_embed target symbol input)
  set(output ${PROJECT_BINARY_DIR}/generated/embedded/${symbol}.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    COMMENT "Embedding ${input}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()

# orbilane_lean_start(<executable>)
# Fewer shared libraries to map at every start: our own copy of the C++
# runtime (the sanitizers want the shared one, so their builds keep it), and
# no library named on the link line that nothing in the program calls.
function(orbilane_lean_start target)
  target_link_options(${target} PRIVATE -Wl,--as-needed)
  if(NOT ORBILANE_SANITIZE AND NOT ORBILANE_FUZZ)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
