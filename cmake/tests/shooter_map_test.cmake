# The shooter's map over a small tree of folders: what it lets pass, and each kind of fault it stops.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../shooter_map.cmake)

set(root "${WORK}/shooter")

function(plant path text)
  file(WRITE "${root}/${path}" "${text}")
endfunction()

function(expect_faults what)
  pelmix_shooter_include_faults("${root}" faults)
  list(LENGTH faults count)
  list(LENGTH ARGN wanted)
  if(NOT count EQUAL wanted)
    message(FATAL_ERROR "${what}: ${wanted} faults wanted, found: ${faults}")
  endif()
  foreach(pattern IN LISTS ARGN)
    if(NOT faults MATCHES "${pattern}")
      message(FATAL_ERROR "${what}: no fault matches '${pattern}' in: ${faults}")
    endif()
  endforeach()
endfunction()

file(REMOVE_RECURSE "${root}")
foreach(folder engine core bots modes hud)
  plant(${folder}/CMakeLists.txt "")
endforeach()
# Down the map, inside one folder, and a test's fixture from above.
plant(core/a.cpp "#include \"shooter/core/a.h\"\n#include \"shooter/engine/world.h\"\n")
plant(hud/b.h "#pragma once\n#include \"shooter/core/a.h\"\n")
plant(core/tests/a_test.cpp "#include \"shooter/hud/b.h\"\n#include \"shooter/core/tests/bed.h\"\n")
plant(bots/c.cpp "#include \"shooter/modes/d.h\"\n")
expect_faults("a sound tree")

plant(core/a.cpp "#include \"shooter/engine/world.h\"\n#include \"shooter/hud/b.h\"\n")
expect_faults("an upward include" "core/a.cpp includes shooter/hud")

plant(core/a.cpp "#include \"shooter/engine/world.h\"\n")
plant(modes/d.h "#include \"shooter/bots/c.h\"\n")
expect_faults("a circle between neighbours" "modes/d.h includes shooter/bots")

file(REMOVE "${root}/modes/d.h")
plant(core/tests/b_test.cpp "#include \"shooter/hud/tests/hud_bed.h\"\n")
expect_faults("another folder's fixture" "core/tests/b_test.cpp includes a fixture of shooter/hud/tests")

file(REMOVE "${root}/core/tests/b_test.cpp")
plant(sights/CMakeLists.txt "")
expect_faults("a folder off the map" "shooter/sights has no place")
