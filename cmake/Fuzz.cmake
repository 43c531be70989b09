# The fuzzers (libFuzzer, clang only): cmake -DVORNIX_FUZZ=ON with clang++; .ci/fuzz builds and
# runs them. They compile the engine (headless) and the game themselves, with the sanitizers, into
# one library of their own.
if(VORNIX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VORNIX_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  file(GLOB_RECURSE VORNIX_FUZZED_ENGINE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/*.cpp)
  list(FILTER VORNIX_FUZZED_ENGINE EXCLUDE REGEX "/src/engine/backend/")
  file(GLOB VORNIX_FUZZED_BACKEND CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/engine/backend/headless/*.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/backend/native/*.cpp)
  file(GLOB_RECURSE VORNIX_FUZZED_GAME CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/world/*.cpp ${CMAKE_SOURCE_DIR}/src/traffic/*.cpp
    ${CMAKE_SOURCE_DIR}/src/profile/*.cpp ${CMAKE_SOURCE_DIR}/src/menus/*.cpp
    ${CMAKE_SOURCE_DIR}/src/audio/*.cpp ${CMAKE_SOURCE_DIR}/src/ads/*.cpp
    ${CMAKE_SOURCE_DIR}/src/editor/*.cpp ${CMAKE_SOURCE_DIR}/src/records/*.cpp
    ${CMAKE_SOURCE_DIR}/src/scenes/*.cpp ${CMAKE_SOURCE_DIR}/src/core/*.cpp
    ${CMAKE_SOURCE_DIR}/src/tools/*.cpp)
  set(VORNIX_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)

  add_library(vornix_fuzzed STATIC
    ${VORNIX_FUZZED_ENGINE} ${VORNIX_FUZZED_BACKEND} ${VORNIX_FUZZED_GAME})
  target_include_directories(vornix_fuzzed PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_include_directories(vornix_fuzzed SYSTEM PUBLIC /usr/include/stb)
  target_link_libraries(vornix_fuzzed PUBLIC nlohmann_json::nlohmann_json)
  target_compile_options(vornix_fuzzed PRIVATE ${VORNIX_WARNINGS}
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)

  # One target per input the game takes from outside.
  foreach(name Records RecordsEncode Prefs LevelContent InputScript)
    string(TOLOWER ${name} lower)
    set(target vornix_${lower}_fuzz)
    add_executable(${target} ${CMAKE_SOURCE_DIR}/fuzz/${name}Fuzz.cpp)
    target_link_libraries(${target} PRIVATE vornix_fuzzed)
    target_compile_options(${target} PRIVATE ${VORNIX_WARNINGS} ${VORNIX_FUZZ_FLAGS})
    target_link_options(${target} PRIVATE ${VORNIX_FUZZ_FLAGS})
    list(APPEND VORNIX_FUZZ_TARGETS ${target})
  endforeach()

  add_executable(vornix_fuzz_seeds ${CMAKE_SOURCE_DIR}/fuzz/FuzzSeeds.cpp
    ${CMAKE_SOURCE_DIR}/tests/records/PeerCases.cpp)
  target_link_libraries(vornix_fuzz_seeds PRIVATE vornix_fuzzed)
  target_compile_options(vornix_fuzz_seeds PRIVATE ${VORNIX_WARNINGS}
    -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(vornix_fuzz_seeds PRIVATE -fsanitize=address,undefined)
  add_custom_target(vornix_fuzzers DEPENDS ${VORNIX_FUZZ_TARGETS} vornix_fuzz_seeds)
endif()
