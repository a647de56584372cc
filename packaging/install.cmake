# cmake --install: the game laid out as the games of a Debian system are. The launcher in games/,
# the program under lib/games, its images and font under share/games, and every player's record
# in a game folder of their own (see zobrik.sh.in). cpack -G DEB packs the same tree.
include(GNUInstallDirs)

set(ZOBRIK_ID org.zobrik.Zobrik)
set(ZOBRIK_LAUNCHER_DIR games)
set(ZOBRIK_PROGRAM_DIR lib/games/zobrik)   # the program, not meant to be run directly
set(ZOBRIK_DATA_DIR share/games/zobrik)    # img/ and font/
set(ZOBRIK_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/zobrik)
set(ZOBRIK_MAINTAINER "The ZOBRIK developers <developers@zobrik.invalid>" CACHE STRING
  "Who maintains the Debian package: a name and a mail address")

install(TARGETS zobrik RUNTIME DESTINATION ${ZOBRIK_PROGRAM_DIR})
install(TARGETS zobrik_vulkan_answer LIBRARY DESTINATION ${ZOBRIK_PROGRAM_DIR})
install(FILES img/bg.png img/bg2.png DESTINATION ${ZOBRIK_DATA_DIR}/img)

# The font is the system's own: a relative link to the installed Debian font, not a copy.
install(CODE "
  set(folder \"\${CMAKE_INSTALL_PREFIX}/${ZOBRIK_DATA_DIR}/font\")
  file(RELATIVE_PATH target \"\${folder}\" \"${ZOBRIK_FONT_SOURCE}\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${folder}\")
  message(STATUS \"Linking: \$ENV{DESTDIR}\${folder}/font.ttf -> \${target}\")
  file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${folder}/font.ttf\" SYMBOLIC)
")

configure_file(packaging/zobrik.sh.in ${CMAKE_BINARY_DIR}/packaging/zobrik @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/zobrik DESTINATION ${ZOBRIK_LAUNCHER_DIR})

install(FILES packaging/${ZOBRIK_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
include(cmake/changelog.cmake)
zobrik_read_changelog(${CMAKE_BINARY_DIR}/packaging/changelog ZOBRIK_RELEASES ZOBRIK_RELEASE_DATE)
configure_file(packaging/${ZOBRIK_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/packaging/${ZOBRIK_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZOBRIK_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
foreach(size ${ZOBRIK_ICON_SIZES})
  install(FILES ${ZOBRIK_ICON_DIR}/${size}x${size}.png
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${ZOBRIK_ID}.png)
endforeach()
install(FILES ${ZOBRIK_ICON_DIR}/icon.svg
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps RENAME ${ZOBRIK_ID}.svg)

# The manual page is dated by the newest release in CHANGELOG.md. The changelog and the manual
# page are compressed as Debian wants them: at most, and without a
# time stamp, so that the same sources give the same package.
configure_file(packaging/zobrik.6 ${CMAKE_BINARY_DIR}/packaging/zobrik.6 @ONLY)
set(compressed ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${CMAKE_BINARY_DIR}/packaging/zobrik.6.gz)
add_custom_command(OUTPUT ${compressed}
  COMMAND gzip -9nkf changelog zobrik.6
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/zobrik.6
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
add_custom_target(zobrik_docs ALL DEPENDS ${compressed})
install(FILES ${CMAKE_BINARY_DIR}/packaging/zobrik.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES debian/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${ZOBRIK_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zobrik)
set(CPACK_PACKAGE_VENDOR "The ZOBRIK developers")
set(CPACK_PACKAGE_CONTACT "${ZOBRIK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZOBRIK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Seven kinds of four-cell figures fall into a playfield of ten by
twenty cells; shift them, turn them and hurry them down to fill and clear rows.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped as Debian's own packages are (packaging/deb_strip.cmake), not by cpack's plain strip,
# which keeps the compiler's .comment section.
set(CPACK_ZOBRIK_STRIP ${CMAKE_STRIP})
set(CPACK_ZOBRIK_PROGRAM ${ZOBRIK_PROGRAM_DIR}/zobrik
  ${ZOBRIK_PROGRAM_DIR}/${ZOBRIK_VULKAN_ANSWER_FILE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
if(CMAKE_CROSSCOMPILING)
  # dpkg-shlibdeps sees only the machine's own libraries. Within one Debian release another
  # machine's package depends on the same packages at the same versions: the native package's.
  # Needed by cpack alone (packaging/deb_depends.cmake asks for it): a cross build that dh makes
  # gets its Depends from dpkg-shlibdeps, which knows the machine's packages of other
  # architectures.
  set(ZOBRIK_DEB_DEPENDS "" CACHE STRING
    "The Depends of the native package of this tree (tools/build-arm64.sh takes them from it)")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${ZOBRIK_DEB_DEPENDS}")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the SDL2 runtime libraries, as dpkg-shlibdeps finds them
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/deb_depends.cmake
  ${PROJECT_SOURCE_DIR}/packaging/deb_folders.cmake ${PROJECT_SOURCE_DIR}/packaging/deb_strip.cmake)
include(CPack)
