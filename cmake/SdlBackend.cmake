# The desktop window: the SDL2 backend compiled into the program, and its test under a
# virtual X server. Without SDL2 the program is built headless only.
find_package(SDL2 CONFIG QUIET)
if(NOT TARGET SDL2::SDL2)
  message(STATUS "SDL2 not found: building without the desktop window")
  return()
endif()

file(GLOB PT_SDL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/runtime/backend/sdl/*.cpp)
target_sources(periodic-table PRIVATE ${PT_SDL_SOURCES})
# SDL's headers as system headers, so our warning flags do not judge them.
get_target_property(PT_SDL_INCLUDES SDL2::SDL2 INTERFACE_INCLUDE_DIRECTORIES)
target_include_directories(periodic-table SYSTEM PRIVATE ${PT_SDL_INCLUDES})
target_link_libraries(periodic-table PRIVATE SDL2::SDL2)
target_compile_definitions(periodic-table PRIVATE PT_HAVE_SDL=1)

if(NOT PT_BUILD_TESTS)
  return()
endif()

# The backend's own pieces that need no window: the letterbox rule, the platform and the
# sound device (on SDL's dummy audio driver).
find_package(GTest REQUIRED)
include(GoogleTest)
enable_testing()
# Every backend source but the window's own file.
set(PT_SDL_WINDOWLESS_SOURCES ${PT_SDL_SOURCES})
list(FILTER PT_SDL_WINDOWLESS_SOURCES EXCLUDE REGEX "/SdlBackend\\.cpp$")
file(GLOB PT_DESKTOP_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/desktop/*.cpp)
add_executable(desktop_tests ${PT_DESKTOP_TEST_SOURCES} ${PT_SDL_WINDOWLESS_SOURCES})
target_include_directories(desktop_tests SYSTEM PRIVATE ${PT_SDL_INCLUDES})
target_link_libraries(desktop_tests PRIVATE pt_runtime SDL2::SDL2 GTest::gtest GTest::gtest_main)
target_compile_definitions(desktop_tests PRIVATE PT_PACK_DIR="${CMAKE_BINARY_DIR}/pack")
if(TARGET artpack)
  add_dependencies(desktop_tests artpack)
endif()
target_compile_options(desktop_tests PRIVATE ${PT_WARNINGS})
gtest_discover_tests(desktop_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)

# The window under Xvfb: opens, draws, answers clicks through the letterbox, closes cleanly;
# and without a display, the one-line refusal.
find_program(PT_XVFB Xvfb)
find_program(PT_XDOTOOL xdotool)
if(PT_XVFB AND PT_XDOTOOL)
  add_test(NAME DesktopWindow
           COMMAND ${CMAKE_SOURCE_DIR}/tests/scenario/desktop_smoke.sh $<TARGET_FILE:periodic-table>)
  set_tests_properties(DesktopWindow PROPERTIES TIMEOUT 60)
  # The frame-rate and memory overlay drawn in the window with --stats, and only there.
  add_test(NAME DesktopOverlay
           COMMAND ${CMAKE_SOURCE_DIR}/tests/scenario/desktop_stats.sh $<TARGET_FILE:periodic-table>)
  set_tests_properties(DesktopOverlay PROPERTIES TIMEOUT 60)
  # Ctrl+Q and Ctrl+W quit.
  add_test(NAME DesktopKeys
           COMMAND ${CMAKE_SOURCE_DIR}/tests/scenario/desktop_keys.sh $<TARGET_FILE:periodic-table>)
  set_tests_properties(DesktopKeys PROPERTIES TIMEOUT 60)
  if(PT_SANITIZE)
    # The X, GL and D-Bus libraries the window loads keep allocations for the life of the
    # process (some from drivers unloaded at exit, so no suppression can name them); leak
    # checking stays on for every other test, which runs the project's own code alone.
    set_tests_properties(DesktopWindow DesktopOverlay DesktopKeys PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
else()
  message(STATUS "Xvfb or xdotool missing: the desktop window test is not registered")
endif()
