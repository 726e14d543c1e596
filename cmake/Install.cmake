# What `cmake --install` puts where (GNU folders under the prefix): the program, its pack as
# the data folder share/periodic-table, the desktop entry, the hicolor icons, the AppStream
# metainfo and the man page.
set(PT_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)
set(VERSION ${PROJECT_VERSION})
set(DATADIR ${CMAKE_INSTALL_FULL_DATADIR})
configure_file(${CMAKE_SOURCE_DIR}/assets/desktop/${PT_PACKAGE_ID}.metainfo.xml.in
               ${PT_DESKTOP_DIR}/${PT_PACKAGE_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/assets/desktop/periodic-table.1.in
               ${PT_DESKTOP_DIR}/periodic-table.1 @ONLY)

install(TARGETS periodic-table RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/pack/ DESTINATION ${CMAKE_INSTALL_DATADIR}/periodic-table
        PATTERN .stamp EXCLUDE
        PATTERN "contact_*" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/${PT_PACKAGE_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PT_DESKTOP_DIR}/${PT_PACKAGE_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PT_DESKTOP_DIR}/periodic-table.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
