# zobrik_options_file(VARIABLE NAME WORDS...): a file of the build tree holding these words, for a
# custom command to depend on, in VARIABLE. It is written only when the words change: the build
# then runs the command again when its options change, as it does when its input files change.
function(zobrik_options_file variable name)
  set(file ${CMAKE_BINARY_DIR}/options/${name}.txt)
  file(CONFIGURE OUTPUT ${file} CONTENT "${ARGN}\n" @ONLY)
  set(${variable} ${file} PARENT_SCOPE)
endfunction()
