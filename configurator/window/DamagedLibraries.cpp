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

const QString kTitle = QStringLiteral("Database Damaged");
const QString kFirstLibrary = QStringLiteral("MusicLibrary1");


} // namespace

QString ReplaceDamagedLibrariesQuestion(const QString& path, const QString& keptAs)
{
    return QStringLiteral("The library database is damaged and cannot be read:") + PathParagraph(path)
           + QStringLiteral("It holds your Music Libraries and the play history.\n\nVelmora Configurator can set the "
                            "damaged file aside, keeping it as:")
           + PathParagraph(keptAs)
           + QStringLiteral("and make a new library database with one empty library, %1, which becomes the current "
                            "library. Then click 'Build Music Library' to build it from your music folders.\n\nSet "
                            "the damaged file aside and make a new library database now?")
                 .arg(kFirstLibrary);
}

bool OfferToReplaceDamagedLibraries(DamageCheck check)
{
    if (!IsDamagedDatabase(Db::Libraries, check))
        return false;
    const QString keptAs = DamagedFileName(gstrLibrariesDBPath, QDateTime::currentDateTime());
    if (AskQuestion(ReplaceDamagedLibrariesQuestion(gstrLibrariesDBPath, keptAs), kTitle) != kAnswerYes)
        return false;
    QString error;
    if (!SetDamagedFileAside(gstrLibrariesDBPath, keptAs, &error) || !EnsureDatabaseFile(gstrLibrariesDBPath, &error)) {
        ShowErrorMessage({.message = QStringLiteral("The damaged library database could not be replaced:")
                                     + PathParagraph(gstrLibrariesDBPath) + error,
                          .icon = MessageIcon::Error,
                          .title = kTitle,
                          .fatal = false});
        return false;
    }
    if (ReadSetting(QStringLiteral("CurrentMusicLibrary")).compare(kFirstLibrary, Qt::CaseInsensitive) != 0)
        WriteSetting(QStringLiteral("CurrentMusicLibrary"), kFirstLibrary);
    gstrCurrentMusicLibrary = kFirstLibrary;
    return true;
}
