# The Windows zip that a player downloads: unpack it anywhere and double-click zobrik.exe. It holds
# the program, the media libraries' DLLs it imports (the C++ runtime is linked into the program),
# the images, the font, and the terms of everything in it.
# The program's own resources, compiled in: its manifest, its icon and what it is.
set(ZOBRIK_WINDOWS_ICON "" CACHE FILEPATH
  "The program's icon, a .ico painted by the native zobrik_images")
if(NOT ZOBRIK_WINDOWS_ICON)
  message(FATAL_ERROR "ZOBRIK_WINDOWS_ICON must name the icon (tools/build-windows.sh paints one)")
endif()
enable_language(RC)
set(ZOBRIK_MANIFEST ${PROJECT_SOURCE_DIR}/packaging/windows/zobrik.exe.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/zobrik.rc.in ${CMAKE_BINARY_DIR}/zobrik.rc
  @ONLY)
target_sources(zobrik PRIVATE ${CMAKE_BINARY_DIR}/zobrik.rc)
set_property(SOURCE ${CMAKE_BINARY_DIR}/zobrik.rc APPEND PROPERTY OBJECT_DEPENDS
  ${ZOBRIK_MANIFEST} ${ZOBRIK_WINDOWS_ICON})

set(ZOBRIK_ZIP_NAME zobrik-${PROJECT_VERSION}-windows-x64)
set(stage ${CMAKE_BINARY_DIR}/zip/${ZOBRIK_ZIP_NAME})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/zip)
list(GET ZOBRIK_DEPS_PREFIX 0 deps)
file(GLOB ZOBRIK_DLLS ${deps}/bin/*.dll)
file(GLOB dependency_licenses ${deps}/licenses/*.txt)
set(licenses
  ${PROJECT_SOURCE_DIR}/LICENSE
  /usr/share/doc/fonts-dejavu-core/copyright
  /usr/share/doc/gcc-mingw-w64-base/copyright
  /usr/share/doc/mingw-w64-common/copyright
  ${dependency_licenses})
set(license_names ZOBRIK.txt dejavu-fonts.txt gcc-runtime.txt mingw-w64-runtime.txt)
foreach(license ${dependency_licenses})
  get_filename_component(name ${license} NAME)
  list(APPEND license_names ${name})
endforeach()

set(copy_licenses "")
foreach(license name IN ZIP_LISTS licenses license_names)
  list(APPEND copy_licenses COMMAND ${CMAKE_COMMAND} -E copy ${license} ${stage}/licenses/${name})
endforeach()

add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${ZOBRIK_ZIP_NAME}.zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/licenses
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:zobrik> ${ZOBRIK_DLLS} ${stage}/
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${ZOBRIK_GAME_DIR}/img ${stage}/img
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${ZOBRIK_GAME_DIR}/font ${stage}/font
  ${copy_licenses}
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${ZOBRIK_ZIP_NAME} -DOUTPUT=${CMAKE_BINARY_DIR}/${ZOBRIK_ZIP_NAME}.zip
          -P ${PROJECT_SOURCE_DIR}/packaging/pack_zip.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/zip
  DEPENDS zobrik ${ZOBRIK_DLLS} ${ZOBRIK_GAME_DIR}/img/bg.png ${ZOBRIK_GAME_DIR}/img/bg2.png
          ${ZOBRIK_GAME_DIR}/font/font.ttf ${licenses} ${PROJECT_SOURCE_DIR}/packaging/pack_zip.cmake
  COMMENT "Packing ${ZOBRIK_ZIP_NAME}.zip")
add_custom_target(zobrik_windows_zip DEPENDS ${CMAKE_BINARY_DIR}/${ZOBRIK_ZIP_NAME}.zip)

# The installer, made with NSIS from the same files as the zip.
find_program(ZOBRIK_MAKENSIS makensis REQUIRED)
set(ZOBRIK_SETUP ${CMAKE_BINARY_DIR}/${ZOBRIK_ZIP_NAME}-setup.exe)
set(ZOBRIK_STAGE ${stage})
# The files it installs and removes, listed from the staged files once they are staged.
set(ZOBRIK_INSTALLED_FILES ${CMAKE_BINARY_DIR}/installed_files.nsh)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/installer.nsi.in
  ${CMAKE_BINARY_DIR}/installer.nsi @ONLY)
add_custom_command(OUTPUT ${ZOBRIK_SETUP}
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${stage} -DOUTPUT=${ZOBRIK_INSTALLED_FILES}
          -P ${PROJECT_SOURCE_DIR}/packaging/windows/installed_files.cmake
  COMMAND ${ZOBRIK_MAKENSIS} -V2 -NOCD ${CMAKE_BINARY_DIR}/installer.nsi
  DEPENDS ${CMAKE_BINARY_DIR}/${ZOBRIK_ZIP_NAME}.zip ${CMAKE_BINARY_DIR}/installer.nsi
          ${PROJECT_SOURCE_DIR}/packaging/windows/installed_files.cmake
  COMMENT "Making ${ZOBRIK_ZIP_NAME}-setup.exe")
add_custom_target(zobrik_windows_setup DEPENDS ${ZOBRIK_SETUP})
