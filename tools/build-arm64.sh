#!/usr/bin/env bash
# tools/build-arm64.sh OUTDIR: the game for Linux on arm64, cross-compiled here with Debian's
# cross compilers against Debian's own arm64 libraries (tools/arm64-sysroot.sh), written as
# OUTDIR/zobrik_VERSION_arm64.deb. Its Depends are those of the native package of the same tree,
# OUTDIR/zobrik_VERSION_amd64.deb, which is built first (tools/build-deb.sh). With
# ZOBRIK_ARM64_TESTS=ON (the default) the unit tests are built too, to run under qemu: ctest
# --test-dir in the build folder. Installs what is missing; the same commit gives the same bytes.
set -euo pipefail
shopt -s inherit_errexit  # a failure inside $(...) stops the script too
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:?usage: tools/build-arm64.sh OUTDIR}" && cd "$1" && pwd)
source "$here/tools/packages.sh"
ensure_packages "${GAME_PACKAGES[@]}" "${ARM64_PACKAGES[@]}"
source "$here/tools/reproducible.sh"
source "$here/tools/cross-deps.sh"
source "$here/tools/arm64-sysroot.sh"

native=$("$here/tools/build-deb.sh" "$out")
sysroot=$(arm64_sysroot)
build=${ZOBRIK_ARM64_BUILD:-$here/build-arm64}
toolchain=$here/cmake/aarch64-linux-gnu.cmake
configure_cross_build "$build" "$sysroot $(sha256sum < "$toolchain")" cmake -- -S "$here" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DZOBRIK_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=Release -DZOBRIK_BENCHMARKS=OFF \
    -DZOBRIK_TESTS="${ZOBRIK_ARM64_TESTS:-ON}" \
    -DZOBRIK_DEB_DEPENDS="$(dpkg-deb -f "$native" Depends)"
cmake --build "$build" -j"$(nproc)"
rm -rf "$build/package"
cpack -G DEB -B "$build/package" --config "$build/CPackConfig.cmake" > /dev/null
cp "$build/package/zobrik_${CROSS_BUILD_VERSION}_arm64.deb" "$out/"
echo "$out/zobrik_${CROSS_BUILD_VERSION}_arm64.deb"
