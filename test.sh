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
build_logs=""
# Starts a cross build in the background, its output kept in build-logs/NAME.log and its exit
# status written to build-logs/NAME.status when it ends, which the tests that need it wait for
# (tools/wait-for-builds.sh, run by CTest beside the tests that need only the native build).
start_cross_build() {
    local name=$1
    shift
    mkdir -p "$build_logs"
    rm -f "$build_logs/$name.status"
    (
        "$@" > "$build_logs/$name.log" 2>&1 &
        build=$!
        trap 'kill $build 2> /dev/null' TERM
        status=0
        wait $build || status=$?
        echo "$status" > "$build_logs/$name.status"
    ) &
}
# A build still running when the script stops (a CTest run that needed none of them) stops with it.
trap 'kill $(jobs -p) 2> /dev/null || true' EXIT
# The commit the builds are made from, where the tree has no changes of its own: a release of it
# is compared with them.
built_from=""
if ! $quick && git diff --quiet HEAD 2> /dev/null; then
    built_from=$(git rev-parse HEAD)
fi
if ! $quick; then
    ensure_packages "${WINDOWS_PACKAGES[@]}" "${ARM64_PACKAGES[@]}" "${WEB_PACKAGES[@]}" \
        "${BROWSER_PACKAGES[@]}" "${RELEASE_PACKAGES[@]}"
    build_logs=$PWD/build-logs
    # The cross builds run beside each other, beside the native one and then beside the tests
    # that need none of them: much of each is fetching, configuring and linking on one core,
    # which leaves the other cores to the rest.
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
# clang, so that the same build also makes the libFuzzer targets. The cross builds' tests are
# known from the start by where the builds will be; they wait for them.
cmake -S . -B build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DZOBRIK_SANITIZE=ON -DZOBRIK_WERROR=ON -DZOBRIK_WINDOWS_BUILD="$windows_build" \
    -DZOBRIK_WEB_BUILD="$web_build" -DZOBRIK_ARM64_BUILD="$arm64_build" \
    -DZOBRIK_ARM64_DIST="${arm64_build:+$arm64_build/dist}" -DZOBRIK_BUILT_FROM="$built_from" \
    -DZOBRIK_BUILD_LOGS="$build_logs"
cmake --build build-sanitize -j"$(nproc)"
cd build-sanitize
if $quick; then
    ctest --output-on-failure -j"$(nproc)" -L 'unit|x11' "$@"
else
    # The release's builds never beside the tests that count frames or wait for Wine (the quiet
    # that tests/CMakeLists.txt describes in resources.json). Two tests more than cores: the
    # browsers' and Wine's tests spend much of their time waiting for a window or a page.
    ctest --output-on-failure -j"$(( $(nproc) + 2 ))" --resource-spec-file resources.json "$@"
fi
