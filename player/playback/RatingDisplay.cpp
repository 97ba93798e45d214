#include "player/playback/RatingDisplay.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/TextHelpers.h"
#include "player/playback/NowPlayingModel.h"

QString RatingText(const QVariant& rating)
{
    return QString::number(NullToNumber(rating));
}

void GetRatings(const QString& fileName)
{
    // The queue may hold the file name with its ampersands doubled for a
    // caption; the library holds it plain.
    const QString key = UnformatCaption(fileName);
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return;
    const auto rows = GetRecordset(QStringLiteral("SELECT Rating FROM %1 WHERE Filename = ?").arg(table),
                                   kLibrariesDB, {key});
    if (!rows || rows->Bof() || rows->Eof())
        return;
    const int rating = RatingText(rows->Field(QStringLiteral("Rating"))).toInt();
    NowPlaying().Update([rating](NowPlayingState& s) { s.rating = rating; });
}
