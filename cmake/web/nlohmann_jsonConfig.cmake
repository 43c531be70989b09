# nlohmann/json for the browser build. The Debian package's own config would put the whole host
# /usr/include on the compiler's path, where the host C library shadows emscripten's; this one
# exposes only the json headers, through a link in the build tree.
set(_vornix_json_include ${CMAKE_BINARY_DIR}/web-include)
if(NOT EXISTS /usr/include/nlohmann/json.hpp)
  set(nlohmann_json_FOUND FALSE)
  set(nlohmann_json_NOT_FOUND_MESSAGE "nlohmann/json.hpp not found: apt-get install nlohmann-json3-dev")
  return()
endif()
file(MAKE_DIRECTORY ${_vornix_json_include})
if(NOT EXISTS ${_vornix_json_include}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${_vornix_json_include}/nlohmann SYMBOLIC)
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${_vornix_json_include})
endif()
