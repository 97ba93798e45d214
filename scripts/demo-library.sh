#!/usr/bin/env bash
# Makes the demo music folder (once), points the settings of the build's
# program folder at it and has the Configurator build its library there
# without a window: the library run.sh starts the player on. Takes the
# build folder ("build" when none is given).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="$(cd "${1:-build}" && pwd)"
PROGRAM_FOLDER="$BUILD/Velmora"
DEMO="$BUILD/demo-music"
if [ -x "$BUILD/tools/velmora-demo-music" ] && [ ! -d "$DEMO" ]; then
  # Made apart and moved into place whole, so that a run cut short leaves
  # no half folder that would be taken for the demo next time.
  rm -rf "$DEMO.part"
  "$BUILD/tools/velmora-demo-music" "$DEMO.part"
  mv "$DEMO.part" "$DEMO"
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
  QT_QPA_PLATFORM=offscreen "$PROGRAM_FOLDER/velmora-configurator" Y
fi
