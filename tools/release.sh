#!/usr/bin/env bash
# tools/release.sh [--own-libraries] OUTDIR: every artifact of a release of the checked-out
# commit, into OUTDIR, with SHA256SUMS over them:
#   zobrik-VERSION.tar.gz               the sources of the commit (git archive), nothing untracked
#   zobrik_VERSION_amd64.deb            the Debian package (tools/build-deb.sh)
#   zobrik_VERSION_arm64.deb            the same for Linux on arm64 (tools/build-arm64.sh)
#   zobrik-VERSION-windows-x64.zip      the Windows zip and its installer (tools/build-windows.sh)
#   zobrik-VERSION-windows-x64-setup.exe
#   zobrik-VERSION-web.zip              the page (tools/build-web.sh)
# Every artifact is built from that tarball, unpacked in the work folder (ZOBRIK_RELEASE_BUILD,
# by default build-release in the clone), so a release holds exactly its commit, and its tarball
# is known to build it. A tree with uncommitted changes to tracked files is refused: its release
# would not hold what the builder sees. So is an OUTDIR inside the work folder, which each release
# makes afresh; and a work folder that holds anything this script did not make is left alone.
# The same commit gives the same bytes (tools/reproducible.sh), whatever the folder, time, umask,
# time zone or locale. The media libraries for Windows and the web come from the cache of built
# libraries that the scripts share; --own-libraries builds them afresh, in a cache of this run's
# own (deleted afterwards), so that two runs also check the libraries' builds. Installs what is
# missing.
set -euo pipefail
shopt -s inherit_errexit  # a failure inside $(...) stops the script too
here=$(cd "$(dirname "$0")/.." && pwd -P)
own_libraries=false
if [ "${1:-}" = --own-libraries ]; then
    own_libraries=true
    shift
fi
[ $# -eq 1 ] || { echo "usage: tools/release.sh [--own-libraries] OUTDIR" >&2; exit 2; }

refuse() {
    echo "tools/release.sh: $*" >&2
    exit 1
}
# Whether the path is the folder or inside it.
within() {
    [[ "$1/" == "${2%/}/"* ]]
}

source "$here/tools/packages.sh"
ensure_packages "${RELEASE_PACKAGES[@]}"
out=$(realpath -m "$1")
work=$(realpath -m "${ZOBRIK_RELEASE_BUILD:-$here/build-release}")
stamp=$work/.zobrik-release
within "$out" "$work" &&
    refuse "OUTDIR $out is inside the release's work folder $work, which each release makes afresh"
if [ -e "$work" ] && [ ! -e "$stamp" ] && [ -n "$(ls -A "$work")" ]; then
    refuse "$work holds files that no release made; empty it or name another work folder" \
        "(ZOBRIK_RELEASE_BUILD)"
fi
[ "$(git -C "$here" rev-parse --show-toplevel 2> /dev/null)" = "$here" ] ||
    refuse "$here is not a clone: a release is made from a commit"
changed=$(git -C "$here" status --porcelain --untracked-files=no | cut -c4- | paste -sd ' ')
[ -z "$changed" ] ||
    refuse "uncommitted changes to $changed: commit them, or set them aside (git stash), first"

ensure_packages "${GAME_PACKAGES[@]}" "${ARM64_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
    "${WEB_PACKAGES[@]}"

source "$here/tools/cross-deps.sh"
commit=$(git -C "$here" rev-parse HEAD)
version=$CROSS_BUILD_VERSION
rm -rf "$work"
mkdir -p "$work/dist" "$work/source"
touch "$stamp"
tarball=$work/dist/zobrik-$version.tar.gz
git -C "$here" archive --format=tar --prefix="zobrik-$version/" "$commit" | gzip -9 -n > "$tarball"
tar -xzf "$tarball" -C "$work/source"
source=$work/source/zobrik-$version
# The time that git archive wrote into the tarball, as its own scripts read it.
source "$source/tools/reproducible.sh"
if $own_libraries; then
    export ZOBRIK_DEPS_CACHE=$work/libraries
fi
echo "Releasing ZOBRIK $version from commit $commit (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"

export ZOBRIK_DEB_BUILD=$work/deb
ZOBRIK_ARM64_BUILD=$work/arm64 ZOBRIK_ARM64_TESTS=OFF "$source/tools/build-arm64.sh" "$work/dist" > /dev/null
ZOBRIK_WINDOWS_BUILD=$work/windows ZOBRIK_WINDOWS_TESTS=OFF \
    "$source/tools/build-windows.sh" "$work/dist" > /dev/null
ZOBRIK_WEB_BUILD=$work/web "$source/tools/build-web.sh" "$work/dist" > /dev/null

artifacts=("zobrik_${version}_amd64.deb" "zobrik_${version}_arm64.deb" "zobrik-$version-windows-x64.zip"
           "zobrik-$version-windows-x64-setup.exe" "zobrik-$version-web.zip"
           "zobrik-$version.tar.gz")
mkdir -p "$out"
for artifact in "${artifacts[@]}"; do
    install -m 644 "$work/dist/$artifact" "$out/"  # readable by all, whatever the umask
done
(cd "$out" && sha256sum "${artifacts[@]}" > SHA256SUMS)
cat <<WHERE
$out/zobrik_${version}_amd64.deb: cpack, from a Release build with Debian's g++ and the system's SDL2
$out/zobrik_${version}_arm64.deb: cpack, from Debian's arm64 cross g++ and Debian's arm64 SDL2
$out/zobrik-$version-windows-x64.zip: mingw-w64 g++, with the media libraries built from Debian's sources
$out/zobrik-$version-windows-x64-setup.exe: NSIS, from the same files as the zip
$out/zobrik-$version-web.zip: Debian's Emscripten, with the media libraries built from Debian's sources
$out/zobrik-$version.tar.gz: git archive of $commit, from which all of the above were built
$out/SHA256SUMS
WHERE
if $own_libraries; then
    rm -rf "$work/libraries"
fi
