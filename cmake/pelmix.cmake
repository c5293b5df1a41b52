# The few functions that keep each folder's CMakeLists.txt short.

# Adds every folder that has a CMakeLists.txt, at any depth below the given ones.
function(pelmix_add_folders)
  list(TRANSFORM ARGN APPEND /CMakeLists.txt OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${patterns})
  foreach(list ${lists})
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory(${folder})
  endforeach()
endfunction()

# Leaves the rest of this folder's list out of builds without Qt.
macro(pelmix_needs_qt)
  if(NOT PELMIX_QT)
    return()
  endif()
endmacro()

# pelmix_library(NAME [FOLDERS sub...] [SOURCES file...] [PUBLIC library...] [PRIVATE library...])
# A static library of the sources in this folder and in the named subfolders; with SOURCES, of just those files.
function(pelmix_library name)
  cmake_parse_arguments(arg "" "" "FOLDERS;SOURCES;PUBLIC;PRIVATE" ${ARGN})
  list(TRANSFORM arg_FOLDERS APPEND /*.cpp)
  set(sources ${arg_SOURCES})
  if(NOT sources)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp ${arg_FOLDERS})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${arg_PUBLIC})
  endif()
endfunction()

# pelmix_tests(NAME [SHARDS count] [LIBRARIES library...] [PROGRAMS program...])
# The program NAME_tests from tests/*.cpp, linked with the library NAME if there is one by now.
# SHARDS splits a long run over several processes; PROGRAMS are those that the tests start.
function(pelmix_tests name)
  cmake_parse_arguments(arg "" "SHARDS" "LIBRARIES;PROGRAMS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE $<TARGET_NAME_IF_EXISTS:${name}> ${arg_LIBRARIES}
                        GTest::gmock testing_main)
  # Optimising test bodies costs more time than it saves.
  target_compile_options(${name}_tests PRIVATE -O0)
  if(arg_PROGRAMS)
    add_dependencies(${name}_tests ${arg_PROGRAMS})
  endif()

  if(NOT arg_SHARDS)
    add_test(NAME ${name} COMMAND ${name}_tests --gtest_brief=1)
    return()
  endif()
  foreach(shard RANGE 1 ${arg_SHARDS})
    math(EXPR index "${shard} - 1")
    add_test(NAME ${name}.${shard} COMMAND ${name}_tests --gtest_brief=1)
    set_tests_properties(${name}.${shard} PROPERTIES
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# pelmix_fuzzer(NAME FILE [LIBRARIES library...] [ARGUMENTS argument...])
# A libFuzzer program in the asan preset, which the tests run briefly.
function(pelmix_fuzzer name file)
  cmake_parse_arguments(arg "" "" "LIBRARIES;ARGUMENTS" ${ARGN})
  if(NOT PELMIX_SANITIZER MATCHES address)
    return()
  endif()
  add_executable(${name} ${file})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  add_test(NAME ${name} COMMAND ${name} -max_total_time=10 -verbosity=0 ${arg_ARGUMENTS})
endfunction()

# Lets the fuzzers see which branches of this library an input reaches.
function(pelmix_fuzz_coverage name)
  if(PELMIX_SANITIZER MATCHES address)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# pelmix_forbid_qt(TARGET): fails configuring when the target links Qt, itself or through anything it links. For what
# the dedicated server runs, which must never carry Qt or the licences of its 3D modules.
function(pelmix_forbid_qt target)
  # A deferred call reads its arguments' variables when it runs, so the name is put in now.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _pelmix_check_no_qt [[${target}]])")
endfunction()

function(_pelmix_check_no_qt target)
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item IN_LIST seen OR item MATCHES "^\\$<")
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "^Qt[0-9]*::")
      message(FATAL_ERROR "${target} must not link Qt, but it reaches ${item}")
    endif()
    if(TARGET ${item})
      get_target_property(direct ${item} LINK_LIBRARIES)
      get_target_property(passed ${item} INTERFACE_LINK_LIBRARIES)
      foreach(library IN LISTS direct passed)
        if(library)
          list(APPEND pending ${library})
        endif()
      endforeach()
    endif()
  endwhile()
endfunction()
