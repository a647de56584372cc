# cmake -DPAGE=FOLDER -DTEMPLATE=sw.js.in -DVERSION=VERSION -P worker.cmake
# Writes the page's offline worker, FOLDER/sw.js, from its template, once the page's other files
# are in FOLDER. It holds each file's SHA-256, so that it keeps only the files of its own edition
# (a server being uploaded to serves some of each), and its cache is named by the version and a
# digest of them all, so that any file rebuilt, at the same version too, makes a new worker,
# which the browser then installs: a byte-identical worker would keep serving the old files.
file(GLOB names LIST_DIRECTORIES false RELATIVE ${PAGE} ${PAGE}/*)
list(REMOVE_ITEM names sw.js)
list(SORT names)
set(listing "")
set(ZOBRIK_PAGE_DIGESTS "")
foreach(name IN LISTS names)
  file(SHA256 ${PAGE}/${name} digest)
  string(APPEND listing "${name} ${digest}\n")
  string(APPEND ZOBRIK_PAGE_DIGESTS "    \"${name}\": \"${digest}\",\n")
  if(name STREQUAL "index.html")  # what the page's own address serves
    string(APPEND ZOBRIK_PAGE_DIGESTS "    \"./\": \"${digest}\",\n")
  endif()
endforeach()
string(SHA256 digest "${listing}")
string(SUBSTRING ${digest} 0 16 digest)
set(ZOBRIK_PAGE_EDITION "${VERSION}-${digest}")
configure_file(${TEMPLATE} ${PAGE}/sw.js @ONLY)
