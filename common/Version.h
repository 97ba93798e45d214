#pragma once
// The programs' version, shown in titles and error reports.
#include <QString>

inline constexpr int kVersionMajor = 8;
inline constexpr int kVersionMinor = 1;
inline constexpr int kVersionRevision = 0;

inline QString VersionText()
{
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}
