#!/usr/bin/env bash
# Sets up the machine, builds the programs and the program folder, makes a
# demo music folder, has the Configurator build its library without a window
# and starts the player on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
# Without the demo library the player still starts, and offers the
# Configurator.
bash scripts/demo-library.sh build || echo "run.sh: the demo library could not be built" >&2
exec "$PWD/build/Velmora/velmora"
