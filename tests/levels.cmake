# Every level is played through its real scene by the level checker, in Normal and True Gamer.
if(TARGET vornix)
  add_test(NAME levels.CheckEveryLevel COMMAND vornix levels check)
  set_tests_properties(levels.CheckEveryLevel PROPERTIES TIMEOUT 600
    ENVIRONMENT "VORNIX_ASSETS_DIR=${CMAKE_BINARY_DIR}/assets")
  # The curve in docs/content.md, measured again: a search per reaction step and level, about a
  # minute on two cores, so only in an optimised build.
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_FOUND AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_test(NAME levels.CurveInTheDocs
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/level-curve.py --check-docs -j 4
              --build ${CMAKE_BINARY_DIR})
    set_tests_properties(levels.CurveInTheDocs PROPERTIES TIMEOUT 900 PROCESSORS 4)
  endif()
endif()
