# cmake -DFOLDER=NAME -DOUTPUT=ZIP -P pack_zip.cmake, run in the folder that holds NAME: packs
# NAME/ into ZIP so that the same files give the same bytes on any machine. The members go in in
# name order, each file readable by all (0644, or 0755 where it runs), each dated
# SOURCE_DATE_EPOCH (the staged files themselves too, which the installer keeps), in UTC, since a
# zip's dates are in local time; nothing else of the builder's (owner, other times) goes in.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must give the time the files are dated")
endif()
find_program(ZIP zip REQUIRED)
file(GLOB_RECURSE files RELATIVE ${CMAKE_CURRENT_BINARY_DIR} ${FOLDER}/*)
list(SORT files)
string(TIMESTAMP date "%Y%m%d%H%M.%S" UTC)
foreach(file IN LISTS files)
  if(file MATCHES "\\.(exe|dll)$")
    file(CHMOD ${file} FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
         GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD ${file} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC touch -t ${date} ${files}
                COMMAND_ERROR_IS_FATAL ANY)
list(JOIN files "\n" listed)
file(WRITE ${OUTPUT}.members "${listed}\n")
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP} -q -X -D ${OUTPUT} -@
                INPUT_FILE ${OUTPUT}.members COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${OUTPUT}.members)
