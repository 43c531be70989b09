# The browser build (emscripten): the page in one folder, ${CMAKE_BINARY_DIR}/site, with
# vornix.js, vornix.wasm, vornix.data (the built assets and content) and the page's own files.
#
# Included by the top CMakeLists.txt; does nothing outside an emscripten build.
if(NOT EMSCRIPTEN)
  return()
endif()

set(VORNIX_SITE_DIR ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${VORNIX_SITE_DIR})

# EM_JS / EM_ASM bodies use $0-style names, which -Wpedantic rejects.
foreach(_target vornix_engine ${VORNIX_FLOOR_LIBRARIES} vornix)
  target_compile_options(${_target} PRIVATE -Wno-dollar-in-identifier-extension
    -Wno-gnu-zero-variadic-macro-arguments)
endforeach()
# Emscripten's C++ library lags the host's: fill the gaps the game's code runs into.
foreach(_target vornix_engine ${VORNIX_FLOOR_LIBRARIES} vornix)
  target_compile_options(${_target} PRIVATE "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/web/Compat.h")
endforeach()
# Phones draw 1080 x 1920 frames on slow cores: the engine is built for speed, the game code
# (little of a frame's time) for speed without the size of -O3. Bulk memory makes memcpy and
# memset single instructions instead of loops. Exceptions stay on: the record files report
# damaged data by throwing, and a throw must not stop the game.
target_compile_options(vornix_engine PRIVATE -O3)
foreach(_target ${VORNIX_FLOOR_LIBRARIES} vornix)
  target_compile_options(${_target} PRIVATE -O2)
endforeach()
foreach(_target vornix_engine ${VORNIX_FLOOR_LIBRARIES} vornix)
  target_compile_options(${_target} PRIVATE -fexceptions -mbulk-memory)
endforeach()

# With bulk memory the compiler keeps thread-locals, which a module without threads cannot link:
# the image decoder's one (its last error) becomes a plain global, as the page has one thread.
target_compile_definitions(vornix_engine PRIVATE STBI_NO_THREAD_LOCALS)

# WebAssembly SIMD: the renderer's SSE2 blending compiles to it (every current browser runs it).
target_compile_options(vornix_engine PRIVATE -msimd128 -msse2)
target_link_options(vornix PRIVATE -msimd128 -mbulk-memory)

set(_vornix_web_assets ${CMAKE_BINARY_DIR}/assets)
set(_vornix_web_content ${CMAKE_BINARY_DIR}/content)
file(MAKE_DIRECTORY ${_vornix_web_assets} ${_vornix_web_content})

set_target_properties(vornix PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${VORNIX_SITE_DIR})
# -O3 at link: the final optimiser pass keeps what the compile made fast.
target_link_options(vornix PRIVATE
  -O3
  -fexceptions
  -sMALLOC=emmalloc
  -sLZ4=1
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=['_main']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','FS']"
  "SHELL:--preload-file ${_vornix_web_assets}@/assets"
  "SHELL:--preload-file ${_vornix_web_content}@/content")

# The preloaded package is made at link time: relink when the assets or content change.
set(_vornix_web_link_depends ${_vornix_web_assets}/sprites/sprites.json)
file(GLOB_RECURSE _vornix_web_content_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.json
  ${CMAKE_SOURCE_DIR}/content/po/*.po ${CMAKE_SOURCE_DIR}/content/po/LINGUAS)
foreach(_f ${_vornix_web_content_src})
  file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR}/content ${_f})
  list(APPEND _vornix_web_link_depends ${_vornix_web_content}/${_rel})
endforeach()
if(_vornix_web_link_depends)
  set_property(TARGET vornix APPEND PROPERTY LINK_DEPENDS ${_vornix_web_link_depends})
endif()

# The page: index.html and its scripts and styles, copied beside the module.
file(GLOB _vornix_page_files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
list(FILTER _vornix_page_files EXCLUDE REGEX "\\.in$")
set(_vornix_page_out)
foreach(_f ${_vornix_page_files})
  get_filename_component(_name ${_f} NAME)
  add_custom_command(OUTPUT ${VORNIX_SITE_DIR}/${_name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_f} ${VORNIX_SITE_DIR}/${_name}
    DEPENDS ${_f} VERBATIM)
  list(APPEND _vornix_page_out ${VORNIX_SITE_DIR}/${_name})
endforeach()
# The loading screen shows the game's own logo.
set(_vornix_logo_svg ${CMAKE_SOURCE_DIR}/assets/sprites/ui/ui_logo.svg)
add_custom_command(OUTPUT ${VORNIX_SITE_DIR}/logo.svg
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_vornix_logo_svg} ${VORNIX_SITE_DIR}/logo.svg
  DEPENDS ${_vornix_logo_svg} VERBATIM)
list(APPEND _vornix_page_out ${VORNIX_SITE_DIR}/logo.svg)
add_custom_target(vornix_page ALL DEPENDS ${_vornix_page_out})
add_dependencies(vornix vornix_page)

# The installable app's icons, drawn from the same art as the page's own icon.
set(_vornix_web_icons)
foreach(_icon "icon-192.png:192:web/icon.svg" "icon-512.png:512:web/icon.svg"
        "icon-maskable-512.png:512:dist/web/icon-maskable.svg")
  string(REPLACE ":" ";" _parts ${_icon})
  list(GET _parts 0 _name)
  list(GET _parts 1 _size)
  list(GET _parts 2 _svg)
  add_custom_command(OUTPUT ${VORNIX_SITE_DIR}/${_name}
    COMMAND ${VORNIX_RSVG_CONVERT} --width ${_size} --height ${_size}
      --output ${VORNIX_SITE_DIR}/${_name} ${CMAKE_SOURCE_DIR}/${_svg}
    DEPENDS ${CMAKE_SOURCE_DIR}/${_svg} VERBATIM)
  list(APPEND _vornix_web_icons ${VORNIX_SITE_DIR}/${_name})
endforeach()
add_custom_target(vornix_web_icons ALL DEPENDS ${_vornix_web_icons})

# Offline play: the service worker names this build and lists its files, and every text and
# binary file gets a precompressed copy (.gz, and .br where the brotli tool is installed). Runs
# on every build; it only redoes what changed.
find_program(VORNIX_GZIP gzip REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(VORNIX_BROTLI brotli NO_CMAKE_FIND_ROOT_PATH)
if(NOT VORNIX_BROTLI)
  set(VORNIX_BROTLI "")
endif()
add_custom_target(vornix_offline ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${VORNIX_SITE_DIR} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js.in
    -DGZIP=${VORNIX_GZIP} -DBROTLI=${VORNIX_BROTLI} -P ${CMAKE_SOURCE_DIR}/cmake/WebOffline.cmake
  COMMENT "Service worker and precompressed files"
  VERBATIM)
add_dependencies(vornix_offline vornix vornix_page vornix_web_icons)
