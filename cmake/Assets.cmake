# Game art and fonts: rasterizes assets/sprites/*.svg at build time and copies the two fonts.
#
# Included by the top CMakeLists.txt. The same file also runs as a script at build time
# (cmake -P) to write the built sprite manifest, because that needs the PNG sizes.

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode: VORNIX_SPRITE_SOURCE (source manifest), VORNIX_SPRITE_DIR (built PNGs),
  # VORNIX_SPRITE_MANIFEST (output). Reads each PNG's IHDR for its pixel size.
  file(READ "${VORNIX_SPRITE_SOURCE}" source)
  string(JSON sprites GET "${source}" sprites)
  string(JSON count LENGTH "${sprites}")
  set(out "{\n  \"sprites\": {\n")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name MEMBER "${sprites}" ${i})
    string(JSON entry GET "${sprites}" "${name}")
    string(JSON ppu GET "${entry}" pixelsPerUnit)
    string(JSON pivot ERROR_VARIABLE no_pivot GET "${entry}" pivot)
    if(no_pivot)
      set(pivot "[0.5, 0.5]")
    else()
      string(JSON px GET "${pivot}" 0)
      string(JSON py GET "${pivot}" 1)
      set(pivot "[${px}, ${py}]")
    endif()
    string(JSON border ERROR_VARIABLE no_border GET "${entry}" border)
    if(no_border)
      set(border "[0, 0, 0, 0]")
    else()
      string(JSON bl GET "${border}" 0)
      string(JSON bb GET "${border}" 1)
      string(JSON br GET "${border}" 2)
      string(JSON bt GET "${border}" 3)
      set(border "[${bl}, ${bb}, ${br}, ${bt}]")
    endif()
    set(png "${VORNIX_SPRITE_DIR}/${name}.png")
    file(READ "${png}" header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 w_hex)
    string(SUBSTRING "${header}" 8 8 h_hex)
    math(EXPR w "0x${w_hex}")
    math(EXPR h "0x${h_hex}")
    set(sep ",")
    if(i EQUAL last)
      set(sep "")
    endif()
    string(APPEND out "    \"${name}\": {\"file\": \"${name}.png\", \"width\": ${w}, \"height\": ${h}, "
      "\"pixelsPerUnit\": ${ppu}, \"pivot\": ${pivot}, \"border\": ${border}}${sep}\n")
  endforeach()
  string(APPEND out "  }\n}\n")
  file(WRITE "${VORNIX_SPRITE_MANIFEST}.tmp" "${out}")
  file(COPY_FILE "${VORNIX_SPRITE_MANIFEST}.tmp" "${VORNIX_SPRITE_MANIFEST}" ONLY_IF_DIFFERENT)
  file(REMOVE "${VORNIX_SPRITE_MANIFEST}.tmp")
  return()
endif()

find_program(VORNIX_RSVG_CONVERT rsvg-convert NO_CMAKE_FIND_ROOT_PATH)
if(NOT VORNIX_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: it rasterizes the game's sprites. "
    "Install it with: apt-get install librsvg2-bin")
endif()

set(_vornix_fonts_search /usr/share/fonts /usr/local/share/fonts)
find_file(VORNIX_TITLE_FONT NAMES BebasNeue-Bold.otf BebasNeue-Regular.otf BebasNeue-Regular.ttf
  PATHS ${_vornix_fonts_search} PATH_SUFFIXES opentype/bebas-neue truetype/bebas-neue
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(VORNIX_TEXT_FONT NAMES Roboto-Bold.ttf Roboto-Medium.ttf
  PATHS ${_vornix_fonts_search} PATH_SUFFIXES truetype/roboto/unhinted/RobotoTTF truetype/roboto/unhinted
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT VORNIX_TITLE_FONT)
  message(FATAL_ERROR "Bebas Neue font not found: apt-get install fonts-bebas-neue")
endif()
if(NOT VORNIX_TEXT_FONT)
  message(FATAL_ERROR "Roboto font not found: apt-get install fonts-roboto-unhinted")
endif()

set(_vornix_sprite_src ${CMAKE_SOURCE_DIR}/assets/sprites)
set(_vornix_sprite_out ${CMAKE_BINARY_DIR}/assets/sprites)
set(_vornix_font_out ${CMAKE_BINARY_DIR}/assets/fonts)
file(MAKE_DIRECTORY ${_vornix_sprite_out} ${_vornix_font_out})

# The manifest decides which commands exist, so editing it re-runs the configure step.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_vornix_sprite_src}/sprites.json)
file(READ ${_vornix_sprite_src}/sprites.json _vornix_manifest)
string(JSON _vornix_sprites GET "${_vornix_manifest}" sprites)
string(JSON _vornix_count LENGTH "${_vornix_sprites}")

# The rasterized sprites are written again in the PNG form that decodes fastest, with the same
# pixels (assets/tools/pngpack.cpp). A cross build (the browser's) keeps the rasterizer's files.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(ZLIB REQUIRED)
  add_executable(vornix_pngpack ${CMAKE_SOURCE_DIR}/assets/tools/pngpack.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/render/StbImplementation.cpp)
  target_link_libraries(vornix_pngpack PRIVATE ZLIB::ZLIB)
  target_include_directories(vornix_pngpack SYSTEM PRIVATE /usr/include/stb)
  target_compile_options(vornix_pngpack PRIVATE ${VORNIX_WARNINGS})
  set(_vornix_drawn ${CMAKE_BINARY_DIR}/assets-drawn)
  file(MAKE_DIRECTORY ${_vornix_drawn})
endif()

set(_vornix_pngs)
if(_vornix_count GREATER 0)
  math(EXPR _vornix_last "${_vornix_count} - 1")
  foreach(_i RANGE ${_vornix_last})
    string(JSON _name MEMBER "${_vornix_sprites}" ${_i})
    string(JSON _svg GET "${_vornix_sprites}" "${_name}" svg)
    string(JSON _ppu GET "${_vornix_sprites}" "${_name}" pixelsPerUnit)
    set(_in ${_vornix_sprite_src}/${_svg})
    if(NOT EXISTS ${_in})
      message(FATAL_ERROR "Sprite ${_name}: ${_svg} is missing under assets/sprites")
    endif()
    set(_png ${_vornix_sprite_out}/${_name}.png)
    # An SVG's width and height are its size in units, so the zoom is the pixel density.
    if(TARGET vornix_pngpack)
      add_custom_command(OUTPUT ${_png}
        COMMAND ${VORNIX_RSVG_CONVERT} --zoom ${_ppu} --output ${_vornix_drawn}/${_name}.png ${_in}
        COMMAND vornix_pngpack ${_vornix_drawn}/${_name}.png ${_png}
        DEPENDS ${_in} vornix_pngpack
        COMMENT "Sprite ${_name}"
        VERBATIM)
    else()
      add_custom_command(OUTPUT ${_png}
        COMMAND ${VORNIX_RSVG_CONVERT} --zoom ${_ppu} --output ${_png} ${_in}
        DEPENDS ${_in}
        COMMENT "Sprite ${_name}"
        VERBATIM)
    endif()
    list(APPEND _vornix_pngs ${_png})
  endforeach()
endif()

add_custom_command(OUTPUT ${_vornix_sprite_out}/sprites.json
  COMMAND ${CMAKE_COMMAND} -DVORNIX_SPRITE_SOURCE=${_vornix_sprite_src}/sprites.json
    -DVORNIX_SPRITE_DIR=${_vornix_sprite_out} -DVORNIX_SPRITE_MANIFEST=${_vornix_sprite_out}/sprites.json
    -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${_vornix_pngs} ${_vornix_sprite_src}/sprites.json ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Sprite manifest"
  VERBATIM)

# The game writes Latin and Cyrillic text only, so the fonts are cut down to those characters (a
# few hundred KB less for the browser page). Without fonttools the whole fonts are copied.
find_program(VORNIX_PYFTSUBSET pyftsubset)
set(_vornix_font_chars "U+0020-007E,U+00A0-017F,U+0400-045F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193")
if(VORNIX_PYFTSUBSET)
  set(_vornix_font_commands
    COMMAND ${VORNIX_PYFTSUBSET} ${VORNIX_TITLE_FONT} --unicodes=${_vornix_font_chars}
      --layout-features=kern,liga --output-file=${_vornix_font_out}/Title.ttf
    COMMAND ${VORNIX_PYFTSUBSET} ${VORNIX_TEXT_FONT} --unicodes=${_vornix_font_chars}
      --layout-features=kern,liga --output-file=${_vornix_font_out}/Text.ttf)
else()
  message(STATUS "pyftsubset not found (Debian package fonttools): copying whole fonts")
  set(_vornix_font_commands
    COMMAND ${CMAKE_COMMAND} -E copy ${VORNIX_TITLE_FONT} ${_vornix_font_out}/Title.ttf
    COMMAND ${CMAKE_COMMAND} -E copy ${VORNIX_TEXT_FONT} ${_vornix_font_out}/Text.ttf)
endif()
add_custom_command(OUTPUT ${_vornix_font_out}/Title.ttf ${_vornix_font_out}/Text.ttf
  ${_vornix_font_commands}
  DEPENDS ${VORNIX_TITLE_FONT} ${VORNIX_TEXT_FONT}
  COMMENT "Fonts"
  VERBATIM)

add_custom_target(vornix_assets ALL
  DEPENDS ${_vornix_sprite_out}/sprites.json ${_vornix_font_out}/Title.ttf ${_vornix_font_out}/Text.ttf)
add_dependencies(vornix vornix_assets)

# This file is included before the tests and benchmarks are defined: hook them up at the end.
function(_vornix_assets_hook_late_targets)
  foreach(_target vornix_tests vornix_bench)
    if(TARGET ${_target})
      add_dependencies(${_target} vornix_assets)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL _vornix_assets_hook_late_targets)
