#pragma once
// The twenty most-played songs of a library table and how a place shows
// one; the actions a touch offers.
#include <QString>

#include <optional>
#include <vector>

inline constexpr int kTop20Slots = 20;

struct Top20Song {
    QString FileName;
    QString Artist;
    QString Title;
    QString Album;
    QString HasLyrics;
    QString Rating;
    qint64 TimesPlayed = 0;
};

// The most-played songs (count above 0, hidden songs included), at most
// twenty, highest count first. Nothing when the table is not a library or
// the query failed (reported).
std::optional<std::vector<Top20Song>> QueryTop20(const QString& table);

// Sets every play count of the table back to 0 and its last-played time to
// null, in one transaction; false when it failed (reported, nothing changed).
bool ClearPlayCounts(const QString& table);

// "Artist - Title" in caption form (capitals with UseAllCaps), and with
// showTimes a second line "(Played 1 Time)" / "(Played 12 Times)" that
// keeps its case.
QString Top20Caption(const Top20Song& song, bool allCaps, bool showTimes);

// What a touch on a song offers; nothing in credit mode without credits.
struct Top20Offer {
    // Set from ShowPlayNOWButton when the queue holds 1 or more, from
    // ShowAddToTopButton when it holds 2 or more; otherwise left as it is.
    std::optional<bool> playNowShown;
    std::optional<bool> addToTopShown;
};
std::optional<Top20Offer> PlanTop20Touch(bool creditMode, qint32 credits, qint64 queueLength, bool showPlayNow,
                                         bool showAddToTop);
