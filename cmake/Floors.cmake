# vornix_floor(NAME BELOW...): the library vornix_NAME from src/NAME, which may include its own
# headers and those of the folders BELOW (each of which must already be a floor), and the engine.
set(VORNIX_FLOOR_INCLUDES ${CMAKE_BINARY_DIR}/floor-include)
function(vornix_floor name)
  set(root ${VORNIX_FLOOR_INCLUDES}/${name})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${name} ${ARGN})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  add_library(vornix_${name} STATIC ${sources})
  target_include_directories(vornix_${name} PRIVATE ${root})
  target_compile_options(vornix_${name} PRIVATE ${VORNIX_WARNINGS})
  target_link_libraries(vornix_${name} PUBLIC vornix_engine)
  foreach(folder ${ARGN})
    target_link_libraries(vornix_${name} PUBLIC vornix_${folder})
  endforeach()
  # A "../" include would reach a folder the root leaves out: refuse it when the floor builds.
  set(stamp ${CMAKE_BINARY_DIR}/floor-checks/${name}.ok)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.h
    ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFLOOR=${name} -DSTAMP=${stamp} "-DFILES=${files}"
      -P ${CMAKE_SOURCE_DIR}/cmake/FloorCheck.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/FloorCheck.cmake VERBATIM)
  add_custom_target(vornix_${name}_check DEPENDS ${stamp})
  add_dependencies(vornix_${name} vornix_${name}_check)
  set(VORNIX_FLOOR_LIBRARIES ${VORNIX_FLOOR_LIBRARIES} vornix_${name} PARENT_SCOPE)
  set(VORNIX_FLOOR_ROOT_${name} ${root} PARENT_SCOPE)
endfunction()
