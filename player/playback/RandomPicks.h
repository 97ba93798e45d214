#pragma once
// Songs the player queues by itself: random mode and the Auto DJ.
#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct SongListRow;

// Carries out the random mode the caller has just set in gblnRandomMode:
// when switched on with nothing playing, starts a random song at once (or
// the songs already waiting), and with ShowUpNext a random song then waits
// as entry 1; switched on while a song plays it changes nothing at once.
void ToggleRandom();

// A pick to play now, or random mode's pre-pick that waits as the next song
// and gives way to a patron's pick (the entry carries the mark).
enum class RandomPick { Plain, UpNext };

// Appends one random song from the song cache (or, with RandomUseAutoDJ,
// one Auto DJ song); marks the next start as auto-picked. Starts nothing.
void QueueRandomSong(RandomPick pick = RandomPick::Plain);

// Appends one song drawn from the Auto DJ candidates; marks the next start
// as auto-picked. Starts nothing; an empty pool adds nothing.
void QueueAutoDJSong(RandomPick pick = RandomPick::Plain);

// With ShowUpNext in random mode and fewer than two entries queued, a random
// song is queued, marked, to wait as entry 1.
void PrePickUpNext();

// The numeric rating of a list row's Rating text (the leading number; 0
// for an empty or non-numeric text).
double RowRating(const QString& ratingText);

// Draws a row whose rating is at least ratingsMin, every such row equally
// likely; nothing when no row qualifies. `uniform` gives 0 <= r < 1.
std::optional<size_t> DrawQualifyingIndex(size_t count, const std::function<double(size_t)>& ratingOf,
                                          int ratingsMin, const std::function<double()>& uniform);
std::optional<size_t> DrawQualifyingRow(const std::vector<SongListRow>& rows, int ratingsMin,
                                        const std::function<double()>& uniform);

// The random source of the picks (0 <= r < 1); tests replace it.
inline std::function<double()> gRandomUniform;
