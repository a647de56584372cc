# Sourced by the scripts that build for Linux on arm64: Debian's own arm64 packages of the
# libraries the game and its tests link against, fetched by an apt of our own (the machine's
# sources, its architecture and its installed packages left alone) and unpacked into a folder,
# made once per set of versions in the cache of built libraries (tools/cross-deps.sh), and used
# only once every package is unpacked (tools/cache.sh).
#
#   arm64_sysroot  ->  prints the folder
#
# The folder is laid out as a Debian 12 root, /lib being /usr/lib; absolute links in it point
# within it. The cross compiler links against it (cmake/aarch64-linux-gnu.cmake), and
# qemu-aarch64-static -L FOLDER runs what it builds.

ARM64_SYSROOT_PACKAGES=(libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libgtest-dev libstdc++6 libgcc-s1)

# apt-get for arm64 alone, with its lists, status and downloads in APT_DIR.
arm64_apt() {
    local apt_dir=$1
    shift
    apt-get -q -o APT::Architecture=arm64 -o APT::Architectures=arm64 \
        -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts" \
        -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::State::status=$apt_dir/status" \
        -o "Dir::Cache::archives=$apt_dir/archives" -o "Dir::Cache::pkgcache=" \
        -o "Dir::Cache::srcpkgcache=" -o Debug::NoLocking=1 "$@"
}

arm64_sysroot() {
    local apt_dir
    apt_dir=$(mktemp -d)
    mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
    : > "$apt_dir/status"
    : > "$apt_dir/sources.list"
    [ -f /etc/apt/sources.list ] && sed -n '/^deb /p' /etc/apt/sources.list > "$apt_dir/sources.list"
    local file
    for file in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] && cp "$file" "$apt_dir/parts/"
    done
    arm64_apt "$apt_dir" update > "$apt_dir/update.log" 2>&1 ||
        { cat "$apt_dir/update.log" >&2; cache_fail "fetching the lists of arm64 packages failed"; }
    # The versions that would be fetched name the folder.
    local versions
    versions=$(arm64_apt "$apt_dir" install --simulate --no-install-recommends "${ARM64_SYSROOT_PACKAGES[@]}" 2>&1 |
        sed -n 's/^Inst \([^ ]*\) (\([^ ]*\).*/\1=\2/p' | sort)
    [ -n "$versions" ] || cache_fail "no arm64 packages found"
    local root
    root="$CROSS_DEPS_CACHE/arm64-sysroot-$(echo "$versions" | sha256sum | cut -c1-16)"
    cache_make "$root" arm64_sysroot_unpack "$apt_dir" "$root" >&2
    rm -rf "$apt_dir"
    echo "$root"
}

# The packages fetched into APT_DIR and unpacked into WORK, which is then moved to ROOT: their
# absolute links are made to point inside ROOT.
arm64_sysroot_unpack() {
    local apt_dir=$1 root=$2 work=$3
    echo "Fetching Debian's arm64 libraries into $root" >&2
    arm64_apt "$apt_dir" install --download-only -y --no-install-recommends "${ARM64_SYSROOT_PACKAGES[@]}" \
        > "$apt_dir/fetch.log" 2>&1 ||
        { cat "$apt_dir/fetch.log" >&2; cache_fail "fetching the arm64 packages failed"; }
    mkdir -p "$work/usr/lib" "$work/usr/bin" "$work/usr/sbin"
    ln -s usr/lib "$work/lib"
    ln -s usr/bin "$work/bin"
    ln -s usr/sbin "$work/sbin"
    local deb
    for deb in "$apt_dir"/archives/*.deb; do
        dpkg-deb --fsys-tarfile "$deb" | tar -x --keep-directory-symlink -C "$work" ||
            cache_fail "unpacking $(basename "$deb") failed"
    done
    # Links that name a path of the root (libfoo.so -> /lib/...) are made to point inside it.
    local link target
    while IFS= read -r link; do
        target=$(readlink "$link")
        ln -sfn "$root$target" "$link"
    done < <(find "$work" -type l -lname '/*')
}
