# Sourced by the scripts that make what is shipped, so that one commit makes the same bytes
# whoever builds it, wherever and whenever: every time written into an artifact is
# SOURCE_DATE_EPOCH, the commit's time unless the caller gives one (a tree that is not a clone:
# its CMakeLists.txt's); dates in UTC; files made readable by all, whatever the builder's umask;
# one locale for messages and sorting.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(
    git -C "$(dirname "${BASH_SOURCE[0]}")/.." log -1 --format=%ct 2>/dev/null ||
    stat -c %Y "$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt")}
export TZ=UTC LC_ALL=C.UTF-8
umask 022
