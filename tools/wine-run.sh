#!/bin/sh
# tools/wine-run.sh DLL_FOLDER PROGRAM [ARGS...]: runs a Windows program of the build under Wine,
# as CMake's emulator for the cross-built tests. A Wine prefix of our own, made once; no Wine
# dialogs or installers; the media libraries' DLLs found in DLL_FOLDER.
set -eu
dlls=$1
shift
export WINEPREFIX="${ZOBRIK_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zobrik-wine}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
export WINEPATH="$dlls"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    flock "$WINEPREFIX.lock" sh -c '[ -f "$WINEPREFIX/system.reg" ] || wineboot --init >/dev/null 2>&1'
fi
exec wine "$@"
