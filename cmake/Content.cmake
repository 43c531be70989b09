# The authored content is copied beside the executable at build time.
file(GLOB_RECURSE VORNIX_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.json
  ${CMAKE_SOURCE_DIR}/content/po/*.po ${CMAKE_SOURCE_DIR}/content/po/LINGUAS)
set(_vornix_content_out)
foreach(f ${VORNIX_CONTENT_FILES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/content ${f})
  set(out ${CMAKE_BINARY_DIR}/content/${rel})
  add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${out}
                     DEPENDS ${f} VERBATIM)
  list(APPEND _vornix_content_out ${out})
endforeach()
add_custom_target(vornix_content ALL DEPENDS ${_vornix_content_out})
add_dependencies(vornix vornix_content)
foreach(_target vornix_tests vornix_bench)
  if(TARGET ${_target})
    add_dependencies(${_target} vornix_content)
  endif()
endforeach()
