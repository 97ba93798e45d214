#include "player/browse/ArtistList.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/TextHelpers.h"
#include "common/PlayerSettings.h"
#include "player/browse/BrowseState.h"
#include "player/library/LibraryPass.h"
#include "player/queue/QueueDisplay.h"

#include <QHash>

#include <algorithm>

void LoadArtistList()
{
    List2.clear();
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return;
    auto add = [first = true](const QString& name) mutable {
        if (first) {
            gstrFirstArtistLetter = name.left(1);
            first = false;
        }
        InsertSorted(List2, TrimBlanks(name));
    };
    // At start-up the names come from the scan of the library's names that
    // ran beside the window's building, in the order the query gives them.
    if (const LibrarySummary* summary = SharedLibrarySummary(table); summary && summary->artistNames) {
        for (const QString& name : *summary->artistNames)
            add(name);
        return;
    }
    // UNION drops names that differ only in case: both columns compare
    // without regard to case.
    const auto rs = GetRecordset(QStringLiteral("SELECT DISTINCT Artist FROM %1 UNION SELECT DISTINCT BandName FROM %1 ")
                                     .arg(table),
                                 Db::Libraries);
    if (!rs || rs->Bof() || rs->Eof())
        return;
    for (const QVariantList& row : rs->Rows()) {
        const QVariant& value = row.value(0);
        if (value.isNull())
            continue; // a missing name is no artist
        add(value.toString());
    }
}

void InsertSorted(QStringList& list, const QString& name)
{
    const auto less = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    // The start-up's names come in order: one comparison finds the end.
    if (list.isEmpty() || !less(name, list.constLast())) {
        list.append(name);
        return;
    }
    list.insert(std::upper_bound(list.begin(), list.end(), name, less), name);
}

ArtistButtonText ArtistButtonContent(const QString& name)
{
    return {QueueCaption(QueueDisplayArtist(name)), QueueCaption(name)};
}

qint32 PageCount(qint32 count, int perPage)
{
    if (perPage <= 0 || count <= 0)
        return 0;
    return count % perPage == 0 ? count / perPage : count / perPage + 1;
}

int PageRow(int page, int button, int perPage)
{
    return (page - 1) * perPage + button - 1;
}

std::optional<int> FindLetterJump(const QStringList& list, int keyAscii)
{
    // First index of each upper-cased initial, so that each code is one look-up.
    QHash<QString, int> firstOf;
    for (int i = list.size() - 1; i >= 0; --i) {
        if (!list.at(i).isEmpty())
            firstOf.insert(list.at(i).left(1).toUpper(), i);
    }
    for (int code = std::max(keyAscii, 0); code <= 254; ++code) {
        const auto found = firstOf.constFind(QString(QChar(code)).toUpper());
        if (found != firstOf.constEnd())
            return found.value();
    }
    return std::nullopt;
}

int PageOfRow(int row, int perPage)
{
    return perPage > 0 ? 1 + row / perPage : 1;
}

double LetterIndicatorTop(int row, int count)
{
    return count > 0 ? 1770.0 + 5415.0 * row / count : 1770.0;
}
