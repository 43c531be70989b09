# The engine cannot include a game header: a file of the engine that tries does not compile, one
# that includes only engine headers does (so the first failure is the seam, not the setup).
set(VORNIX_SEAM_PROBES ${CMAKE_BINARY_DIR}/seam-probes)
file(WRITE ${VORNIX_SEAM_PROBES}/EngineOnly.cpp "#include \"engine/Engine.h\"\n")
file(WRITE ${VORNIX_SEAM_PROBES}/GameHeader.cpp
  "#include \"engine/Engine.h\"\n#include \"world/World.h\"\n")
foreach(probe EngineOnly GameHeader)
  add_test(NAME engine.Seam${probe}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${VORNIX_ENGINE_INCLUDE}
      -isystem /usr/include/stb ${VORNIX_SEAM_PROBES}/${probe}.cpp)
endforeach()
set_tests_properties(engine.SeamGameHeader PROPERTIES
  PASS_REGULAR_EXPRESSION "world/World.h.*(No such file or directory|file not found)")

# The same for every floor of the game: a file of the floor that includes a header of the floor
# above it does not compile; one that includes its own and the lower floors' headers does.
set(_floor_order records core audio world traffic editor scenes tools)
set(_floor_own_records records/Reader.h)
set(_floor_own_core core/SaveSystem.h)
set(_floor_own_audio audio/AudioManager.h)
set(_floor_own_world world/World.h)
set(_floor_own_traffic traffic/EnemyCar.h)
set(_floor_own_editor editor/LevelEditor.h)
set(_floor_own_scenes scenes/Scenes.h)
set(_floor_own_tools tools/LevelsCommand.h)
list(LENGTH _floor_order _floor_count)
math(EXPR _last "${_floor_count} - 2")
foreach(i RANGE 0 ${_last})
  math(EXPR j "${i} + 1")
  list(GET _floor_order ${i} floor)
  list(GET _floor_order ${j} above)
  set(own ${_floor_own_${floor}})
  set(up ${_floor_own_${above}})
  file(WRITE ${VORNIX_SEAM_PROBES}/${floor}Own.cpp "#include \"${own}\"\n")
  file(WRITE ${VORNIX_SEAM_PROBES}/${floor}Up.cpp "#include \"${own}\"\n#include \"${up}\"\n")
  foreach(probe Own Up)
    add_test(NAME floors.${floor}${probe}
      COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${VORNIX_FLOOR_ROOT_${floor}}
        -I${VORNIX_ENGINE_INCLUDE} -isystem /usr/include/stb ${VORNIX_SEAM_PROBES}/${floor}${probe}.cpp)
  endforeach()
  set_tests_properties(floors.${floor}Up PROPERTIES
    PASS_REGULAR_EXPRESSION "${up}.*(No such file or directory|file not found)")
endforeach()
# Side by side floors do not see each other either: the menus cannot reach the level run.
file(WRITE ${VORNIX_SEAM_PROBES}/menusSideways.cpp "#include \"menus/MainMenu.h\"\n#include \"world/World.h\"\n")
add_test(NAME floors.menusSideways
  COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${VORNIX_FLOOR_ROOT_menus}
    -I${VORNIX_ENGINE_INCLUDE} -isystem /usr/include/stb ${VORNIX_SEAM_PROBES}/menusSideways.cpp)
set_tests_properties(floors.menusSideways PROPERTIES
  PASS_REGULAR_EXPRESSION "world/World.h.*(No such file or directory|file not found)")
