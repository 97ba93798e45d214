#pragma once
// What the skin benchmarks share: windows offscreen unless the caller chose
// a platform, and a program folder with the Classic skin drawn, seeded and
// active.
#include "skins/ClassicSkinArt.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinTable.h"
#include "tests/support/TempProgramFolder.h"

#include <QTextStream>

#include <cstdlib>

namespace benchskin {

inline void UseOffscreenWindows()
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// The Classic skin in the folder and active; false, with the reason on
// `out`, when the folder could not be made.
inline bool UseClassicSkin(const testsupport::TempProgramFolder& folder, QTextStream& out)
{
    if (!folder.IsValid()) {
        out << "cannot make a program folder: " << folder.Error() << "\n";
        return false;
    }
    GenerateClassicSkinArt(folder.Path());
    SeedClassicSkinRows();
    gstrActiveSkin = QString::fromLatin1(kClassicSkinName);
    InvalidateSkinTable();
    return true;
}

} // namespace benchskin
