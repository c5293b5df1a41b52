# Compiler and linker options for the whole project.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# A static library compiles without waiting for the libraries that it links.
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# Relative paths let every checkout share one compiler cache.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

include_directories(${CMAKE_SOURCE_DIR})
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -gline-tables-only)
# The precompiled headers carry no time, so that the compiler cache can reuse them.
if(PELMIX_PRECOMPILE)
  add_compile_options(-Xclang -fno-pch-timestamp)
endif()
add_compile_definitions(_GLIBCXX_ASSERTIONS)
# Debian 12's std::stable_sort calls a function that the same library marks as deprecated.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(-fuse-ld=mold)

if(PELMIX_SANITIZER)
  add_compile_options(-O1 -fno-omit-frame-pointer -fsanitize=${PELMIX_SANITIZER} -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${PELMIX_SANITIZER})
else()
  add_compile_options(-O2)
endif()
