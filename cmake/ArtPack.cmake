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
