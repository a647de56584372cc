#!/bin/sh
# tools/wine-run.sh DLL_FOLDER PROGRAM [ARGS...]: runs a Windows program of the build under Wine,
# as CMake's emulator for the cross-built tests. A Wine prefix of our own, made once; no Wine
# dialogs or installers; the media libraries' DLLs found in DLL_FOLDER.
# tools/wine-run.sh --stop: ends that prefix's wine server, once the tests are done.
set -eu
export WINEPREFIX="${ZOBRIK_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zobrik-wine}"
if [ "$1" = --stop ]; then
    wineserver -k 2>/dev/null || true
    exit 0
fi
dlls=$1
shift
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
export WINEPATH="$dlls"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    flock "$WINEPREFIX.lock" sh -c '[ -f "$WINEPREFIX/system.reg" ] || wineboot --init >/dev/null 2>&1'
fi
# One wine server for a whole test run: it would otherwise stop a moment after each program, and a
# program starting just then can fail to start at all.
wineserver -p30 </dev/null >/dev/null 2>&1 || true
exec wine "$@"
