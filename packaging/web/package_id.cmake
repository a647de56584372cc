# cmake -DPROGRAM=zobrik.js -DDATA=zobrik.data -P package_id.cmake
# Gives the packed images and font, in the program that loads them, an id made from their digest:
# Emscripten's packer draws a random one, so the same files would make another program at every
# build.
file(SHA256 ${DATA} digest)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" id
  ${digest})
file(READ ${PROGRAM} text)
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\"" "\"package_uuid\":\"${id}\"" text
  "${text}")
file(WRITE ${PROGRAM} "${text}")
