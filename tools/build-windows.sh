#!/usr/bin/env bash
# tools/build-windows.sh OUTDIR: the Windows x64 build, cross-compiled here from what Debian ships,
# written as OUTDIR/zobrik-VERSION-windows-x64.zip. Unpack it anywhere and double-click
# zobrik.exe. Installs what is missing; the media libraries are built once, from Debian's source
# packages, into a cache outside the clone (tools/cross-deps.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:?usage: tools/build-windows.sh OUTDIR}" && cd "$1" && pwd)
source "$here/tools/packages.sh"
ensure_packages "${GAME_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
source "$here/tools/cross-deps.sh"
toolchain=$here/cmake/mingw-w64-x86_64.cmake

build_for_windows() {
    local source=$1 prefix=$2 package=$3 options=()
    case "$package" in
        freetype) options=(-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
                           -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DBUILD_SHARED_LIBS=ON) ;;
        libsdl2) options=(-DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF) ;;
        libsdl2-image)
            # Its installed package configuration asks for libpng even with the stb loader.
            sed -i 's/if(SDL2IMAGE_\(PNG\|JPG\) AND NOT SDL2IMAGE_VENDORED/& AND NOT SDL2IMAGE_BACKEND_STB/' \
                "$source/SDL2_imageConfig.cmake.in"
            options=(-DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF
                     -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF
                     -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF) ;;
        libsdl2-ttf) options=(-DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF) ;;
    esac
    cmake -S "$source" -B "$source/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DZOBRIK_DEPS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" "${options[@]}" > "$source/configure.log" 2>&1 ||
        { tail -40 "$source/configure.log"; return 1; }
    cmake --build "$source/build" -j"$(nproc)" > "$source/build.log" 2>&1 || { tail -40 "$source/build.log"; return 1; }
    cmake --install "$source/build" --strip > /dev/null
}

compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n 1)
deps=$(cross_deps_prefix windows-x64 "$compiler $(sha256sum "$0" "$toolchain")" build_for_windows)
# GoogleTest for the unit tests, which ./test.sh runs under Wine; built once, like the libraries.
gtest=$CROSS_DEPS_CACHE/googletest-windows-x64-$(echo "$compiler" \
    "$(dpkg-query -W -f='${Version}' googletest)" | sha256sum | cut -c1-16)
if [ ! -f "$gtest/.complete" ]; then
    cmake -S /usr/src/googletest -B "$gtest.work" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" -DBUILD_GMOCK=OFF > /dev/null
    cmake --build "$gtest.work" -j"$(nproc)" > /dev/null
    cmake --install "$gtest.work" > /dev/null
    touch "$gtest/.complete"
    rm -rf "$gtest.work"
fi

version=$(sed -n 's/^project(zobrik VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
build=${ZOBRIK_WINDOWS_BUILD:-$here/build-windows}
# What runs the cross-built tests: Wine, with the media libraries' DLLs on its path.
mkdir -p "$build"
printf '#!/bin/sh\nexec "%s/tools/wine-run.sh" "%s/bin" "$@"\n' "$here" "$deps" > "$build/wine-run"
chmod +x "$build/wine-run"
cmake -S "$here" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DZOBRIK_DEPS_PREFIX="$deps;$gtest" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$build/wine-run" -DCMAKE_BUILD_TYPE=Release -DZOBRIK_BENCHMARKS=OFF > /dev/null
cmake --build "$build" -j"$(nproc)"
cmake --build "$build" --target zobrik_windows_zip
cp "$build/zobrik-$version-windows-x64.zip" "$out/"
echo "$out/zobrik-$version-windows-x64.zip"
