# Sourced by the scripts that keep what they build in the cache of built libraries: a cache
# folder is either whole or made again. It is made aside, in FOLDER.work, marked whole there
# (FOLDER/.complete) once every step has succeeded, and moved into place last; so a build that
# stopped half-way leaves no folder that looks whole, and the next run starts afresh. One build
# of a folder at a time, however many scripts ask for it (FOLDER.lock).
#
#   cache_make FOLDER STEP ARGS...  runs "STEP ARGS... WORK", which fills the folder WORK, unless
#                                   FOLDER is whole already

cache_make() {
    local folder=$1
    shift
    mkdir -p "$(dirname "$folder")"
    local lock
    exec {lock}> "$folder.lock"
    flock "$lock"
    if [ ! -f "$folder/.complete" ]; then
        rm -rf "$folder" "$folder.work"
        mkdir "$folder.work"
        "$@" "$folder.work"
        touch "$folder.work/.complete"
        mv -T "$folder.work" "$folder"
    fi
    exec {lock}>&-
}

# cache_fail WHAT...: says which step of making a cache failed, and fails.
cache_fail() {
    echo "${0##*/}: $*" >&2
    return 1
}
