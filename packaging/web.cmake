# The page that plays the game in a browser: index.html and the files it loads, in
# web/zobrik-VERSION-web/, and the same as zobrik-VERSION-web.zip. The game's loop and its waits
# stay as on a desktop: Asyncify lets the code be suspended at a wait and resumed by the page.
set_target_properties(zobrik PROPERTIES SUFFIX .js)
target_link_options(zobrik PRIVATE
  -sASYNCIFY
  # Every wait is reached through direct calls only (the frame's, the clearing pause, each square
  # of the mosaic, the record's storage), so no call through a pointer needs to be suspendable:
  # with them all made so, the program is half as big again. A wait reached through a pointer
  # would stop the page with "unreachable".
  -sASYNCIFY_IGNORE_INDIRECT=1
  # The game allocates little and at start-up: the small allocator is enough.
  -sMALLOC=emmalloc
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1
  -sENVIRONMENT=web
  -lidbfs.js
  # The images and the font, packed into zobrik.data, at their places in the game's folder.
  "SHELL:--preload-file ${ZOBRIK_GAME_DIR}/img@/img"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/web-font@/font")

# The page's font is the game's cut down to the printable ASCII characters, a tenth of its size
# to download. The record line shows whatever its file holds, so the game's own letters would not
# do; a character outside them draws as one the font lacks always has, as the missing-glyph box,
# whose outline is kept, as is the hinting.
# The subset is made again when the font, the options or the subsetter's version change.
find_program(ZOBRIK_BUILD_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(font_subset_options --unicodes=U+0020-007E --notdef-outline --drop-tables+=FFTM)
execute_process(COMMAND ${ZOBRIK_BUILD_PYTHON} -c "import fontTools; print(fontTools.version)"
  OUTPUT_VARIABLE font_tools_version OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
zobrik_options_file(font_subset_inputs web-font fontTools ${font_tools_version}
  ${font_subset_options})
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/web-font/font.ttf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/web-font
  COMMAND ${ZOBRIK_BUILD_PYTHON} -m fontTools.subset ${ZOBRIK_FONT_SOURCE} ${font_subset_options}
          --output-file=${CMAKE_BINARY_DIR}/web-font/font.ttf
  DEPENDS ${ZOBRIK_FONT_SOURCE} ${font_subset_inputs}
  COMMENT "Cutting the page's font down to printable ASCII")
add_custom_target(zobrik_web_font DEPENDS ${CMAKE_BINARY_DIR}/web-font/font.ttf)
add_dependencies(zobrik zobrik_web_font)
set_property(TARGET zobrik APPEND PROPERTY LINK_DEPENDS
  ${ZOBRIK_GAME_DIR}/img/bg.png ${ZOBRIK_GAME_DIR}/img/bg2.png ${CMAKE_BINARY_DIR}/web-font/font.ttf
  ${PROJECT_SOURCE_DIR}/packaging/web/package_id.cmake)
add_custom_command(TARGET zobrik POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:zobrik>
          -DDATA=$<TARGET_FILE_DIR:zobrik>/zobrik.data
          -P ${PROJECT_SOURCE_DIR}/packaging/web/package_id.cmake)

set(ZOBRIK_PAGE_ICONS "" CACHE PATH
  "The page's icons painted by the native zobrik_images: 64x64.png, 192x192.png, 512x512.png and
  maskable-512x512.png")
if(NOT ZOBRIK_PAGE_ICONS)
  message(FATAL_ERROR "ZOBRIK_PAGE_ICONS must name the icons' folder (tools/build-web.sh paints them)")
endif()
set(page_icons ${ZOBRIK_PAGE_ICONS}/64x64.png ${ZOBRIK_PAGE_ICONS}/192x192.png
  ${ZOBRIK_PAGE_ICONS}/512x512.png ${ZOBRIK_PAGE_ICONS}/maskable-512x512.png)

# What makes the page an app that plays offline: its manifest, and the worker that keeps the page's
# files, of this edition only (written once the other files are staged: worker.cmake).
set(worker_template ${PROJECT_SOURCE_DIR}/packaging/web/sw.js.in)

# The terms of everything the page carries, in one file that the page links to, each headed by
# what it covers (not by where the build found it, which differs from one machine to the next).
set(licenses_file ${CMAKE_BINARY_DIR}/licenses.txt)
list(GET ZOBRIK_DEPS_PREFIX 0 deps)
file(GLOB dependency_licenses ${deps}/licenses/*.txt)
set(licenses ${PROJECT_SOURCE_DIR}/LICENSE /usr/share/doc/fonts-dejavu-core/copyright
  /usr/share/doc/emscripten/copyright ${dependency_licenses})
set(license_names ZOBRIK "the DejaVu fonts" "the Emscripten runtime")
foreach(license ${dependency_licenses})
  get_filename_component(name ${license} NAME_WE)
  list(APPEND license_names ${name})
endforeach()
file(WRITE ${licenses_file} "")
foreach(license name IN ZIP_LISTS licenses license_names)
  file(READ ${license} terms)
  file(APPEND ${licenses_file} "==> ${name} <==\n\n${terms}\n\n")
endforeach()

set(ZOBRIK_WEB_NAME zobrik-${PROJECT_VERSION}-web)
set(stage ${CMAKE_BINARY_DIR}/web/${ZOBRIK_WEB_NAME})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web)
set(page_files ${PROJECT_SOURCE_DIR}/packaging/web/index.html ${PROJECT_SOURCE_DIR}/packaging/web/page.js
  ${PROJECT_SOURCE_DIR}/packaging/web/manifest.webmanifest)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${ZOBRIK_WEB_NAME}.zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:zobrik> $<TARGET_FILE_DIR:zobrik>/zobrik.wasm
          $<TARGET_FILE_DIR:zobrik>/zobrik.data ${page_files} ${licenses_file} ${stage}/
  COMMAND ${CMAKE_COMMAND} -E copy ${ZOBRIK_PAGE_ICONS}/64x64.png ${stage}/icon.png
  COMMAND ${CMAKE_COMMAND} -E copy ${ZOBRIK_PAGE_ICONS}/192x192.png ${stage}/icon-192.png
  COMMAND ${CMAKE_COMMAND} -E copy ${ZOBRIK_PAGE_ICONS}/512x512.png ${stage}/icon-512.png
  COMMAND ${CMAKE_COMMAND} -E copy ${ZOBRIK_PAGE_ICONS}/maskable-512x512.png
          ${stage}/icon-maskable-512.png
  COMMAND ${CMAKE_COMMAND} -DPAGE=${stage} -DTEMPLATE=${worker_template}
          -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/packaging/web/worker.cmake
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${ZOBRIK_WEB_NAME} -DOUTPUT=${CMAKE_BINARY_DIR}/${ZOBRIK_WEB_NAME}.zip
          -P ${PROJECT_SOURCE_DIR}/packaging/pack_zip.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/web
  DEPENDS zobrik ${page_files} ${licenses_file} ${page_icons} ${worker_template}
          ${PROJECT_SOURCE_DIR}/packaging/web/worker.cmake ${PROJECT_SOURCE_DIR}/packaging/pack_zip.cmake
  COMMENT "Packing ${ZOBRIK_WEB_NAME}.zip")
add_custom_target(zobrik_web_zip DEPENDS ${CMAKE_BINARY_DIR}/${ZOBRIK_WEB_NAME}.zip)
