/*
 * Reads and changes the custom genres in the main database and works out the song rating's steps
 * and pictures. The lookup functions search a list made by LoadGenreEntries and return an index
 * into it, or -1. Adding, editing or deleting changes the database alone, so a list already loaded
 * must be loaded again to show it.
 */
#include "player/songinfo/GenreList.h"

#include "common/Database.h"
#include "player/songinfo/SongSave.h"

// The blank entry comes first even when the query fails; EditorGenreBox::Select relies on it being
// at index 0. Blank names in the table are skipped, so it stays the sole blank one.
std::vector<GenreEntry> LoadGenreEntries()
{
    std::vector<GenreEntry> entries{{QString(), kGenreByteNone}};
    const auto rs = GetRecordset(QStringLiteral("SELECT Genre FROM Genres ORDER BY Genre"), Db::Main);
    if (!rs)
        return entries;
    for (const QVariantList& row : rs->Rows()) {
        const QString name = row.value(0).toString();
        if (!name.trimmed().isEmpty())
            entries.push_back({name, kGenreByteCustom});
    }
    return entries;
}

int FindGenreEntry(const std::vector<GenreEntry>& entries, const QString& text)
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].text == text)
            return static_cast<int>(i);
    return -1;
}

int MatchGenreEntry(const std::vector<GenreEntry>& entries, const QString& genre)
{
    // An exact match wins, so with "rock" and "Rock" both listed each finds itself; " ROCK " would
    // find whichever comes first.
    const int exact = FindGenreEntry(entries, genre);
    if (exact >= 0)
        return exact;
    // The library compares genres without regard to case (or the blanks
    // around a name), so the editors do too.
    const QString wanted = genre.trimmed();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].text.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

bool AddGenre(const QString& name)
{
    return ExecuteSQLCommand(QStringLiteral("INSERT INTO Genres (Genre) VALUES (?)"), Db::Main, {name});
}

bool EditGenre(const QString& oldName, const QString& newName)
{
    if (newName.isEmpty())
        return false;
    return ExecuteSQLCommand(QStringLiteral("UPDATE Genres SET Genre = ? WHERE Genre = ?"), Db::Main,
                             {newName, oldName});
}

bool DeleteGenre(const QString& name)
{
    return ExecuteSQLCommand(QStringLiteral("DELETE FROM Genres WHERE Genre = ?"), Db::Main, {name});
}

// A step that would leave -3 to 3 is refused, not cut to the limit: "2" with step 2 stays "2". A
// caption that is no number counts as 0, so an empty one with step 1 gives "1".
QString StepRating(const QString& caption, int step)
{
    bool ok = false;
    const int value = caption.trimmed().toInt(&ok);
    const int current = ok ? value : 0;
    const int next = current + step;
    if (next < -3 || next > 3)
        return QString::number(current);
    return QString::number(next);
}

bool RatingPictureFile(const QString& caption, QString* file)
{
    // Indexed by rating + 3, so -3 is entry 0 and 3 is entry 6. Rating 0 succeeds with an empty
    // name; on false the output is left untouched.
    static const char* const pictures[] = {"Images/3ThumbsDown.gif", "Images/2ThumbsDown.gif",
                                           "Images/1ThumbDown.gif",  "",
                                           "Images/1ThumbUp.gif",    "Images/2ThumbsUp.gif",
                                           "Images/3ThumbsUp.gif"};
    bool ok = false;
    const int value = caption.trimmed().toInt(&ok);
    if (!ok || value < -3 || value > 3)
        return false;
    *file = QString::fromLatin1(pictures[value + 3]);
    return true;
}
