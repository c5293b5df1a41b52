# Every outside library; scripts/packages.txt names the Debian packages that bring them.

find_package(Threads REQUIRED)
find_package(benchmark REQUIRED)
find_package(Boost 1.81 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(simdjson REQUIRED)
find_package(spdlog REQUIRED)

# Each of these is linked as PkgConfig::NAME.
find_package(PkgConfig REQUIRED)
foreach(library bullet icu-uc libcurl libdeflate libenet libisal libjpeg libpq ogg opus sndfile speexdsp)
  pkg_check_modules(${library} REQUIRED QUIET IMPORTED_TARGET ${library})
endforeach()

# Navigation meshes: the package ships no CMake or pkg-config files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(library Recast Detour DetourCrowd)
  find_library(${library}_LIBRARY ${library} REQUIRED)
  add_library(Recast::${library} UNKNOWN IMPORTED)
  set_target_properties(Recast::${library} PROPERTIES IMPORTED_LOCATION ${${library}_LIBRARY}
                        INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endforeach()

if(PELMIX_QT)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Multimedia Network Qml Quick QuickControls2 Svg Test WebSockets)
  # The microphone: Qt's own capture asks the sound server for no latency of its own, and gets its sound in seconds.
  pkg_check_modules(libpulse REQUIRED QUIET IMPORTED_TARGET libpulse)
  # The beds read what a speaker played at its output's monitor.
  pkg_check_modules(libpulse-simple REQUIRED QUIET IMPORTED_TARGET libpulse-simple)
endif()
