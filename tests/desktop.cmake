# The desktop window smoke test: the real SDL window on a virtual X display (tests/desktop/).
# Reported as skipped where xvfb-run or ImageMagick is not installed.
if(VORNIX_SDL AND TARGET vornix)
  add_test(NAME desktop.WindowSmoke
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/window-smoke.sh $<TARGET_FILE:vornix>
      ${CMAKE_BINARY_DIR}/desktop-smoke)
  # Leaks inside the system's GL and X libraries are not ours to fix; the unit tests check ours.
  set_tests_properties(desktop.WindowSmoke PROPERTIES
    TIMEOUT 120 SKIP_RETURN_CODE 77 RUN_SERIAL ON
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
