#!/usr/bin/env bash
# Sets up the machine, builds the programs and the program folder, makes a
# demo music folder, has the Configurator build its library without a window
# and starts the player on it.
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
  # The path reaches SQL as a value read from a file, never as statement
  # text, so any character in it (a quote, say) is stored as it is.
  VALUE_FILE="$(mktemp)"
  printf '%s' "$DEMO" > "$VALUE_FILE"
  sqlite3 "$PROGRAM_FOLDER/VLMRSettings.mdb" \
    "INSERT INTO Settings (SettingName, SettingValue) VALUES ('MusicPath', CAST(readfile('$VALUE_FILE') AS TEXT)) ON CONFLICT(SettingName) DO UPDATE SET SettingValue = excluded.SettingValue;"
  rm -f "$VALUE_FILE"
  # Offscreen, the Configurator builds the library and exits by itself; with
  # a window it would wait for that window to be closed.
  QT_QPA_PLATFORM=offscreen "$PROGRAM_FOLDER/velmora-configurator" Y || true
fi
exec "$PROGRAM_FOLDER/velmora"
