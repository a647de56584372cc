# Run by cpack once the package's files are staged, before it packs them: every folder made
# readable by every player. Folders are made under the builder's umask, which no install rule
# overrides, and a package built under umask 077 would install folders that only root can enter.
file(GLOB_RECURSE paths LIST_DIRECTORIES true ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*)
foreach(path IN LISTS paths ITEMS ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
  if(IS_DIRECTORY ${path} AND NOT IS_SYMLINK ${path})
    file(CHMOD ${path} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
         WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
