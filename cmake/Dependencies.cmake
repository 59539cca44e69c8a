# Every dependency is a Debian package; scripts/install-deps.sh installs them.
#
# The command-line modes live for a few milliseconds, and most of that used to
# be the dynamic loader mapping shared libraries. So fmt, spdlog and toml++ are
# compiled in from their headers, FreeType, fontconfig and their helpers come
# from Debian's static archives, and the program carries its own copy of the
# C++ runtime. libc stays shared, so faketime can still pin the clock.
#
# Compiling a library in from its headers is slow, so each is compiled once:
# fmt's implementation in deps/fmt_compiled.cpp, spdlog only in the log file's
# implementation, toml++ only in the settings file's.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(date CONFIG REQUIRED)          # date::date (calendar arithmetic, header-only)
find_package(tomlplusplus CONFIG REQUIRED)  # headers only, see orbilane_toml
find_package(fmt CONFIG REQUIRED)           # headers only, see orbilane_fmt
find_package(spdlog CONFIG REQUIRED)        # headers only, see orbilane_spdlog
find_package(Freetype REQUIRED)             # for the include folders
find_package(Fontconfig REQUIRED)
pkg_check_modules(STB REQUIRED stb)         # stb_image_write
find_package(GTest REQUIRED)                # GTest::gtest_main, GTest::gmock
if(ORBILANE_BENCHMARKS)
  find_package(benchmark CONFIG REQUIRED)   # benchmark::benchmark_main
endif()
include(GoogleTest)

# fmt's headers sit in /usr/include; only the compiled part is ours to build.
add_library(orbilane_fmt STATIC ${PROJECT_SOURCE_DIR}/deps/fmt_compiled.cpp)

add_library(orbilane_spdlog INTERFACE)
target_compile_definitions(orbilane_spdlog INTERFACE SPDLOG_FMT_EXTERNAL)
target_link_libraries(orbilane_spdlog INTERFACE orbilane_fmt Threads::Threads)

add_library(orbilane_toml INTERFACE)
target_compile_definitions(orbilane_toml INTERFACE TOML_HEADER_ONLY=1)

# find_library with the archive's full name picks libX.a over libX.so.
function(orbilane_static_archive var name)
  find_library(${var} NAMES lib${name}.a REQUIRED)
endfunction()
orbilane_static_archive(FONTCONFIG_ARCHIVE fontconfig)
orbilane_static_archive(FREETYPE_ARCHIVE freetype)
orbilane_static_archive(PNG_ARCHIVE png16)
orbilane_static_archive(ZLIB_ARCHIVE z)
orbilane_static_archive(BROTLIDEC_ARCHIVE brotlidec)
orbilane_static_archive(BROTLICOMMON_ARCHIVE brotlicommon)
orbilane_static_archive(EXPAT_ARCHIVE expat)
orbilane_static_archive(STB_ARCHIVE stb)

# FreeType and fontconfig need each other's symbols; a rescanned link group
# lets the linker resolve them whatever order the targets arrive in.
add_library(orbilane_fonts INTERFACE)
target_include_directories(orbilane_fonts INTERFACE ${FREETYPE_INCLUDE_DIRS} ${Fontconfig_INCLUDE_DIRS})
target_link_libraries(orbilane_fonts INTERFACE
  "$<LINK_GROUP:RESCAN,${FONTCONFIG_ARCHIVE},${FREETYPE_ARCHIVE},${PNG_ARCHIVE},${ZLIB_ARCHIVE},${BROTLIDEC_ARCHIVE},${BROTLICOMMON_ARCHIVE},${EXPAT_ARCHIVE}>"
  m)

add_library(orbilane_stb INTERFACE)
target_include_directories(orbilane_stb INTERFACE ${STB_INCLUDE_DIRS})
target_link_libraries(orbilane_stb INTERFACE ${STB_ARCHIVE} m)
