# Each library's headers are included as "<folder>/<header>.h". Every library gets an include root
# of its own in the build tree that holds only its folder, so a file can include the headers of
# exactly the libraries its target links: including another folder's header without the link is a
# build error.
function(zobrik_include_root target scope)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# zobrik_library(NAME SOURCES...): the library built from the current folder under src/.
function(zobrik_library name)
  add_library(${name} STATIC ${ARGN})
  zobrik_include_root(${name} PUBLIC)
  zobrik_warnings(${name})
endfunction()
