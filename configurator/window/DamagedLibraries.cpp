/*
 * Examines the library database file and, when it is unusable, asks whether to replace it. The
 * name for the kept file is worked out before asking, so the question shows the very name the
 * rename then uses. After a Yes the file is set aside, a database is ensured in its place, and the
 * current library switches to the first library both in the stored setting and in memory.
 */
#include "configurator/window/DamagedLibraries.h"

#include "common/DamagedDatabase.h"
#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/Schema.h"
#include "common/SettingsStore.h"

#include <QDateTime>
#include <QDir>

namespace {

const QString kFirstLibrary = QStringLiteral("MusicLibrary1");


} // namespace

QString ReplaceDamagedLibrariesQuestion(const QString& path, const QString& keptAs, DatabaseFileState state)
{
    const QString thing = SetAsideThing(state);
    // Each arg call binds only to the literal just before it, so %1 is the thing here and the
    // library name further down. The paths are joined outside those calls, so a % in a path is
    // left alone.
    return UnusableFileParagraph(Db::Libraries, state, path)
           + UnusableFileSubject(Db::Libraries, state)
           + QStringLiteral(" holds your Music Libraries and the play history.\n\nVelmora Configurator can set %1 "
                            "aside, keeping it as:")
                 .arg(thing)
           + PathParagraph(keptAs)
           + QStringLiteral("and make a new library database with one empty library, %1, which becomes the current "
                            "library. Then click 'Build Music Library' to build it from your music folders.\n\nSet "
                            "%2 aside and make a new library database now?")
                 .arg(kFirstLibrary, thing);
}

bool OfferToReplaceDamagedLibraries(DamageCheck check)
{
    const DatabaseFileState state = ExamineDatabaseFile(Db::Libraries, check);
    if (state == DatabaseFileState::InOrder)
        return false;
    const QString keptAs = DamagedFileName(gstrLibrariesDBPath, QDateTime::currentDateTime(), SetAsideWord(state));
    const QString title = UnusableFileTitle(state);
    if (AskQuestion(ReplaceDamagedLibrariesQuestion(gstrLibrariesDBPath, keptAs, state), title) != kAnswerYes)
        return false;
    QString error;
    // The || stops at a failed set-aside, so no new database is attempted while the old file still
    // holds the path. Either failure returns before the current library changes.
    if (!SetDamagedFileAside(gstrLibrariesDBPath, keptAs, &error) || !EnsureDatabaseFile(gstrLibrariesDBPath, &error)) {
        ShowErrorMessage({.message = QStringLiteral("The library database could not be replaced:")
                                     + PathParagraph(gstrLibrariesDBPath) + error,
                          .icon = MessageIcon::Error,
                          .title = title,
                          .fatal = false});
        return false;
    }
    if (ReadSetting(QStringLiteral("CurrentMusicLibrary")).compare(kFirstLibrary, Qt::CaseInsensitive) != 0)
        WriteSetting(QStringLiteral("CurrentMusicLibrary"), kFirstLibrary);
    gstrCurrentMusicLibrary = kFirstLibrary;
    return true;
}
