# The shooter's map: its folders stand in layers, from the engine up to the view and the developer's preview above it,
# and a folder links and includes only its own layer and those below it. The dedicated server links everything below
# the view, so what the client alone needs stays above what the server runs. A new folder takes its place here; one that has none fails configuring.
set(PELMIX_SHOOTER_LAYERS
    "engine net economy"
    "core accounts"
    "loadout"
    "runtime"
    "player"
    "weapons"
    "match"
    "modes"
    "bots"
    "vehicles"
    "assembly"
    "hud"
    "client_assembly"
    "lobby_panels master_qt"
    "view"
    "preview")

# Sets OUT to the layer of a shooter folder, counted from the bottom, or to -1 for a folder the map lacks.
function(_pelmix_shooter_layer folder out)
  set(layer 0)
  foreach(row IN LISTS PELMIX_SHOOTER_LAYERS)
    string(REPLACE " " ";" names "${row}")
    if(folder IN_LIST names)
      set(${out} ${layer} PARENT_SCOPE)
      return()
    endif()
    math(EXPR layer "${layer} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# Sets OUT to the shooter folder that holds PATH under ROOT, or to "" for a path outside the shooter.
function(_pelmix_shooter_folder root path out)
  cmake_path(IS_PREFIX root "${path}" NORMALIZE inside)
  set(${out} "" PARENT_SCOPE)
  if(inside)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${root}" OUTPUT_VARIABLE relative)
    string(REGEX MATCH "^[^/]+" folder "${relative}")
    set(${out} "${folder}" PARENT_SCOPE)
  endif()
endfunction()

# Appends to FAULTS (in the caller) each include of a test source under ROOT that takes another folder's tests: a
# test's fixtures are its own folder's, or the shared beds of testing/shooter.
function(_pelmix_shooter_test_include_faults root source)
  cmake_path(GET source PARENT_PATH own)
  file(STRINGS "${root}/${source}" includes REGEX "^#include \"shooter/.*/tests/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"shooter/(.*/tests)/.*" "\\1" reached "${line}")
    if(NOT reached STREQUAL own)
      list(APPEND faults "shooter/${source} includes a fixture of shooter/${reached}: share it from testing/shooter")
    endif()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

# Sets OUT to the faults of the shooter's sources under ROOT (its folder): an include that reaches up the map, a
# folder of sources that the map lacks, and a test that includes another folder's fixture. Tests may include any
# layer: their beds stand on several folders.
function(pelmix_shooter_include_faults root out)
  set(faults "")
  file(GLOB_RECURSE tests RELATIVE "${root}" "${root}/*/tests/*.h" "${root}/*/tests/*.cpp")
  foreach(source IN LISTS tests)
    _pelmix_shooter_test_include_faults("${root}" "${source}")
  endforeach()
  file(GLOB folders RELATIVE "${root}" "${root}/*")
  foreach(folder IN LISTS folders)
    if(NOT EXISTS "${root}/${folder}/CMakeLists.txt")
      continue()
    endif()
    _pelmix_shooter_layer(${folder} layer)
    if(layer LESS 0)
      list(APPEND faults "shooter/${folder} has no place in the shooter's map")
      continue()
    endif()
    file(GLOB_RECURSE sources RELATIVE "${root}" "${root}/${folder}/*.h" "${root}/${folder}/*.cpp")
    list(FILTER sources EXCLUDE REGEX "/tests/")
    foreach(source IN LISTS sources)
      file(STRINGS "${root}/${source}" includes REGEX "^#include \"shooter/[a-z_]+/")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"shooter/([a-z_]+)/.*" "\\1" reached "${line}")
        _pelmix_shooter_layer(${reached} reachedLayer)
        if(reachedLayer GREATER layer OR (reachedLayer EQUAL layer AND NOT reached STREQUAL folder))
          list(APPEND faults "shooter/${source} includes shooter/${reached}, which the map puts above or beside it")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

# Appends to FAULTS (in the caller) each source of the test program TARGET, made in DIRECTORY, that lies outside that
# folder's tests, and each folder of another's tests on its include path.
function(_pelmix_shooter_test_target_faults target directory)
  get_target_property(sources ${target} SOURCES)
  get_target_property(paths ${target} INCLUDE_DIRECTORIES)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${directory}" NORMALIZE OUTPUT_VARIABLE source)
    cmake_path(IS_PREFIX directory "${source}" NORMALIZE inside)
    if(NOT inside)
      list(APPEND faults "${target} compiles ${source}, outside its folder: share it from testing/shooter")
    endif()
  endforeach()
  foreach(path IN LISTS paths)
    if(path MATCHES "/shooter/.*/tests/?$" AND NOT path MATCHES "^${directory}/tests/?$")
      list(APPEND faults "${target} includes from ${path}, another folder's tests: share them from testing/shooter")
    endif()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

# Fails configuring where a shooter library links or includes up the map, or a test takes another folder's fixtures. Called once every folder is read.
function(pelmix_check_shooter_map)
  set(root "${PROJECT_SOURCE_DIR}/shooter")
  pelmix_shooter_include_faults("${root}" faults)
  file(GLOB_RECURSE lists "${root}/*/CMakeLists.txt")
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH directory)
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      if(target MATCHES "_tests$")
        _pelmix_shooter_test_target_faults(${target} "${directory}")
        continue()
      endif()
      _pelmix_shooter_folder("${root}" "${directory}" folder)
      _pelmix_shooter_layer(${folder} layer)
      get_target_property(direct ${target} LINK_LIBRARIES)
      get_target_property(passed ${target} INTERFACE_LINK_LIBRARIES)
      foreach(library IN LISTS direct passed)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
        if(NOT library OR NOT TARGET ${library})
          continue()
        endif()
        get_target_property(aliased ${library} ALIASED_TARGET)
        if(aliased)
          set(library ${aliased})
        endif()
        get_target_property(where ${library} SOURCE_DIR)
        _pelmix_shooter_folder("${root}" "${where}" reached)
        if(NOT reached OR reached STREQUAL folder)
          continue()
        endif()
        _pelmix_shooter_layer(${reached} reachedLayer)
        if(reachedLayer GREATER_EQUAL layer)
          list(APPEND faults "${target} (shooter/${folder}) links ${library} (shooter/${reached}), above or beside it")
        endif()
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES faults)
  if(faults)
    list(JOIN faults "\n  " shown)
    message(FATAL_ERROR "The shooter's map is broken:\n  ${shown}\nSee docs/shooter.md for its layers.")
  endif()
endfunction()
