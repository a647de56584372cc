#!/usr/bin/env bash
# tools/build-web.sh OUTDIR: the game for the browser, built here with Debian's Emscripten and
# written as OUTDIR/zobrik-VERSION-web/ (index.html and the files it loads), and the same as
# OUTDIR/zobrik-VERSION-web.zip. Any static web server can serve the folder. Installs what is
# missing; the media libraries are built once, from Debian's source packages, into a cache outside
# the clone (tools/cross-deps.sh).
set -euo pipefail
shopt -s inherit_errexit  # a failure inside $(...) stops the script too
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:?usage: tools/build-web.sh OUTDIR}" && cd "$1" && pwd)
source "$here/tools/packages.sh"
ensure_packages "${GAME_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
source "$here/tools/cross-deps.sh"
source "$here/tools/reproducible.sh"
# Debian's emcc runs its JavaScript tools with whatever node comes first on the path; they need
# Debian's own modules (acorn) even when that node is not Debian's.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# And its Python tools with whatever python3 comes first on the path, unless told which: Debian's
# own, which they are written for and which starts at once (a version manager's python3 on the
# path is a script that costs a tenth of a second on each of the thousand runs of a build).
export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
# CMake runs the toolchain file again for every check it compiles, and that file asks emcc for its
# version twice unless the project it checks for already knows it: handed on, the same answers cost
# no run of emcc (the libraries' configuring is most of a first build).
emcmake=(emcmake cmake
         "-DCMAKE_TRY_COMPILE_PLATFORM_VARIABLES=CMAKE_C_COMPILER_VERSION;CMAKE_CXX_COMPILER_VERSION;EMSCRIPTEN_VERSION")

toolchain="$(emcc --version | head -n 1) $(dpkg-query -W -f='${Version}' emscripten)"
deps=$(cross_deps_prefix web "$toolchain" small "${emcmake[@]}")

build=${ZOBRIK_WEB_BUILD:-$here/build-web}
# The page's icons (its own, and the installed app's), painted by the game's own painter, which
# runs only on the build machine.
build_host_painter "$build" zobrik_images
mkdir -p "$build/host/page-icons"
"$build/host/zobrik_images" icons "$build/host/page-icons" 64 192 512
"$build/host/zobrik_images" maskable "$build/host/page-icons" 512

# Built for size, with link-time optimisation: the page is downloaded before it plays.
configure_cross_build "$build/game" "$deps" "${emcmake[@]}" -- -S "$here" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DZOBRIK_TESTS=OFF \
    -DCMAKE_CXX_FLAGS_MINSIZEREL="-Oz -flto -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_MINSIZEREL="-Oz -flto" \
    -DZOBRIK_BENCHMARKS=OFF -DZOBRIK_DEPS_PREFIX="$deps" -DCMAKE_FIND_ROOT_PATH="$deps" \
    -DCMAKE_PREFIX_PATH="$deps" -DZOBRIK_PAGE_ICONS="$build/host/page-icons"
cmake --build "$build/game" -j"$(nproc)" --target zobrik_web_zip
page=zobrik-$CROSS_BUILD_VERSION-web
rm -rf "${out:?}/$page"
cp -r "$build/game/web/$page" "$build/game/$page.zip" "$out/"
echo "$out/$page"
