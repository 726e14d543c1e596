# The browser build (under emcmake): the program with the web backend as periodic-table.js
# and .wasm, the art, sound and style pack split into a shared data file
# (periodic-table-shared.data: fonts cut down to the characters the app shows, sounds, icon,
# descriptor, configuration) and one per device class (periodic-table-phone.data,
# periodic-table-tablet.data: that class's art and text styles), and the page around it
# (index.html, which fetches the shared part and its own class's, the web app manifest, the
# icon, the service worker that keeps it for offline use), all in ${CMAKE_BINARY_DIR}/web,
# each file beside a gzip copy, ready to be served as static files (scripts/web serves them
# compressed).
option(PT_WEB_KEEP_SETTINGS "Keep the stored settings across visits instead of wiping them at start" OFF)

include(${CMAKE_SOURCE_DIR}/cmake/ArtPack.cmake)

set(PT_WEB_DIR ${CMAKE_BINARY_DIR}/web)

# The pack split for the browser (tools/web/split_pack.py): the parts in ${PT_WEB_PACK_DIR},
# their data files in the web folder, and the loader the program is linked with. The font
# subsetter is Debian's python3-fonttools, which may sit beside another Python than the one
# found for the build.
set(PT_WEB_PACK_DIR ${CMAKE_BINARY_DIR}/web-pack)
foreach(python IN ITEMS ${Python3_EXECUTABLE} /usr/bin/python3)
  execute_process(COMMAND ${python} -c "import fontTools.subset" RESULT_VARIABLE missing
                  OUTPUT_QUIET ERROR_QUIET)
  if(NOT missing)
    set(PT_FONTTOOLS_PYTHON ${python})
    break()
  endif()
endforeach()
if(NOT PT_FONTTOOLS_PYTHON)
  message(FATAL_ERROR "The browser build cuts the pack's fonts with fontTools: install python3-fonttools "
                      "(PT_WITH_EMSCRIPTEN=1 scripts/setup)")
endif()
file(GLOB_RECURSE PT_SHOWN_TEXT_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/app/* ${CMAKE_SOURCE_DIR}/table/* ${CMAKE_SOURCE_DIR}/popups/*
  ${CMAKE_SOURCE_DIR}/state/* ${CMAKE_SOURCE_DIR}/tiles/* ${CMAKE_SOURCE_DIR}/ui/*
  ${CMAKE_SOURCE_DIR}/data/* ${CMAKE_SOURCE_DIR}/analytics/* ${CMAKE_SOURCE_DIR}/main/*
  ${CMAKE_SOURCE_DIR}/runtime/*.cpp ${CMAKE_SOURCE_DIR}/runtime/*.h)
set(PT_WEB_PACK_FILES ${PT_WEB_DIR}/periodic-table-shared.data ${PT_WEB_DIR}/periodic-table-phone.data
                      ${PT_WEB_DIR}/periodic-table-tablet.data)
add_custom_command(
  OUTPUT ${PT_WEB_PACK_DIR}/pack-loader.js ${PT_WEB_PACK_FILES}
  COMMAND ${PT_FONTTOOLS_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/split_pack.py ${CMAKE_SOURCE_DIR}
          ${PT_PACK_DIR} ${PT_WEB_PACK_DIR} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager ${PT_WEB_DIR}
  DEPENDS ${PT_PACK_DIR}/.stamp ${PT_PACK_DIR}/config.json ${CMAKE_SOURCE_DIR}/tools/web/split_pack.py
          ${PT_SHOWN_TEXT_SOURCES}
  COMMENT "Splitting the pack by device class and cutting down its fonts"
  VERBATIM)
add_custom_target(web-pack DEPENDS ${PT_WEB_PACK_DIR}/pack-loader.js)
add_dependencies(web-pack artpack)
file(GLOB PT_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/runtime/backend/web/*.cpp)
add_executable(periodic-table ${CMAKE_SOURCE_DIR}/main/main.cpp ${PT_WEB_SOURCES})
target_link_libraries(periodic-table PRIVATE pt_system pt_runtime)
target_compile_options(periodic-table PRIVATE ${PT_WARNINGS})
if(PT_WEB_KEEP_SETTINGS)
  target_compile_definitions(periodic-table PRIVATE PT_WEB_KEEP_SETTINGS=1)
endif()
set_target_properties(periodic-table PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PT_WEB_DIR} SUFFIX .js)
target_link_options(periodic-table PRIVATE
  -sENVIRONMENT=web
  -sFETCH=1
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  # The pack's parts are file packages of their own, loaded by the linked-in loader.
  -sFORCE_FILESYSTEM=1
  "SHELL:--pre-js ${PT_WEB_PACK_DIR}/pack-loader.js")
add_dependencies(periodic-table web-pack)
set_property(TARGET periodic-table APPEND PROPERTY LINK_DEPENDS ${PT_WEB_PACK_DIR}/pack-loader.js)

# The manifest's two screenshots, drawn by the desktop build's program run headless (the
# browser compiler cannot run what it builds). Without it the manifest lists none.
set(PT_SCREENSHOT_PROGRAM "" CACHE FILEPATH "The desktop build's periodic-table, which draws the web app's screenshots")
if(PT_SCREENSHOT_PROGRAM)
  set(PT_SHOT_DATA ${CMAKE_BINARY_DIR}/screenshot-data)
  add_custom_command(
    OUTPUT ${PT_WEB_DIR}/screenshot-table.png ${PT_WEB_DIR}/screenshot-tile.png
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${PT_SHOT_DATA}
    COMMAND ${PT_SCREENSHOT_PROGRAM} --headless --device tablet-ios-1x --data-dir ${PT_SHOT_DATA}
            --script ${CMAKE_SOURCE_DIR}/tools/web/screenshot-table.txt
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${PT_SHOT_DATA}
    COMMAND ${PT_SCREENSHOT_PROGRAM} --headless --device phone-ios-2x --data-dir ${PT_SHOT_DATA}
            --script ${CMAKE_SOURCE_DIR}/tools/web/screenshot-tile.txt
    DEPENDS ${PT_SCREENSHOT_PROGRAM} ${CMAKE_SOURCE_DIR}/tools/web/screenshot-table.txt
            ${CMAKE_SOURCE_DIR}/tools/web/screenshot-tile.txt
    WORKING_DIRECTORY ${PT_WEB_DIR}
    COMMENT "Drawing the web app's screenshots"
    VERBATIM)
  add_custom_target(web-screenshots DEPENDS ${PT_WEB_DIR}/screenshot-table.png ${PT_WEB_DIR}/screenshot-tile.png)
  add_dependencies(periodic-table web-screenshots)
else()
  message(STATUS "PT_SCREENSHOT_PROGRAM not set: the web app's manifest lists no screenshots")
endif()
add_dependencies(periodic-table icons)

file(GLOB PT_WEB_PAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/web/*)
# The page is written after each link: a changed page or writer links the program again.
set_property(TARGET periodic-table APPEND PROPERTY LINK_DEPENDS ${PT_WEB_PAGE_SOURCES}
                                                                ${CMAKE_SOURCE_DIR}/tools/web/package.py)
add_custom_command(TARGET periodic-table POST_BUILD
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/web/package.py
          ${CMAKE_SOURCE_DIR}/assets/web ${PT_PACK_DIR} ${PT_ICON_DIR} ${PT_WEB_DIR}
  COMMENT "Writing the page, its manifest and its service worker"
  VERBATIM)
