# Every dependency is a Debian package; scripts/install-deps.sh installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(date CONFIG REQUIRED)          # date::date-tz over /usr/share/zoneinfo
find_package(tomlplusplus CONFIG REQUIRED)  # tomlplusplus::tomlplusplus
find_package(fmt CONFIG REQUIRED)           # fmt::fmt
find_package(spdlog CONFIG REQUIRED)        # spdlog::spdlog
find_package(Freetype REQUIRED)             # Freetype::Freetype
find_package(Fontconfig REQUIRED)           # Fontconfig::Fontconfig
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)  # PkgConfig::STB (stb_image_write, libstb.so)
find_package(GTest REQUIRED)                # GTest::gtest_main, GTest::gmock
if(ORBILANE_BENCHMARKS)
  find_package(benchmark CONFIG REQUIRED)   # benchmark::benchmark_main
endif()
include(GoogleTest)
