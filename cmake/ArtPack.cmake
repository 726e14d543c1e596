# The art and sound pack: renders assets/art, assets/styles and assets/sound into
# ${CMAKE_BINARY_DIR}/pack with tools/artpack/artpack.py (rsvg-convert, sox, lame), and
# copies the package descriptor assets/package.json there.
# Re-runs only when a source changes; the stamp file stands for the whole pack.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(PT_PACK_DIR ${CMAKE_BINARY_DIR}/pack)
file(GLOB_RECURSE PT_PACK_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/art/*.svg
  ${CMAKE_SOURCE_DIR}/assets/styles/*.json
  ${CMAKE_SOURCE_DIR}/assets/sound/*
  ${CMAKE_SOURCE_DIR}/assets/package.json
  ${CMAKE_SOURCE_DIR}/tools/artpack/*.py)

add_custom_command(
  OUTPUT ${PT_PACK_DIR}/.stamp
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/artpack/artpack.py ${PT_PACK_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${PT_PACK_DIR}/.stamp
  DEPENDS ${PT_PACK_SOURCES}
  COMMENT "Rendering the art and sound pack"
  VERBATIM)
add_custom_target(artpack ALL DEPENDS ${PT_PACK_DIR}/.stamp)

# Review sheets of every art name, one per device class (not part of ALL).
add_custom_target(contact-sheet
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/artpack/artpack.py --contact ${PT_PACK_DIR}
  DEPENDS artpack
  BYPRODUCTS ${PT_PACK_DIR}/contact_phone.png ${PT_PACK_DIR}/contact_tablet.png
  COMMENT "Drawing the contact sheets"
  VERBATIM)

# The build configuration travels in the pack as it stands (settings, not art).
add_custom_command(
  OUTPUT ${PT_PACK_DIR}/config.json
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/config.json ${PT_PACK_DIR}/config.json
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/config.json
  COMMENT "Copying the build configuration into the pack"
  VERBATIM)
add_custom_target(pack-config DEPENDS ${PT_PACK_DIR}/config.json)
add_dependencies(artpack pack-config)

# The app icon for desktops (the hicolor theme's sizes and scalable SVG) and for the web page
# (192, 512 and maskable), drawn from the same mark as the pack's icon.
set(PT_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${PT_ICON_DIR}/.stamp
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/artpack/artpack.py --icons ${PT_PACKAGE_ID} ${PT_ICON_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${PT_ICON_DIR}/.stamp
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/artpack/artpack.py ${CMAKE_SOURCE_DIR}/assets/art/templates/plain.svg
  COMMENT "Drawing the app icons"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${PT_ICON_DIR}/.stamp)
