#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it in its folder, build/game.
set -euo pipefail
shopt -s inherit_errexit  # a failure inside $(...) stops the script too
cd "$(dirname "$0")"
source tools/packages.sh
ensure_packages "${GAME_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZOBRIK_TESTS=OFF
cmake --build build -j"$(nproc)"
cd build/game
exec ./zobrik
