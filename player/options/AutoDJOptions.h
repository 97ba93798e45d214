#pragma once
// The Auto DJ page's rules: the eight song sources, the year and decade
// lists of the current library, which controls a state leaves usable, and
// the thirteen writes of a save.
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

inline constexpr int kAutoDJSources = 8;

// Source captions by mode (1..8).
QString AutoDJSourceCaption(int mode);

// "1400's" to "2090's" exactly: four digits ending in 0, an apostrophe, "s".
bool IsAutoDJDecade(const QString& text);

// The distinct non-empty SongYear values of the library table, ascending;
// empty when the name is no library table.
QStringList MusicYears(const QString& library);
// Its distinct SongDecade values that are decade names, ascending.
QStringList MusicDecades(const QString& library);

// What the page shows as usable for the two switches and the mode.
struct AutoDJControls {
    bool minutesLive = false;     // minutes box, its captions, the continuous switch
    bool sourcesLive = false;     // "Select Random Songs From:", the eight buttons
    int pressedSource = 0;        // 0: none
    int liveSource = 0;           // the source whose control is usable (0: none)
};
AutoDJControls AutoDJControlState(bool autoDJ, bool randomUse, int mode);

// What the controls hold when Save is pressed.
struct AutoDJValues {
    bool autoDJ = false;
    int minutes = 10;
    int mode = 1;
    QString library, genre, artist, playlist, year, decade;
    int displayNewDays = 30;
    bool continuous = false;
    bool randomUse = false;
    int newDays = 30;
};

// The thirteen settings a save writes, in order, with their stored texts.
std::vector<std::pair<QString, QString>> AutoDJSettingWrites(const AutoDJValues& values);
void ApplyAutoDJValues(const AutoDJValues& values);
// Reads the Auto DJ settings into the globals (a value that does not
// convert leaves its global), then puts 0 minutes to 10 and days below 1
// to 30.
void LoadAutoDJSettings();
// "Auto DJ Volume - 50%".
QString AutoDJVolumeCaption(int value);
