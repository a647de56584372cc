#!/usr/bin/env bash
# ./test.sh [--quick] [CTEST ARGUMENTS...]
# Installs what is missing, builds with warnings as errors and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test through CTest. With --quick, only the native build
# and the unit and X11 end-to-end tests: nothing is installed or cross-built for Windows or the web.
# Further arguments go to ctest.
set -euo pipefail
shopt -s inherit_errexit  # a failure inside $(...) stops the script too
cd "$(dirname "$0")"
quick=false
if [ "${1:-}" = --quick ]; then
    quick=true
    shift
fi
source tools/packages.sh
ensure_packages "${GAME_PACKAGES[@]}" "${NATIVE_TEST_PACKAGES[@]}"
windows_build=""
arm64_build=""
web_build=""
if ! $quick; then
    ensure_packages "${WINDOWS_PACKAGES[@]}" "${ARM64_PACKAGES[@]}" "${WEB_PACKAGES[@]}" \
        "${BROWSER_PACKAGES[@]}" "${RELEASE_PACKAGES[@]}"
    # The Windows build and its unit tests, which CTest runs under Wine with the rest.
    windows_build=$PWD/build-windows
    ZOBRIK_WINDOWS_BUILD=$windows_build tools/build-windows.sh build-windows/dist
    # Linux on arm64, whose unit tests and program CTest runs under qemu-user.
    arm64_build=$PWD/build-arm64
    ZOBRIK_ARM64_BUILD=$arm64_build ZOBRIK_DEB_BUILD=$PWD/build-arm64/native \
        tools/build-arm64.sh build-arm64/dist
    # The page for the browser, which CTest plays in Chromium and Firefox.
    web_build=$PWD/build-web/dist
    ZOBRIK_WEB_BUILD=$PWD/build-web tools/build-web.sh build-web/dist
fi
# clang, so that the same build also makes the libFuzzer targets.
cmake -S . -B build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DZOBRIK_SANITIZE=ON -DZOBRIK_WERROR=ON -DZOBRIK_WINDOWS_BUILD="$windows_build" \
    -DZOBRIK_WEB_BUILD="$web_build" \
    -DZOBRIK_ARM64_BUILD="$arm64_build" -DZOBRIK_ARM64_DIST="${arm64_build:+$arm64_build/dist}"
cmake --build build-sanitize -j"$(nproc)"
cd build-sanitize
if $quick; then
    ctest --output-on-failure -j"$(nproc)" -L 'unit|x11' "$@"
else
    ctest --output-on-failure -j"$(nproc)" "$@"
fi
