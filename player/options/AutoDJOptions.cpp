/*
 * Carries the Auto DJ page's choices between the settings store and the globals, and works out
 * which of its controls are usable. LoadAutoDJSettings fills the globals from the store. A save
 * goes the other way: AutoDJSettingWrites gives the texts to store and ApplyAutoDJValues puts the
 * same values into the globals. Neither calls the other, so a caller that wants the values both
 * stored and in force needs both. The year and decade lists are queried again on each call.
 */
#include "player/options/AutoDJOptions.h"

#include "common/Database.h"
#include "common/LibraryNames.h"
#include "common/PlayerSettings.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsStore.h"
#include "player/options/OptionsState.h"

#include <QRegularExpression>

QString AutoDJSourceCaption(int mode)
{
    // The position is the mode less one, so mode 4 gives entry 3, "A Particular Genre". Reordering
    // the captions would change what an already stored AutoDJMode is shown as.
    static const char* const kCaptions[kAutoDJSources] = {
        "The Current Music Library", "An Alternate Music Library", "An Existing Playlist", "A Particular Genre",
        "A Specific Artist",         "An Individual Year",         "A Certain Decade",     "Recently Added Songs"};
    return mode >= 1 && mode <= kAutoDJSources ? QString::fromLatin1(kCaptions[mode - 1]) : QString();
}

bool IsAutoDJDecade(const QString& text)
{
    // Anchoring makes the whole text count: "1990's" matches but "1990's hits" does not. "1995's"
    // fails on its fourth digit, "1300's" and "2100's" on their first two. Being static, the
    // expression is built once.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("(14|15|16|17|18|19|20)[0-9]0's")));
    return pattern.match(text).hasMatch();
}

namespace {

QStringList DistinctColumn(const QString& library, const QString& column)
{
    QStringList values;
    // An empty result means the name was not accepted as a library table, and returning then keeps
    // it out of the SQL text.
    const QString table = LibraryTableSql(library);
    if (table.isEmpty())
        return values;
    // The column is one of two fixed names; only the checked table name is
    // joined into the statement.
    const auto rs = GetRecordset(QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY %1").arg(column, table), Db::Libraries);
    if (!rs)
        return values;
    for (const QVariantList& row : rs->Rows()) {
        // A NULL column becomes an empty string here, so it is dropped along with blank values.
        const QString value = row.value(0).toString();
        if (!value.isEmpty())
            values << value;
    }
    return values;
}

} // namespace

QStringList MusicYears(const QString& library)
{
    return DistinctColumn(library, QStringLiteral("SongYear"));
}

QStringList MusicDecades(const QString& library)
{
    QStringList decades;
    for (const QString& value : DistinctColumn(library, QStringLiteral("SongDecade")))
        if (IsAutoDJDecade(value))
            decades << value;
    return decades;
}

// With both switches off everything stays at its default, so no source is pressed or usable.
// Random use alone makes the sources usable but not the minutes.
AutoDJControls AutoDJControlState(bool autoDJ, bool randomUse, int mode)
{
    AutoDJControls state;
    state.minutesLive = autoDJ;
    state.sourcesLive = autoDJ || randomUse;
    if (state.sourcesLive) {
        // The two fields differ for a mode below 1: mode 0 shows the first button pressed but
        // leaves no source control usable. Mode 5 gives 5 for both, and mode 9 gives 0 for both.
        state.pressedSource = mode < 1 ? 1 : (mode > kAutoDJSources ? 0 : mode);
        state.liveSource = mode >= 1 && mode <= kAutoDJSources ? mode : 0;
    }
    return state;
}

// Only builds the list; storing it is up to the caller. The names must stay the same as those
// LoadAutoDJSettings reads, or a saved value would not come back.
std::vector<std::pair<QString, QString>> AutoDJSettingWrites(const AutoDJValues& v)
{
    return {{QStringLiteral("AutoDJ"), SettingText(v.autoDJ)},
            {QStringLiteral("AutoDJMinutes"), QString::number(v.minutes)},
            {QStringLiteral("AutoDJMode"), QString::number(v.mode)},
            {QStringLiteral("AutoDJLibrary"), v.library},
            {QStringLiteral("AutoDJGenre"), v.genre},
            {QStringLiteral("AutoDJArtist"), v.artist},
            {QStringLiteral("AutoDJPlaylist"), v.playlist},
            {QStringLiteral("AutoDJYear"), v.year},
            {QStringLiteral("AutoDJDecade"), v.decade},
            {QStringLiteral("AutoDJDisplayNewDays"), QString::number(v.displayNewDays)},
            {QStringLiteral("AutoDJContinuous"), SettingText(v.continuous)},
            {QStringLiteral("RandomUseAutoDJ"), SettingText(v.randomUse)},
            {QStringLiteral("AutoDJNewDays"), QString::number(v.newDays)}};
}

// Copies the values as they are; the replacement of 0 minutes and of days below 1 happens in
// LoadAutoDJSettings alone.
void ApplyAutoDJValues(const AutoDJValues& v)
{
    gblnAutoDJ = v.autoDJ;
    gintAutoDJMinutes = v.minutes;
    gintAutoDJMode = v.mode;
    gstrAutoDJLibrary = v.library;
    gstrAutoDJGenre = v.genre;
    gstrAutoDJArtist = v.artist;
    gstrAutoDJPlaylist = v.playlist;
    gstrAutoDJYear = v.year;
    gstrAutoDJDecade = v.decade;
    gintAutoDJDisplayNewDays = v.displayNewDays;
    gblnAutoDJContinuous = v.continuous;
    gblnRandomUseAutoDJ = v.randomUse;
    gintAutoDJNewDays = v.newDays;
}

void LoadAutoDJSettings()
{
    const auto readBool = [](const char* name, bool& variable) {
        if (const auto value = ConvertBooleanSetting(ReadSetting(QLatin1String(name))))
            variable = *value;
    };
    const auto readInt = [](const char* name, int& variable) {
        if (const auto value = ConvertIntegerSetting(ReadSetting(QLatin1String(name))))
            variable = *value;
    };
    readBool("AutoDJ", gblnAutoDJ);
    readInt("AutoDJMinutes", gintAutoDJMinutes);
    readInt("AutoDJMode", gintAutoDJMode);
    // Texts need no conversion, so unlike the numbers and switches they replace their global
    // whatever was read.
    gstrAutoDJLibrary = ReadSetting(QStringLiteral("AutoDJLibrary"));
    gstrAutoDJGenre = ReadSetting(QStringLiteral("AutoDJGenre"));
    gstrAutoDJArtist = ReadSetting(QStringLiteral("AutoDJArtist"));
    gstrAutoDJPlaylist = ReadSetting(QStringLiteral("AutoDJPlaylist"));
    gstrAutoDJYear = ReadSetting(QStringLiteral("AutoDJYear"));
    gstrAutoDJDecade = ReadSetting(QStringLiteral("AutoDJDecade"));
    readInt("AutoDJDisplayNewDays", gintAutoDJDisplayNewDays);
    readBool("AutoDJContinuous", gblnAutoDJContinuous);
    readBool("RandomUseAutoDJ", gblnRandomUseAutoDJ);
    readInt("AutoDJNewDays", gintAutoDJNewDays);
    readInt("AutoDJVolumeLevel", gintAutoDJVolumeLevel);
    // Checked after the reads, so a global that kept its earlier value because the setting did not
    // convert is corrected too.
    if (gintAutoDJNewDays < 1)
        gintAutoDJNewDays = 30;
    if (gintAutoDJMinutes == 0)
        gintAutoDJMinutes = 10;
}

QString AutoDJVolumeCaption(int value)
{
    return QStringLiteral("Auto DJ Volume - %1%").arg(value);
}
