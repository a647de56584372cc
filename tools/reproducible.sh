# Sourced by the scripts that make what is shipped, so that one commit makes the same bytes
# whoever builds it, wherever and whenever: every time written into an artifact is
# SOURCE_DATE_EPOCH; dates in UTC; files made readable by all, whatever the builder's umask;
# one locale for messages and sorting.
#
# SOURCE_DATE_EPOCH is the caller's if given; else the commit's time: in a source tarball, as
# git archive wrote it into tools/commit-time (so a tarball unpacked inside some other repository
# builds as it does anywhere); in a clone, as git gives it for this tree's own repository; in a
# tree that is neither, its CMakeLists.txt's time.
reproducible_commit_time() {
    local tree stamp
    tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
    stamp=$(cat "$tree/tools/commit-time")
    if [[ $stamp =~ ^[0-9]+$ ]]; then
        echo "$stamp"
    elif [ "$(git -C "$tree" rev-parse --show-toplevel 2> /dev/null)" = "$tree" ]; then
        git -C "$tree" log -1 --format=%ct
    else
        stat -c %Y "$tree/CMakeLists.txt"
    fi
}
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(reproducible_commit_time)}
export SOURCE_DATE_EPOCH
export TZ=UTC LC_ALL=C.UTF-8
umask 022
