# The browser build (under emcmake): the program with the web backend as periodic-table.js
# and .wasm, the art, sound and style pack preloaded as periodic-table.data, and the page
# around it (index.html, the web app manifest, the icon, the service worker that keeps it all
# for offline use), all in ${CMAKE_BINARY_DIR}/web, ready to be served as static files.
option(PT_WEB_KEEP_SETTINGS "Keep the stored settings across visits instead of wiping them at start" OFF)

include(${CMAKE_SOURCE_DIR}/cmake/ArtPack.cmake)

set(PT_WEB_DIR ${CMAKE_BINARY_DIR}/web)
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
  "SHELL:--preload-file ${PT_PACK_DIR}@/pack"
  "SHELL:--exclude-file ${PT_PACK_DIR}/.stamp"
  "SHELL:--exclude-file ${PT_PACK_DIR}/contact_*.png")
add_dependencies(periodic-table artpack)
# The pack is an input of the link (it is packed into the .data file).
set_property(TARGET periodic-table APPEND PROPERTY LINK_DEPENDS ${PT_PACK_DIR}/.stamp)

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
add_custom_command(TARGET periodic-table POST_BUILD
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/web/package.py
          ${CMAKE_SOURCE_DIR}/assets/web ${PT_PACK_DIR} ${PT_ICON_DIR} ${PT_WEB_DIR}
  COMMENT "Writing the page, its manifest and its service worker"
  VERBATIM)
