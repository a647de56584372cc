#!/usr/bin/env bash
# tools/release.sh [--own-libraries] OUTDIR: every artifact of a release, built from the
# checked-out commit, into OUTDIR, with SHA256SUMS over them:
#   zobrik_VERSION_amd64.deb            the Debian package (tools/build-deb.sh)
#   zobrik_VERSION_arm64.deb            the same for Linux on arm64 (tools/build-arm64.sh)
#   zobrik-VERSION-windows-x64.zip      the Windows zip and its installer (tools/build-windows.sh)
#   zobrik-VERSION-windows-x64-setup.exe
#   zobrik-VERSION-web.zip              the page (tools/build-web.sh)
#   zobrik-VERSION.tar.gz               the sources of the commit, nothing untracked
# The same commit gives the same bytes (tools/reproducible.sh), whatever the folder, time, umask,
# time zone or locale. The media libraries for Windows and the web come from the cache of built
# libraries that the scripts share; --own-libraries builds them afresh, in a cache of this run's
# own (deleted afterwards), so that two runs also check the libraries' builds. Installs what is
# missing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
own_libraries=false
if [ "${1:-}" = --own-libraries ]; then
    own_libraries=true
    shift
fi
out=$(mkdir -p "${1:?usage: tools/release.sh [--own-libraries] OUTDIR}" && cd "$1" && pwd)
source "$here/tools/packages.sh"
ensure_packages "${RELEASE_PACKAGES[@]}" "${GAME_PACKAGES[@]}" "${ARM64_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
    "${WEB_PACKAGES[@]}"
source "$here/tools/reproducible.sh"
source "$here/tools/cross-deps.sh"

commit=$(git -C "$here" rev-parse HEAD)
version=$CROSS_BUILD_VERSION
work=${ZOBRIK_RELEASE_BUILD:-$here/build-release}
rm -rf "$work"
mkdir -p "$work/dist"
if $own_libraries; then
    export ZOBRIK_DEPS_CACHE=$work/libraries
fi
echo "Releasing ZOBRIK $version from commit $commit (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"

export ZOBRIK_DEB_BUILD=$work/deb
ZOBRIK_ARM64_BUILD=$work/arm64 ZOBRIK_ARM64_TESTS=OFF "$here/tools/build-arm64.sh" "$work/dist" > /dev/null
ZOBRIK_WINDOWS_BUILD=$work/windows ZOBRIK_WINDOWS_TESTS=OFF \
    "$here/tools/build-windows.sh" "$work/dist" > /dev/null
ZOBRIK_WEB_BUILD=$work/web "$here/tools/build-web.sh" "$work/dist" > /dev/null
git -C "$here" archive --format=tar --prefix="zobrik-$version/" "$commit" |
    gzip -9 -n > "$work/dist/zobrik-$version.tar.gz"

artifacts=("zobrik_${version}_amd64.deb" "zobrik_${version}_arm64.deb" "zobrik-$version-windows-x64.zip"
           "zobrik-$version-windows-x64-setup.exe" "zobrik-$version-web.zip"
           "zobrik-$version.tar.gz")
for artifact in "${artifacts[@]}"; do
    cp "$work/dist/$artifact" "$out/"
done
(cd "$out" && sha256sum "${artifacts[@]}" > SHA256SUMS)
cat <<WHERE
$out/zobrik_${version}_amd64.deb: cpack, from a Release build with Debian's g++ and the system's SDL2
$out/zobrik_${version}_arm64.deb: cpack, from Debian's arm64 cross g++ and Debian's arm64 SDL2
$out/zobrik-$version-windows-x64.zip: mingw-w64 g++, with the media libraries built from Debian's sources
$out/zobrik-$version-windows-x64-setup.exe: NSIS, from the same files as the zip
$out/zobrik-$version-web.zip: Debian's Emscripten, with the media libraries built from Debian's sources
$out/zobrik-$version.tar.gz: git archive of $commit
$out/SHA256SUMS
WHERE
if $own_libraries; then
    rm -rf "$work/libraries"
fi
