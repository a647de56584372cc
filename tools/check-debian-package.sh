#!/usr/bin/env bash
# tools/check-debian-package.sh OUTDIR: the source package in debian/ built and checked as a
# distribution would, from the checked-out commit (nothing uncommitted), each step in a throwaway
# copy of a pristine Debian 12 root:
#   1. the upstream tarball zobrik_VERSION.orig.tar.gz (git archive, as tools/release.sh makes the
#      sources, without debian/, which the Debian tarball carries: a distribution's own debian/
#      replaces it); its build dependencies alone installed, dpkg-buildpackage -us -uc builds the
#      source and binary packages, running the unit tests;
#   2. lintian --pedantic on the .changes: no error and no warning but those of an initial upload;
#   3. the autopkgtest (debian/tests) with the null runner, which installs the package in that root
#      and plays it under Xvfb;
#   4. the binary package from debian/ and the one cpack makes (tools/build-deb.sh) hold the same
#      files, each file but the program the same bytes;
#   5. in a second root with arm64 added, dpkg-buildpackage -aarm64 -Pcross,nocheck makes the
#      arm64 package, with no test built or run.
# Writes into OUTDIR the packages and the logs of each step. Needs root (debootstrap, chroot);
# installs what is missing. The pristine root is made once, with debootstrap, and kept in
# ZOBRIK_DEBIAN_ROOT (by default /var/tmp/zobrik-debian-package/root), as are the packages the
# roots download; the throwaway copies are deleted.
set -euo pipefail
shopt -s inherit_errexit  # a failure inside $(...) stops the script too
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:?usage: tools/check-debian-package.sh OUTDIR}" && cd "$1" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "tools/check-debian-package.sh: needs root (chroot)" >&2; exit 2; }
source "$here/tools/packages.sh"
ensure_packages "${DEBIAN_CHECK_PACKAGES[@]}"
cache=${ZOBRIK_DEBIAN_CACHE:-/var/tmp/zobrik-debian-package}
pristine=${ZOBRIK_DEBIAN_ROOT:-$cache/root}
archives=$cache/archives
version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
upstream=${version%-*}
arch=$(dpkg --print-architecture)

if [ ! -x "$pristine/bin/bash" ]; then
    echo "Making a pristine Debian 12 root in $pristine (debootstrap, once)"
    mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    rm -rf "$pristine.new"
    debootstrap --variant=minbase bookworm "$pristine.new" ${mirror:+"$mirror"} > "$out/debootstrap.log"
    mv "$pristine.new" "$pristine"
fi
mkdir -p "$archives/partial"

# A throwaway copy of the pristine root, with the machine's package sources, the source package's
# folder /build and the kept downloads; removed when the script ends.
roots=()
cleanup() {
    local root mount
    for root in "${roots[@]}"; do
        for mount in var/cache/apt/archives tmp/.X11-unix dev/pts dev sys proc; do
            umount -l "$root/$mount" 2>/dev/null || true
        done
        rm -rf "$root"
    done
}
trap cleanup EXIT
# Sets root: called as itself, not in $(...), whose subshell would keep roots to itself and leave
# the copy and its mounts behind.
new_root() {
    root=$(mktemp -d /var/tmp/zobrik-debian-run.XXXXXX)
    roots+=("$root")
    cp -a "$pristine/." "$root/"
    cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        rm -f "$root/etc/apt/sources.list"
        cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/"
    fi
    mkdir -p "$root/build" "$root/tmp/.X11-unix"
    for mount in proc sys dev dev/pts; do mount --bind "/$mount" "$root/$mount"; done
    mount --bind "$archives" "$root/var/cache/apt/archives"
}
in_root() {
    local root=$1
    shift
    chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin /bin/bash -euo pipefail -c "$*"
}
# in_root_logged ROOT LOG COMMAND: in_root, its output in OUTDIR/LOG; on a failure, its end shown.
in_root_logged() {
    local root=$1 log=$2
    shift 2
    in_root "$root" "$@" > "$out/$log" 2>&1 ||
        { tail -40 "$out/$log"; echo "FAIL: see $out/$log" >&2; return 1; }
}
apt_install='apt-get install -y -q --no-install-recommends'

echo "1. The source and binary packages of zobrik $version, built in a pristine root"
tarball=zobrik_$upstream.orig.tar.gz
git -C "$here" archive --format=tar --prefix="zobrik-$upstream/" HEAD -- . ':(exclude)debian' |
    gzip -9 -n > "$out/$tarball"
new_root
cp "$out/$tarball" "$root/build/"
git -C "$here" archive --format=tar --prefix="zobrik-$upstream/" HEAD -- debian | tar xf - -C "$root/build"
in_root_logged "$root" build-deps.log "cd /build && tar xzf $tarball && apt-get update -q && \
    $apt_install build-essential dpkg-dev && apt-get build-dep -y -q ./zobrik-$upstream"
in_root_logged "$root" build.log "cd /build/zobrik-$upstream && dpkg-buildpackage -us -uc"
grep -q "100% tests passed" "$out/build.log" ||
    { echo "FAIL: the build ran no unit tests, see $out/build.log"; exit 1; }
grep -E "tests passed|tests failed" "$out/build.log"
changes=zobrik_${version}_$arch.changes
cp "$root/build/"*.dsc "$root/build/"*.debian.tar.* "$root/build/"*.deb "$root/build/$changes" \
    "$root/build/"*.buildinfo "$out/"

echo "2. lintian --pedantic on $changes"
in_root "$root" "$apt_install lintian > /dev/null && cd /build && lintian --pedantic \
    --display-info --tag-display-limit 0 $changes" > "$out/lintian.log" 2>&1 || true
cat "$out/lintian.log"
# An initial upload closes no bug yet; nothing else may warn.
faults=$(grep -E '^(E|W): ' "$out/lintian.log" | grep -v ' initial-upload-closes-no-bugs' || true)
[ -z "$faults" ] || { echo "FAIL: lintian:"; echo "$faults"; exit 1; }

echo "3. The autopkgtest, with the null runner, in the same root"
in_root_logged "$root" autopkgtest.log "$apt_install autopkgtest > /dev/null && cd /build && \
    autopkgtest --output-dir=/build/autopkgtest zobrik_$version.dsc zobrik_${version}_$arch.deb -- null"
grep -E '^play +' "$out/autopkgtest.log"

echo "4. The same files as the package cpack makes"
in_root_logged "$root" cpack.log "cd /build && rm -rf cpack zobrik-$upstream && \
    dpkg-source -x zobrik_$version.dsc && cd zobrik-$upstream && \
    ZOBRIK_DEB_BUILD=/build/cpack/build tools/build-deb.sh /build/cpack"
mkdir -p "$out/contents"
for made in debian cpack; do
    deb=$root/build/zobrik_${version}_$arch.deb
    [ $made = debian ] || deb=$root/build/cpack/zobrik_${upstream}_$arch.deb
    rm -rf "$out/contents/$made"
    dpkg-deb -x "$deb" "$out/contents/$made"
    # Each path with its kind and mode, and the bytes of all but the program, which each build
    # compiles with flags of its own.
    (cd "$out/contents/$made" && find . -printf '%y %m %p %l\n' | sort) > "$out/contents/$made.list"
    (cd "$out/contents/$made" && find . -type f ! -path ./usr/lib/games/zobrik/zobrik -print0 |
        sort -z | xargs -0 sha256sum) > "$out/contents/$made.sums"
done
# Only a package with a Debian revision has a changelog of that revision.
grep -v 'changelog.Debian.gz' "$out/contents/debian.list" > "$out/contents/debian-upstream.list"
diff -u "$out/contents/cpack.list" "$out/contents/debian-upstream.list" ||
    { echo "FAIL: the two packages hold different files"; exit 1; }
grep -v 'changelog.Debian.gz' "$out/contents/debian.sums" | diff -u "$out/contents/cpack.sums" - ||
    { echo "FAIL: the two packages' files differ"; exit 1; }
echo "the same $(wc -l < "$out/contents/cpack.list") paths, and the same bytes in all but the program"

echo "5. The arm64 cross build, in a second pristine root"
new_root
cp "$out/$tarball" "$out"/*.dsc "$out"/*.debian.tar.* "$root/build/"
in_root_logged "$root" cross-deps.log "dpkg --add-architecture arm64 && apt-get update -q && \
    $apt_install build-essential dpkg-dev crossbuild-essential-arm64 && cd /build && \
    dpkg-source -x zobrik_$version.dsc && apt-get build-dep -y -q -a arm64 -P cross,nocheck ./zobrik-$upstream"
in_root_logged "$root" cross.log "cd /build/zobrik-$upstream && DEB_BUILD_OPTIONS=nocheck \
    dpkg-buildpackage -aarm64 -Pcross,nocheck -us -uc -b"
! grep -qE "tests passed|tests failed|Test project" "$out/cross.log" ||
    { echo "FAIL: nocheck ran tests, see $out/cross.log"; exit 1; }
cp "$root/build/zobrik_${version}_arm64.deb" "$out/"
rm -rf "$out/contents/arm64"
dpkg-deb -x "$out/zobrik_${version}_arm64.deb" "$out/contents/arm64"
[ "$(dpkg-deb -f "$out/zobrik_${version}_arm64.deb" Architecture)" = arm64 ] &&
    file "$out/contents/arm64/usr/lib/games/zobrik/zobrik" | grep -q 'ARM aarch64' ||
    { echo "FAIL: no arm64 program in zobrik_${version}_arm64.deb"; exit 1; }
dpkg-deb -f "$out/zobrik_${version}_arm64.deb" Depends
echo "zobrik_${version}_arm64.deb holds an arm64 program, with no test built or run"
echo "PASS: $out"
