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
