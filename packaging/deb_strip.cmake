# Run by cpack once the package's files are staged, before it packs them: the program and its
# library stripped as Debian's dh_strip strips them, of the symbols they do not need and of the
# .comment and .note sections, which say only which compiler made them.
foreach(binary IN LISTS CPACK_ZOBRIK_PROGRAM)
  file(GLOB_RECURSE staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/${binary})
  if(NOT staged)
    message(FATAL_ERROR "no ${binary} staged in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
  endif()
  list(APPEND programs ${staged})
endforeach()
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_ZOBRIK_STRIP} --remove-section=.comment --remove-section=.note
                          --strip-unneeded ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
