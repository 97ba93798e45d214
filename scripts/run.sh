#!/usr/bin/env bash
# Sets up the machine, builds the programs and the program folder, makes a
# demo music library and starts the Configurator on it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
PROGRAM_FOLDER="$PWD/build/Velmora"
DEMO="$PWD/build/demo-music"
if [ -x build/tools/velmora-demo-music ] && [ ! -d "$DEMO" ]; then
  build/tools/velmora-demo-music "$DEMO"
fi
if [ -d "$DEMO" ]; then
  sqlite3 "$PROGRAM_FOLDER/VLMRSettings.mdb" \
    "INSERT INTO Settings (SettingName, SettingValue) VALUES ('MusicPath', '$DEMO') ON CONFLICT(SettingName) DO UPDATE SET SettingValue = excluded.SettingValue;"
  "$PROGRAM_FOLDER/velmora-configurator" Y || true
fi
exec "$PROGRAM_FOLDER/velmora-configurator"
