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
    // The file name is raw text, as the library holds it. A song the
    // library does not know shows no rating, never the previous song's.
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (table.isEmpty())
        return;
    const auto rows = GetRecordset(QStringLiteral("SELECT Rating FROM %1 WHERE Filename = ?").arg(table),
                                   Db::Libraries, {fileName});
    // A song outside the library shows no rating, so that the thumbs do
    // not step from the previous song's value.
    const bool found = rows && !rows->Bof() && !rows->Eof();
    const int rating = found ? RatingText(rows->Field(QStringLiteral("Rating"))).toInt() : 0;
    NowPlaying().Update([rating](NowPlayingState& s) { s.rating = rating; });
}
