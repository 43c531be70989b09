# `cmake --install`: the game where Linux games live. The binary in bin/, its art and content in
# share/vornix/ (where the binary looks for them when they are not beside it), a desktop entry,
# icons in the hicolor theme and the AppStream metainfo.
#
# Included by the top CMakeLists.txt; does nothing in the browser build.
if(EMSCRIPTEN)
  return()
endif()
include(GNUInstallDirs)

set(VORNIX_APP_ID net.vornix.Vornix)
set(_vornix_icon_svg ${CMAKE_SOURCE_DIR}/web/icon.svg)
set(_vornix_icon_out ${CMAKE_BINARY_DIR}/icons)
set(_vornix_icon_pngs)
foreach(_size 16 24 32 48 64 128 256 512)
  set(_png ${_vornix_icon_out}/${_size}/${VORNIX_APP_ID}.png)
  add_custom_command(OUTPUT ${_png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_vornix_icon_out}/${_size}
    COMMAND ${VORNIX_RSVG_CONVERT} --width ${_size} --height ${_size} --output ${_png} ${_vornix_icon_svg}
    DEPENDS ${_vornix_icon_svg}
    VERBATIM)
  list(APPEND _vornix_icon_pngs ${_png})
  install(FILES ${_png}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
endforeach()
add_custom_target(vornix_icons ALL DEPENDS ${_vornix_icon_pngs})

configure_file(${CMAKE_SOURCE_DIR}/dist/linux/${VORNIX_APP_ID}.metainfo.xml
  ${CMAKE_BINARY_DIR}/${VORNIX_APP_ID}.metainfo.xml @ONLY)

install(TARGETS vornix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets ${CMAKE_BINARY_DIR}/content
  DESTINATION ${CMAKE_INSTALL_DATADIR}/vornix)
install(FILES ${_vornix_icon_svg} RENAME ${VORNIX_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/dist/linux/${VORNIX_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${VORNIX_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
