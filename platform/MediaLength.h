#pragma once
// A media file's length without playing it (headless, no audio output).
#include <QString>

// Length in milliseconds; 0 when the file cannot be opened or has no
// known length. Blocks for at most timeoutMs.
qint64 MediaLengthMs(const QString& path, int timeoutMs = 5000);
