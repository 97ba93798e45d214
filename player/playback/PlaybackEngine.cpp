#include "player/playback/PlaybackEngine.h"

void PlaySong() {}
void NextSong() {}
void PlayNextSong() {}
bool IsMp3File(const QString& fileName) { return fileName.right(3).toUpper() == QLatin1String("MP3"); }
int VideoVolumeForSlider(double, bool) { return 0; }
double VolumeSliderValue() { return 0; }
QString DisplayArtist(const QString& storedArtist, bool) { return storedArtist; }
QString NowPlayingCaption(const QString& field) { return field; }
