# cmake -DPAGE=FOLDER -DTEMPLATE=sw.js.in -DVERSION=VERSION -P worker.cmake
# Writes the page's offline worker, FOLDER/sw.js, from its template, once the page's other files
# are in FOLDER. Its cache is named by the version and a digest of every one of those files, so
# that any file rebuilt, at the same version too, makes a new worker, which the browser then
# installs: a byte-identical worker would keep serving the old files.
file(GLOB names LIST_DIRECTORIES false RELATIVE ${PAGE} ${PAGE}/*)
list(REMOVE_ITEM names sw.js)
list(SORT names)
set(listing "")
foreach(name IN LISTS names)
  file(SHA256 ${PAGE}/${name} digest)
  string(APPEND listing "${name} ${digest}\n")
endforeach()
string(SHA256 digest "${listing}")
string(SUBSTRING ${digest} 0 16 digest)
set(ZOBRIK_PAGE_EDITION "${VERSION}-${digest}")
configure_file(${TEMPLATE} ${PAGE}/sw.js @ONLY)
