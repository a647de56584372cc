# Sourced by run.sh, test.sh and the build scripts in tools/: ensure_packages installs the Debian
# packages that are missing, and only those; the lists below name what each build and test needs.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    # On the standard error: a script's standard output is what it made.
    echo "Installing missing packages: ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -q >&2
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
        "${missing[@]}" >&2
}

# What building the game needs.
GAME_PACKAGES=(cmake make g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core)

# What the native tests need: the test libraries, clang for the fuzzers, Xvfb and the tools that
# drive the real program, the compositors and window managers it is played on with their
# screenshot and typing tools, a session bus with Python's bindings for the screensaver service the
# tests serve on it, and what checks the installed tree and the package.
NATIVE_TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth
                      xdotool x11-utils imagemagick python3 python3-xlib python3-pil
                      desktop-file-utils appstream dpkg-dev file lintian man-db weston
                      sway grim wtype i3-wm openbox cage xwayland dbus-daemon python3-dbus
                      python3-gi)

# What the Windows cross build needs, and what runs its tests.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev zip wine wine64
                  libfreetype-dev googletest python3-pefile nsis)

# What a release needs beyond its builds: the commit it is made from.
RELEASE_PACKAGES=(git)

# What the Linux arm64 cross build needs, and what runs its tests.
ARM64_PACKAGES=(crossbuild-essential-arm64 qemu-user-static dpkg-dev file)

# What tools/check-debian-package.sh needs on the machine; the rest it installs in its roots.
DEBIAN_CHECK_PACKAGES=(debootstrap git dpkg-dev)

# What the web build needs, and the browsers its tests drive.
WEB_PACKAGES=(emscripten dpkg-dev libfreetype-dev python3-fonttools zip)
BROWSER_PACKAGES=(chromium firefox-esr python3-websocket)
