# Run by cpack once the package's files are staged, before it packs them: the program stripped as
# Debian's dh_strip strips it, of the symbols it does not need and of the .comment and .note
# sections, which say only which compiler made it.
file(GLOB_RECURSE programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/${CPACK_ZOBRIK_PROGRAM})
if(NOT programs)
  message(FATAL_ERROR "no ${CPACK_ZOBRIK_PROGRAM} staged in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_ZOBRIK_STRIP} --remove-section=.comment --remove-section=.note
                          --strip-unneeded ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
