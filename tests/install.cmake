# `cmake --install` into a scratch prefix, then the game started from its desktop entry's command
# (tests/install/). Reported as skipped where the AppStream or desktop-entry validators are missing.
if(VORNIX_SDL AND TARGET vornix)
  add_test(NAME install.StartsFromDesktopEntry
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/install-test.sh ${CMAKE_BINARY_DIR}
      ${CMAKE_BINARY_DIR}/install-test)
  set_tests_properties(install.StartsFromDesktopEntry PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
