#pragma once
// Program-wide state of the song editors and the cover finder.

// The stop request of a running cover search: the finder's Stop Searching
// sets it, a search clears it when it starts and reads it after each
// candidate.
inline bool gblnStopCoverSearch = false;
// Set by an opener so that the cover finder's next start runs no search.
inline bool gblnNoAutoCoverSearch = false;

inline void ResetSongInfoState()
{
    gblnStopCoverSearch = false;
    gblnNoAutoCoverSearch = false;
}
