# cmake --install: the program and its data for every player, a launcher that gives each player a
# game folder of their own, the desktop entry, icons and metainfo; cpack -G DEB packs the same.
include(GNUInstallDirs)

set(ZOBRIK_ID org.zobrik.Zobrik)
set(ZOBRIK_PROGRAM_DIR lib/zobrik)                        # the program, not meant to be run directly
set(ZOBRIK_DATA_DIR ${CMAKE_INSTALL_DATAROOTDIR}/zobrik)  # img/ and font/

install(TARGETS zobrik RUNTIME DESTINATION ${ZOBRIK_PROGRAM_DIR})
install(FILES img/bg.png img/bg2.png DESTINATION ${ZOBRIK_DATA_DIR}/img)

# The font is the system's own: a link to the installed Debian font, not a copy.
install(CODE "
  set(font \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZOBRIK_DATA_DIR}/font/font.ttf\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZOBRIK_DATA_DIR}/font\")
  message(STATUS \"Linking: \${font} -> ${ZOBRIK_FONT_SOURCE}\")
  file(CREATE_LINK \"${ZOBRIK_FONT_SOURCE}\" \"\${font}\" SYMBOLIC)
")

configure_file(packaging/zobrik.sh.in ${CMAKE_BINARY_DIR}/packaging/zobrik @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/zobrik DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES packaging/${ZOBRIK_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
configure_file(packaging/${ZOBRIK_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/packaging/${ZOBRIK_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZOBRIK_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
foreach(size ${ZOBRIK_ICON_SIZES})
  install(FILES ${ZOBRIK_ICON_DIR}/${size}x${size}.png
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${ZOBRIK_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zobrik)
set(CPACK_PACKAGE_VENDOR "The ZOBRIK developers")
set(CPACK_PACKAGE_CONTACT "The ZOBRIK developers <zobrik@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Seven kinds of four-cell figures fall into a playfield of ten by twenty
cells; shift them, turn them and hurry them down to fill and clear rows.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the SDL2 runtime libraries, as dpkg-shlibdeps finds them
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
