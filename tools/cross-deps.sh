# Sourced by the cross builds (tools/build-windows.sh, tools/build-web.sh, tools/build-arm64.sh)
# and by tools/release.sh: the game's version (CROSS_BUILD_VERSION), the cache outside the clone
# that the cross builds share (CROSS_DEPS_CACHE, where the arm64 sysroot is kept too), and, for
# Windows and the web, the media libraries built from Debian's own source packages, the same
# versions the Linux build links against. Each set is built once into that cache, keyed by the
# versions and the toolchain, and reused while neither changes; a set is used only once every
# step of its build has succeeded (tools/cache.sh).
#
#   cross_deps_prefix TOOLCHAIN_NAME TOOLCHAIN_ID KIND CMAKE...  ->  prints the prefix
#
# Each library (freetype, libsdl2, libsdl2-image, libsdl2-ttf, in that order) is configured with
# the command CMAKE... (cmake with a toolchain file, or a wrapper such as emcmake cmake). KIND is
# "shared" (libraries beside the program), or "small": static, optimised for size, with link-time
# optimisation and only the parts of each library that the game uses, for a page that is
# downloaded before it plays. TOOLCHAIN_ID should change whenever the compiler or the toolchain
# does. Each library's Debian copyright file is kept as
# PREFIX/licenses/NAME.txt, NAME being the source package's.

CROSS_DEPS_PACKAGES=(freetype libsdl2 libsdl2-image libsdl2-ttf)
# The game's version, as its CMakeLists.txt states it, which names what a cross build writes.
CROSS_BUILD_VERSION=$(sed -n 's/^project(zobrik VERSION \([0-9.]*\).*/\1/p' \
    "$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt")
CROSS_DEPS_CACHE=${ZOBRIK_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zobrik-deps}
source "$(dirname "${BASH_SOURCE[0]}")/cache.sh"

# The version of a source package that the installed development package was built from.
cross_deps_version() {
    local binary
    case "$1" in
        freetype) binary=libfreetype-dev ;;
        libsdl2) binary=libsdl2-dev ;;
        libsdl2-image) binary=libsdl2-image-dev ;;
        libsdl2-ttf) binary=libsdl2-ttf-dev ;;
    esac
    dpkg-query -W -f='${source:Version}' "$binary"
}

# Source lines of our own, made from the machine's binary package sources, so that apt-get source
# works without touching the machine's apt configuration.
cross_deps_fetch() {
    local into=$1 apt_dir=$2
    mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$into"
    : > "$apt_dir/sources.list"
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list > "$apt_dir/sources.list"
    fi
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && sed 's/^Types: *deb$/Types: deb-src/' "$file" > "$apt_dir/parts/$(basename "$file")"
    done
    for file in /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$file" > "$apt_dir/parts/$(basename "$file")"
    done
    local apt=(apt-get -q -o "Dir::Etc::SourceList=$apt_dir/sources.list"
               -o "Dir::Etc::SourceParts=$apt_dir/parts" -o "Dir::State::Lists=$apt_dir/lists"
               -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
    "${apt[@]}" update > "$apt_dir/update.log" 2>&1 ||
        { cat "$apt_dir/update.log" >&2; cache_fail "fetching the lists of source packages failed"; }
    local package
    for package in "${CROSS_DEPS_PACKAGES[@]}"; do
        (cd "$into" && "${apt[@]}" source "$package=$(cross_deps_version "$package")" \
            > "$apt_dir/source-$package.log" 2>&1) ||
            { cat "$apt_dir/source-$package.log" >&2; cache_fail "fetching the source of $package failed"; }
    done
}

# One library: only what the game uses, nothing from outside the source package.
cross_deps_build() {
    local source=$1 prefix=$2 package=$3 kind=$4
    shift 4
    # Any time the build writes in (a DLL's link time) is the source package's own, as Debian
    # builds it: the time of its changelog's last entry, whatever commit of the game is built.
    local -x SOURCE_DATE_EPOCH
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Timestamp)
    # The builder's own folders stay out of what is built (a library's __FILE__ in its
    # assertions): the sources are named as where Debian keeps a package's.
    local shared=ON build_type=Release options=(-DCMAKE_C_FLAGS="-ffile-prefix-map=$source=/usr/src/$package")
    if [ "$kind" = small ]; then
        shared=OFF
        build_type=MinSizeRel
        options+=(-DCMAKE_C_FLAGS_MINSIZEREL="-Oz -flto -DNDEBUG")
    fi
    case "$package" in
        freetype)
            options+=(-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
                      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DBUILD_SHARED_LIBS="$shared")
            # The game's font is TrueType, plain, with hinting of its own: its driver, the tables,
            # its own hinter and the renderer (the auto-hinter hints only fonts that have none);
            # nothing that other kinds of font need (compressed, variable, colour, bitmap
            # and SVG glyphs, PostScript names, fonts of the Mac). The hinting stays as Debian's
            # library has it, so that the letters come out as on the desktop.
            local option
            [ "$kind" = small ] && for option in FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_USE_LZW \
                FT_CONFIG_OPTION_POSTSCRIPT_NAMES FT_CONFIG_OPTION_ADOBE_GLYPH_LIST \
                FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK \
                FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_EMBEDDED_BITMAPS \
                TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_POSTSCRIPT_NAMES \
                TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF AF_CONFIG_OPTION_CJK \
                AF_CONFIG_OPTION_INDIC; do
                sed -i "s|^#define $option\\b|/* & */|" "$source/include/freetype/config/ftoption.h"
            done
            [ "$kind" = small ] && cat > "$source/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
            ;;
        libsdl2)
            local static=ON
            [ "$shared" = ON ] && static=OFF
            options+=(-DSDL_SHARED="$shared" -DSDL_STATIC="$static" -DSDL_TEST=OFF)
            # The game draws into the window's own pixels and plays no sound: of SDL's parts it
            # needs the video, the events, the controllers, the clock and the threads. On a
            # desktop, pads that speak HID are read through SDL's own HID drivers as well.
            local part
            for part in AUDIO RENDER OPENGL OPENGLES HAPTIC POWER SENSOR LOCALE MISC; do
                options+=(-DSDL_$part=OFF)
            done
            [ "$kind" = small ] && options+=(-DSDL_HIDAPI=OFF) ;;
        libsdl2-image)
            # Its installed package configuration asks for libpng even with the stb loader.
            sed -i 's/if(SDL2IMAGE_\(PNG\|JPG\) AND NOT SDL2IMAGE_VENDORED/& AND NOT SDL2IMAGE_BACKEND_STB/' \
                "$source/SDL2_imageConfig.cmake.in"
            options+=(-DBUILD_SHARED_LIBS="$shared" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF
                      -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF
                      -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF)
            # The game's images are PNG files.
            local format
            [ "$kind" = small ] && for format in BMP GIF LBM PCX PNM QOI SVG TGA XCF XPM XV PNG_SAVE; do
                options+=(-DSDL2IMAGE_$format=OFF)
            done ;;
        libsdl2-ttf) options+=(-DBUILD_SHARED_LIBS="$shared" -DSDL2TTF_HARFBUZZ=OFF
                               -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF) ;;
    esac
    # A toolchain looks for libraries only inside its find roots: the prefix is made one, through
    # our own toolchain file's setting or through the cache for one that appends to it.
    "$@" -S "$source" -B "$source/build" -DCMAKE_BUILD_TYPE="$build_type" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DZOBRIK_DEPS_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "${options[@]}" \
        > "$source/configure.log" 2>&1 ||
        { tail -40 "$source/configure.log" >&2; cache_fail "configuring $package failed"; }
    cmake --build "$source/build" -j"$(nproc)" > "$source/build.log" 2>&1 ||
        { tail -40 "$source/build.log" >&2; cache_fail "building $package failed"; }
    cmake --install "$source/build" --strip > /dev/null || cache_fail "installing $package failed"
}

cross_deps_prefix() {
    local toolchain_name=$1 toolchain_id=$2 kind=$3
    shift 3
    local versions=() package
    for package in "${CROSS_DEPS_PACKAGES[@]}"; do
        versions+=("$(cross_deps_version "$package")")
    done
    # Keyed by what shapes the libraries: the functions that fetch and build them, as bash reads
    # them (without their comments), not the rest of this file.
    local key
    key="$toolchain_name-$(echo "$toolchain_id" "$kind" "${CROSS_DEPS_PACKAGES[@]}" "${versions[@]}" \
        "$(declare -f cross_deps_version cross_deps_fetch cross_deps_build cross_deps_make |
            sha256sum | cut -c1-16)" | sha256sum | cut -c1-16)"
    local prefix="$CROSS_DEPS_CACHE/$key"
    cache_make "$prefix" cross_deps_make "$toolchain_name" "$kind" "$@" >&2
    echo "$prefix"
}

# The libraries built and installed into PREFIX, each with its terms; the sources, fetched into
# PREFIX/src, are removed once all is built. Their CMake packages find their files from where
# they are, so the prefix works once moved into the cache's place.
cross_deps_make() {
    local toolchain_name=$1 kind=$2
    shift 2
    local cmake=("${@:1:$#-1}") prefix=${!#}
    echo "Building the media libraries for $toolchain_name" >&2
    cross_deps_fetch "$prefix/src" "$prefix/apt"
    local package source
    for package in "${CROSS_DEPS_PACKAGES[@]}"; do
        source=$(find "$prefix/src" -maxdepth 1 -mindepth 1 -type d -name "${package}-[0-9]*" | head -n 1)
        [ -n "$source" ] || cache_fail "no source of $package in $prefix/src"
        cross_deps_build "$source" "$prefix" "$package" "$kind" "${cmake[@]}"
        # Its terms, as Debian states them, for whatever ships the library.
        mkdir -p "$prefix/licenses"
        cp "$source/debian/copyright" "$prefix/licenses/$package.txt" ||
            cache_fail "copying the terms of $package failed"
    done
    rm -rf "$prefix/src" "$prefix/apt"
}

# Configures a cross build of the game: afresh only the first time and when what a kept CMake cache
# cannot follow has changed (the libraries' folder changes with their versions, and a kept cache
# would go on finding the old ones); otherwise CMake takes what changed and the build goes on from
# what it has.
#
#   configure_cross_build BUILD INPUTS CMAKE... -- ARGUMENTS...
#
# INPUTS names what the cache cannot follow: the libraries' folders, the toolchain. CMAKE... is the
# command (cmake, or emcmake cmake), given -B BUILD and the ARGUMENTS.
configure_cross_build() {
    local build=$1 inputs=$2
    shift 2
    local command=()
    while [ "$1" != -- ]; do
        command+=("$1")
        shift
    done
    shift
    local fresh=(--fresh)
    if [ -f "$build/CMakeCache.txt" ] &&
        [ "$(cat "$build/zobrik-configured-for" 2>/dev/null)" = "$inputs" ]; then
        fresh=()
    fi
    "${command[@]}" "${fresh[@]}" -B "$build" "$@" > /dev/null
    echo "$inputs" > "$build/zobrik-configured-for"
}

# The game's painter of pictures (img/make_images.cpp) built for this machine, which runs it
# where a cross build needs its pictures: BUILD/host, with TARGET built.
build_host_painter() {
    local build=$1/host target=$2
    cmake -S "$(dirname "${BASH_SOURCE[0]}")/.." -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DZOBRIK_TESTS=OFF -DZOBRIK_BENCHMARKS=OFF > /dev/null
    cmake --build "$build" -j"$(nproc)" --target "$target" > /dev/null
}
