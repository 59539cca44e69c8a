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
find_package(nlohmann_json CONFIG REQUIRED) # the print modes' --json (header-only)
find_package(Freetype REQUIRED)             # for the include folders
find_package(Fontconfig REQUIRED)
pkg_check_modules(STB REQUIRED stb)         # stb_image_write
# sd-bus for the panel's status item. The program only takes its headers and
# opens libsystemd when the item is made, so the command-line modes do not
# load it; the tests' stand-in panel links it.
pkg_check_modules(SYSTEMD REQUIRED IMPORTED_TARGET libsystemd)
# The Swiss Ephemeris (AGPL-3.0) for the precise calculation, linked from
# Debian's static archive like the font libraries; its ephemeris files come
# from swe-basic-data, in the folder swe.pc names.
pkg_check_modules(SWE REQUIRED swe)
pkg_get_variable(SWE_EPHE_DIR swe ephedir)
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
include(${CMAKE_CURRENT_LIST_DIR}/PatchedToml.cmake)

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
orbilane_static_archive(SWE_ARCHIVE swe)

add_library(orbilane_swe INTERFACE)
target_include_directories(orbilane_swe INTERFACE ${SWE_INCLUDE_DIRS})
target_compile_definitions(orbilane_swe INTERFACE ORBILANE_SWE_EPHE_DIR="${SWE_EPHE_DIR}")
target_link_libraries(orbilane_swe INTERFACE ${SWE_ARCHIVE} ${CMAKE_DL_LIBS} m)

# FreeType and fontconfig need each other's symbols; a rescanned link group
# lets the linker resolve them whatever order the targets arrive in.
add_library(orbilane_fonts INTERFACE)
target_include_directories(orbilane_fonts INTERFACE ${FREETYPE_INCLUDE_DIRS} ${Fontconfig_INCLUDE_DIRS})
if(ORBILANE_SHARED_SYSTEM_LIBRARIES)
  # The Debian package links the system's shared copies instead, so that a
  # security update of FreeType, libpng or zlib reaches the program (Debian
  # does not allow copies of them inside a package), at the price of a few
  # more libraries to map at every start.
  find_package(PNG REQUIRED)
  find_package(ZLIB REQUIRED)
  target_link_libraries(orbilane_fonts INTERFACE Fontconfig::Fontconfig Freetype::Freetype PNG::PNG
    ZLIB::ZLIB m)
else()
  target_link_libraries(orbilane_fonts INTERFACE
    "$<LINK_GROUP:RESCAN,${FONTCONFIG_ARCHIVE},${FREETYPE_ARCHIVE},${PNG_ARCHIVE},${ZLIB_ARCHIVE},${BROTLIDEC_ARCHIVE},${BROTLICOMMON_ARCHIVE},${EXPAT_ARCHIVE}>"
    m)
endif()

add_library(orbilane_stb INTERFACE)
target_include_directories(orbilane_stb INTERFACE ${STB_INCLUDE_DIRS})
target_link_libraries(orbilane_stb INTERFACE ${STB_ARCHIVE} m)

# The window: Dear ImGui, GLFW and OpenGL. Debian ships ImGui as one static
# archive holding the core, the FreeType font builder and the GLFW and OpenGL 3
# backends; it leaves stb_truetype and FreeType to be linked after it. EGL
# draws offscreen pictures without a display.
find_package(glfw3 3.3 REQUIRED)                         # glfw
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)      # OpenGL::GL, OpenGL::EGL
# Xlib, for the window properties GLFW has no call for (the ticker strip kept
# off the task bar).
find_package(X11 REQUIRED)                               # X11::X11
pkg_check_modules(IMGUI REQUIRED imgui)                  # only for its include folders
orbilane_static_archive(IMGUI_ARCHIVE imgui)

# An imported archive, not a plain path, so that CMake orders what it needs
# after it on every link line.
add_library(imgui STATIC IMPORTED)
set_target_properties(imgui PROPERTIES IMPORTED_LOCATION ${IMGUI_ARCHIVE})
target_include_directories(imgui SYSTEM INTERFACE ${IMGUI_INCLUDE_DIRS})
target_link_libraries(imgui INTERFACE orbilane_stb orbilane_fonts)

list(GET IMGUI_INCLUDE_DIRS 0 IMGUI_INCLUDE_DIR)
add_library(imgui_backends INTERFACE)   # imgui_impl_glfw and imgui_impl_opengl3, from the archive
target_include_directories(imgui_backends SYSTEM INTERFACE ${IMGUI_INCLUDE_DIR}/backends)
# The OpenGL 3 backend finds libGL.so.1 itself at run time (dlopen).
target_link_libraries(imgui_backends INTERFACE imgui glfw ${CMAKE_DL_LIBS})
