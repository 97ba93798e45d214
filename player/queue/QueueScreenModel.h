#pragma once
// What the queue screen shows for a queue and a page: the now-playing panel,
// six rows, counts and which buttons show. Plain values, so the paging and
// caption rules are testable without the screen.
#include "player/queue/QueueState.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

struct QueueRowModel {
    bool Visible = false;
    int Entry = -1;           // queue index shown
    QString FileName;
    QString Album;            // stored album (the cover's key)
    QString Number;           // "2." ...
    QString Artist;           // caption form
    QString Title;
    QString AlbumCaption;
    QString Year;
    bool YearVisible = false;
    std::optional<QString> Time; // nothing keeps the previous text
    bool Video = false;
};

struct QueueScreenModel {
    int Page = 1;                       // the page drawn (lblPage, at least 1)
    bool NowPlayingVisible = false;
    QueueRowModel NowPlaying;
    bool FollowedByVisible = false;
    std::array<QueueRowModel, 6> Rows;  // rows 1..6 at index 0..5
    QString SongCount;
    QString MaxPage;
    bool PageUpVisible = false;
    bool PageDownVisible = false;
    bool CreatePlaylistVisible = false;
    bool ClearQueueVisible = false;
    bool ShuffleQueueVisible = false;
    std::optional<QString> FromRandom;  // nothing leaves lblFromRandom as it is
};

// `pageLabel` is the number in lblPage (0 before the screen was shown).
// The up-next mark (FromRandom) is entry 1's own.
QueueScreenModel BuildQueueScreenModel(const std::vector<QueueEntry>& queue, int pageLabel);
