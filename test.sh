#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test through CTest. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
ensure_packages "${GAME_PACKAGES[@]}" googletest libgtest-dev libbenchmark-dev \
    clang libclang-rt-14-dev xvfb xauth xdotool x11-utils imagemagick python3 python3-xlib python3-pil \
    desktop-file-utils appstream dpkg-dev file lintian man-db weston "${WINDOWS_PACKAGES[@]}" \
    "${WEB_PACKAGES[@]}" "${BROWSER_PACKAGES[@]}"
# The Windows build and its unit tests, which CTest runs under Wine with the rest.
ZOBRIK_WINDOWS_BUILD=$PWD/build-windows tools/build-windows.sh build-windows/dist
# The page for the browser, which CTest plays in Chromium.
ZOBRIK_WEB_BUILD=$PWD/build-web tools/build-web.sh build-web/dist
# clang, so that the same build also makes the libFuzzer targets.
cmake -S . -B build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DZOBRIK_SANITIZE=ON -DZOBRIK_WERROR=ON -DZOBRIK_WINDOWS_BUILD="$PWD/build-windows" \
    -DZOBRIK_WEB_BUILD="$PWD/build-web/dist"
cmake --build build-sanitize -j"$(nproc)"
cd build-sanitize
ctest --output-on-failure -j"$(nproc)" "$@"
