#pragma once
// What the History screen shows for a list of N entries: the page, the
// buttons that depend on N, the ten panels' texts and the buttons offered
// once an entry is chosen. The form only applies these.
#include "player/charts/History.h"

#include <QString>

#include <optional>

inline constexpr int kHistoryRowsPerPage = 10;

// The page a page-label text names: its leading number rounded to a whole
// number, 1 when it is below 1 or not a number.
qint64 HistoryPageFromLabel(const QString& text);

struct HistoryPagePlan {
    qint64 page = 1;          // the page drawn
    qint64 pageCount = 0;     // lblMaxPage
    qint64 firstPosition = 1; // position of panel 1
    int panelsFilled = 0;     // panels 1..panelsFilled show entries, the rest are hidden
    bool clearVisible = false;    // Clear History
    bool playlistVisible = false; // Create Playlist From History
    bool pagingVisible = false;   // page buttons and slider

    bool operator==(const HistoryPagePlan&) const = default;
};
HistoryPagePlan PlanHistoryPage(qint64 count, qint64 page, bool showPlaylistButtons);

// The buttons offered when an entry is chosen; nullopt leaves a button as
// it is (the touch has hidden it just before).
struct HistoryItemButtons {
    std::optional<bool> play;
    std::optional<bool> playNext;
    bool remove = false;

    bool operator==(const HistoryItemButtons&) const = default;
};
HistoryItemButtons PlanHistoryItemButtons(bool creditMode, qint32 credits, qint64 queueLength, bool showPlayNow,
                                          bool showRemove);

// One panel's texts, in caption form.
struct HistoryPanelText {
    QString number; // "12."
    QString artist;
    QString title;
    QString album;
    bool yearShown = false;
    QString year;
    QString time;
    std::optional<double> numberPointSize; // UseAllCaps only: 11 below 1000, else 8
};
HistoryPanelText HistoryPanelFor(const HistoryEntry& entry, qint64 position, bool allCaps, bool reverseNames);
