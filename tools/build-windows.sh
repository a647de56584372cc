#!/usr/bin/env bash
# tools/build-windows.sh OUTDIR: the Windows x64 build, cross-compiled here from what Debian ships,
# written as OUTDIR/zobrik-VERSION-windows-x64.zip (unpack it anywhere and double-click
# zobrik.exe) and OUTDIR/zobrik-VERSION-windows-x64-setup.exe, its installer. Installs what is
# missing; the media libraries are built once, from Debian's source packages, into a cache outside
# the clone (tools/cross-deps.sh).
set -euo pipefail
shopt -s inherit_errexit  # a failure inside $(...) stops the script too
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:?usage: tools/build-windows.sh OUTDIR}" && cd "$1" && pwd)
source "$here/tools/packages.sh"
ensure_packages "${GAME_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
source "$here/tools/cross-deps.sh"
source "$here/tools/reproducible.sh"
toolchain=$here/cmake/mingw-w64-x86_64.cmake

compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n 1)
deps=$(cross_deps_prefix windows-x64 "$compiler $(sha256sum < "$toolchain")" shared \
    cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain")
# GoogleTest for the unit tests, which ./test.sh runs under Wine; built once, like the libraries.
googletest() {
    local toolchain=$1 prefix=$2
    cmake -S /usr/src/googletest -B "$prefix/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF > /dev/null ||
        cache_fail "configuring GoogleTest failed"
    cmake --build "$prefix/build" -j"$(nproc)" > /dev/null || cache_fail "building GoogleTest failed"
    cmake --install "$prefix/build" > /dev/null || cache_fail "installing GoogleTest failed"
    rm -rf "$prefix/build"
}
gtest=$CROSS_DEPS_CACHE/googletest-windows-x64-$(echo "$compiler" \
    "$(dpkg-query -W -f='${Version}' googletest)" | sha256sum | cut -c1-16)
cache_make "$gtest" googletest "$toolchain"

build=${ZOBRIK_WINDOWS_BUILD:-$here/build-windows}
# The program's icon, painted by the game's own painter, which runs only on the build machine.
build_host_painter "$build" zobrik_icons
# What runs the cross-built tests: Wine, with the media libraries' DLLs on its path, starting a
# program again only when Wine started nothing at all.
mkdir -p "$build"
printf '#!/bin/sh\nexec "%s/tools/wine-retry.sh" "%s/bin" "$@"\n' "$here" "$deps" > "$build/wine-run"
chmod +x "$build/wine-run"
configure_cross_build "$build" "$deps $gtest" cmake -- -S "$here" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DZOBRIK_DEPS_PREFIX="$deps;$gtest" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$build/wine-run" -DCMAKE_BUILD_TYPE=Release -DZOBRIK_BENCHMARKS=OFF \
    -DZOBRIK_TESTS="${ZOBRIK_WINDOWS_TESTS:-ON}" \
    -DZOBRIK_WINDOWS_ICON="$build/host/icons/zobrik.ico"
cmake --build "$build" -j"$(nproc)"
cmake --build "$build" --target zobrik_windows_zip zobrik_windows_setup
cp "$build/zobrik-$CROSS_BUILD_VERSION-windows-x64.zip" \
    "$build/zobrik-$CROSS_BUILD_VERSION-windows-x64-setup.exe" "$out/"
echo "$out/zobrik-$CROSS_BUILD_VERSION-windows-x64.zip"
echo "$out/zobrik-$CROSS_BUILD_VERSION-windows-x64-setup.exe"
