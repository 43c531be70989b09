# The record-file fuzzer (libFuzzer, clang only): cmake -DVORNIX_FUZZ=ON with clang++; .ci/fuzz
# builds and runs it. It compiles the record code it needs itself, with the sanitizers, and does
# not depend on the rest of the game building.
if(VORNIX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VORNIX_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  file(GLOB VORNIX_RECORDS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/records/*.cpp)
  set(VORNIX_RECORD_USERS
    ${CMAKE_SOURCE_DIR}/src/world/SettingsSystem.cpp
    ${CMAKE_SOURCE_DIR}/src/world/GameModes.cpp
    ${CMAKE_SOURCE_DIR}/src/profile/ProfileData.cpp
    ${CMAKE_SOURCE_DIR}/src/profile/SaveSystem.cpp
    ${CMAKE_SOURCE_DIR}/src/editor/LevelData.cpp
    ${CMAKE_SOURCE_DIR}/src/editor/EditorSaveSystem.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/Files.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/Log.cpp)
  set(VORNIX_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)

  add_library(vornix_records_fuzzed STATIC ${VORNIX_RECORDS_SOURCES} ${VORNIX_RECORD_USERS})
  target_include_directories(vornix_records_fuzzed PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(vornix_records_fuzzed PUBLIC nlohmann_json::nlohmann_json)
  target_compile_options(vornix_records_fuzzed PRIVATE ${VORNIX_WARNINGS}
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)

  add_executable(vornix_records_fuzz ${CMAKE_SOURCE_DIR}/fuzz/RecordsFuzz.cpp)
  target_link_libraries(vornix_records_fuzz PRIVATE vornix_records_fuzzed)
  target_compile_options(vornix_records_fuzz PRIVATE ${VORNIX_WARNINGS} ${VORNIX_FUZZ_FLAGS})
  target_link_options(vornix_records_fuzz PRIVATE ${VORNIX_FUZZ_FLAGS})

  add_executable(vornix_records_seeds ${CMAKE_SOURCE_DIR}/fuzz/RecordsSeeds.cpp
    ${CMAKE_SOURCE_DIR}/tests/records/PeerCases.cpp)
  target_link_libraries(vornix_records_seeds PRIVATE vornix_records_fuzzed)
  target_compile_options(vornix_records_seeds PRIVATE ${VORNIX_WARNINGS}
    -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(vornix_records_seeds PRIVATE -fsanitize=address,undefined)
endif()
