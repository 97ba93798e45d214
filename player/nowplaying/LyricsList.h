#pragma once
// The lyric list as the Lyrics screen draws it from the now-playing model.
class QListWidget;
struct NowPlayingState;

// Fills the list with the model's lines when they changed, then lights the
// timed line reached: bold, yellow (white on a yellow list), the others
// plain, and scrolls so that it heads a 30-line page.
void DrawLyricsList(QListWidget* list, const NowPlayingState& state);
