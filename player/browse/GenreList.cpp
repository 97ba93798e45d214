/*
 * Fills the shared genre list from the current music library and words the genre buttons.
 * LoadGenreList first takes over the stored library name, if there is one, because the table it
 * queries is derived from that global. The button functions work only on the name and count texts
 * they are given.
 */
#include "player/browse/GenreList.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"

void LoadGenreList()
{
    const QString current = ReadSetting(QStringLiteral("CurrentMusicLibrary"));
    if (!current.isEmpty())
        gstrCurrentMusicLibrary = current;
    // Cleared before the table and query checks, so a failure leaves an empty list and not the
    // previous library's genres.
    lstGenres.clear();
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return;
    // Genres and decades share one list; UNION makes a genre and a decade of
    // the same name and count one row. Both columns group without regard to
    // case, and digits (the decades) sort before letters.
    const auto rs = GetRecordset(QStringLiteral("SELECT Genre, Count(Genre) FROM %1 GROUP BY Genre"
                                                " UNION SELECT SongDecade, Count(SongDecade) FROM %1 GROUP BY SongDecade"
                                                " ORDER BY Genre")
                                     .arg(table),
                                 Db::Libraries);
    if (!rs)
        return;
    for (const QVariantList& row : rs->Rows()) {
        const QString name = TrimBlanks(NullToString(row.value(0)));
        if (name.isEmpty())
            continue;
        lstGenres.push_back({name, NullToString(row.value(1))});
        // Set only while still empty: the first name kept supplies the letter, and a later reload
        // does not replace it.
        if (gstrFirstGenreLetter.isEmpty())
            gstrFirstGenreLetter = name.left(1);
    }
}

QString GenreCountLine(const QString& count)
{
    bool ok = false;
    const double value = count.trimmed().toDouble(&ok);
    // The count is shown as given and its number only picks the wording: "1" gives "(1
    // Selection)", "12" gives "(12 Selections)".
    return QStringLiteral("(") + count + (ok && value == 1.0 ? QStringLiteral(" Selection)") : QStringLiteral(" Selections)"));
}

GenreButtonText GenreButtonContent(const QString& name, const QString& count, bool useAllCaps)
{
    QString caption = FormatCaption(name);
    // Done before the count line is joined on, so that line keeps its mixed case while caption and
    // tag both get capitals.
    if (useAllCaps)
        caption = caption.toUpper();
    return {caption + QStringLiteral("\n\n") + GenreCountLine(count), caption};
}
