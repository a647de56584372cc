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
cross_builds=()
# Starts a cross build in the background, its output kept in build-logs/NAME.log until it ends.
start_cross_build() {
    local name=$1
    shift
    mkdir -p build-logs
    "$@" > "build-logs/$name.log" 2>&1 &
    cross_builds+=("$name:$!")
}
# A build still running when the script stops for another reason is stopped with it.
trap 'kill $(jobs -p) 2> /dev/null || true' EXIT
# Waits for every cross build, shows what each said, and fails naming those that failed.
finish_cross_builds() {
    local build failed=()
    for build in "${cross_builds[@]}"; do
        wait "${build#*:}" || failed+=("${build%%:*}")
        cat "build-logs/${build%%:*}.log"
    done
    if [ ${#failed[@]} -gt 0 ]; then
        echo "test.sh: these builds failed: ${failed[*]} (their logs are in build-logs/)" >&2
        exit 1
    fi
}
# The commit the builds are made from, where the tree has no changes of its own: a release of it
# is compared with them.
built_from=""
if ! $quick && git diff --quiet HEAD 2> /dev/null; then
    built_from=$(git rev-parse HEAD)
fi
if ! $quick; then
    ensure_packages "${WINDOWS_PACKAGES[@]}" "${ARM64_PACKAGES[@]}" "${WEB_PACKAGES[@]}" \
        "${BROWSER_PACKAGES[@]}" "${RELEASE_PACKAGES[@]}"
    # The cross builds run beside each other and beside the native one: much of each is fetching,
    # configuring and linking on one core, which leaves the other cores to the rest.
    # The Windows build and its unit tests, which CTest runs under Wine with the rest.
    windows_build=$PWD/build-windows
    start_cross_build windows env ZOBRIK_WINDOWS_BUILD="$windows_build" \
        tools/build-windows.sh build-windows/dist
    # Linux on arm64, whose unit tests and program CTest runs under qemu-user.
    arm64_build=$PWD/build-arm64
    start_cross_build arm64 env ZOBRIK_ARM64_BUILD="$arm64_build" \
        ZOBRIK_DEB_BUILD="$PWD/build-arm64/native" tools/build-arm64.sh build-arm64/dist
    # The page for the browser, which CTest plays in Chromium and Firefox.
    web_build=$PWD/build-web/dist
    start_cross_build web env ZOBRIK_WEB_BUILD="$PWD/build-web" tools/build-web.sh build-web/dist
fi
# clang, so that the same build also makes the libFuzzer targets. Configured once more when the
# cross builds have ended, to know their tests: that changes what CTest runs, not what is built.
configure_native_build() {
    cmake -S . -B build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
        -DZOBRIK_SANITIZE=ON -DZOBRIK_WERROR=ON "$@"
}
configure_native_build -DZOBRIK_WINDOWS_BUILD= -DZOBRIK_WEB_BUILD= -DZOBRIK_ARM64_BUILD= \
    -DZOBRIK_ARM64_DIST=
cmake --build build-sanitize -j"$(nproc)"
if ! $quick; then
    finish_cross_builds
    configure_native_build -DZOBRIK_WINDOWS_BUILD="$windows_build" -DZOBRIK_WEB_BUILD="$web_build" \
        -DZOBRIK_ARM64_BUILD="$arm64_build" -DZOBRIK_ARM64_DIST="$arm64_build/dist" \
        -DZOBRIK_BUILT_FROM="$built_from"
    cmake --build build-sanitize -j"$(nproc)"
fi
cd build-sanitize
if $quick; then
    ctest --output-on-failure -j"$(nproc)" -L 'unit|x11' "$@"
else
    # The release's builds never beside the tests that count frames or wait for Wine (the quiet
    # that tests/CMakeLists.txt describes in resources.json). Two tests more than cores: the
    # browsers' and Wine's tests spend much of their time waiting for a window or a page.
    ctest --output-on-failure -j"$(( $(nproc) + 2 ))" --resource-spec-file resources.json "$@"
fi
