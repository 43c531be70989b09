# Every level is played through its real scene by the level checker, in Normal and True Gamer.
if(TARGET vornix)
  add_test(NAME levels.CheckEveryLevel COMMAND vornix levels check)
  set_tests_properties(levels.CheckEveryLevel PROPERTIES TIMEOUT 600
    ENVIRONMENT "VORNIX_ASSETS_DIR=${CMAKE_BINARY_DIR}/assets")
endif()
