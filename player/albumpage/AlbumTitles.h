#pragma once
// The album page's track list without a window: the listing queries, the
// title list rows, the track slot contents, the paging arithmetic and the
// letter jump. frmAlbumSelected shows what these decide.
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

class Recordset;

// One listed song (a row of the page's hidden title list). Every field is
// text, as the page shows it.
struct TitleListRow {
    QString Title;
    QString FileName;
    QString Album;
    QString Track;
    QString Duration;
    QString Artist;
    QString TimesPlayed;
    QString LastDateTimePlayed;
    QString BandName;
    QString HasLyrics;
    QString CDYear;
    QString CommentTitle;
    QString CommentText;
    QString Rating;
    QString SongYear;
};
