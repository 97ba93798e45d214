#pragma once
// What the skin benchmarks share: the application (windows offscreen
// unless the caller chose a platform) and a program folder with the
// Classic skin drawn, seeded and active.
#include "skins/ClassicSkinArt.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinTable.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QTextStream>

#include <cstdlib>

namespace benchskin {

class ClassicSkinRun {
public:
    ClassicSkinRun(int& argc, char** argv) : m_offscreen(UseOffscreenWindows()), m_app(argc, argv), out(stdout)
    {
        if (!folder.IsValid()) {
            out << "cannot make a program folder: " << folder.Error() << "\n";
            return;
        }
        GenerateClassicSkinArt(folder.Path());
        SeedClassicSkinRows();
        gstrActiveSkin = QString::fromLatin1(kClassicSkinName);
        InvalidateSkinTable();
        m_ready = true;
    }
    ClassicSkinRun(const ClassicSkinRun&) = delete;
    ClassicSkinRun& operator=(const ClassicSkinRun&) = delete;

    // False (the reason written to `out`) when the folder could not be made.
    bool Ready() const { return m_ready; }

private:
    static bool UseOffscreenWindows()
    {
        if (!std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return true;
    }

    bool m_offscreen; // set before the application is made
    QApplication m_app;
    bool m_ready = false;

public:
    QTextStream out;
    testsupport::TempProgramFolder folder;
};

} // namespace benchskin
