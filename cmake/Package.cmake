# `cpack -G DEB` in a build tree: a Debian package of what `cmake --install` puts in place (the
# binary, share/vornix, desktop entry, icons, metainfo), with its library dependencies worked out
# by dpkg-shlibdeps from the binary itself.
#
# Included by the top CMakeLists.txt after Install.cmake; does nothing in the browser build.
if(EMSCRIPTEN)
  return()
endif()

set(CPACK_PACKAGE_NAME vornix)
set(CPACK_PACKAGE_VENDOR "The Vornix developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait-screen 2D traffic racing game")
set(CPACK_PACKAGE_DESCRIPTION
  "Your car drives up a scrolling road of two to four lanes: switch lanes to dodge the traffic,\
 outrun the police and collect pickups. Thirty levels in four game modes, a garage, achievements,\
 a daily reward calendar and a level editor.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Vornix developers <games@vornix.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://vornix.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Web links open through xdg-open where it is installed.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xdg-utils)
include(CPack)
