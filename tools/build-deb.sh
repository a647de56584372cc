#!/usr/bin/env bash
# tools/build-deb.sh OUTDIR: the game as a Debian package for this machine, written as
# OUTDIR/zobrik_VERSION_ARCH.deb, built by cpack from a Release build of the checked-out tree.
# Installs what is missing; the same commit gives the same bytes (tools/reproducible.sh).
set -euo pipefail
shopt -s inherit_errexit  # a failure inside $(...) stops the script too
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:?usage: tools/build-deb.sh OUTDIR}" && cd "$1" && pwd)
source "$here/tools/packages.sh"
ensure_packages "${GAME_PACKAGES[@]}" dpkg-dev file
source "$here/tools/reproducible.sh"

build=${ZOBRIK_DEB_BUILD:-$here/build-deb}
cmake --fresh -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZOBRIK_TESTS=OFF \
    -DZOBRIK_BENCHMARKS=OFF > /dev/null
cmake --build "$build" -j"$(nproc)" > /dev/null
rm -rf "$build/package"
cpack -G DEB -B "$build/package" --config "$build/CPackConfig.cmake" > /dev/null
deb=$(find "$build/package" -maxdepth 1 -name '*.deb')
cp "$deb" "$out/"
echo "$out/$(basename "$deb")"
