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

# zobrik_platform_sources(TARGET CONCERN...): for each concern, CONCERN_KIND.cpp of the first kind
# of system in ZOBRIK_PLATFORM that has such a file.
function(zobrik_platform_sources target)
  foreach(concern ${ARGN})
    set(found "")
    foreach(kind ${ZOBRIK_PLATFORM})
      if(NOT found AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${concern}_${kind}.cpp)
        set(found ${concern}_${kind}.cpp)
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "no ${concern}_*.cpp for any of: ${ZOBRIK_PLATFORM}")
    endif()
    target_sources(${target} PRIVATE ${found})
  endforeach()
endfunction()
