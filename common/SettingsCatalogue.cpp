/*
 * Turns the text of stored settings into the player's global variables. Static tables pair each
 * setting name with a pointer to its variable, and the conversions check a text before anything is
 * stored through that pointer. ApplySavedSettings drives this: it walks garrSettings, which must
 * be filled beforehand, then asks the Settings table for the screen elements and the Skins table
 * for the animation flags. CarryOverRenamedSettings works on the database rows instead of the
 * variables, so its result reaches them only if it runs before garrSettings is read.
 */
#include "common/SettingsCatalogue.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"

#include <QDebug>

#include <array>
#include <cmath>

namespace {

// The form and the pointer type of a row must agree: bool* for Boolean, int* for Integer and
// LeadingInteger, QString* for Text. ApplySetting picks the pointer by the form with std::get, so
// a mismatch compiles and then throws std::bad_variant_access when that setting is applied. The
// credits of the four keys are Text because an empty value is allowed there, which the Integer
// form would refuse.
const std::array kCatalogue = std::to_array<CatalogueEntry>({
        // Skin and covers
        {"ActiveSkin", SettingForm::Text, &gstrActiveSkin},
        {"AlbumCoverFileName", SettingForm::Text, &gstrAlbumCoverFileName},
        {"OrderAlbumsBy", SettingForm::Text, &gstrOrderAlbumsBy},
        // General behaviour and display
        {"FullScreen", SettingForm::Boolean, &gblnFullScreen},
        {"Touchscreen", SettingForm::Boolean, &gblnTouchscreen},
        {"ShowAlbumCoverFrames", SettingForm::Boolean, &gblnShowAlbumCoverFrames},
        {"ShowToolTips", SettingForm::Boolean, &gblnShowToolTips},
        {"UseAllCaps", SettingForm::Boolean, &gblnUseAllCaps},
        {"PopupConfirmation", SettingForm::Boolean, &gblnPopupConfirmation},
        {"DisplayNew", SettingForm::Boolean, &gblnDisplayNew},
        {"DisplayNewDays", SettingForm::LeadingInteger, &gintDisplayNewDays},
        {"ShowSongDurations", SettingForm::Boolean, &gblnShowSongDurations},
        {"ShowQueueIndicator", SettingForm::Boolean, &gblnShowQueueIndicator},
        {"ShowTop20TimesPlayed", SettingForm::Boolean, &gblnShowTop20TimesPlayed},
        {"ReverseNames", SettingForm::Boolean, &gblnReverseNames},
        {"LockSongScrollbar", SettingForm::Boolean, &gblnLockSongScroll},
        {"ListByTrack", SettingForm::Boolean, &gblnListByTrack},
        {"AlbumCovers12", SettingForm::Boolean, &gblnAlbumCovers12},
        {"OneClickPlay", SettingForm::Boolean, &gblnOneClickPlay},
        {"AutoShuffle", SettingForm::Boolean, &gblnAutoShuffle},
        {"ReturnAfterPlay", SettingForm::Boolean, &gblnReturnAfterPlay},
        {"AllowRepeats", SettingForm::Boolean, &gblnAllowRepeats},
        {"CrossFade", SettingForm::Boolean, &gblnCrossFade},
        {"CrossFadeSeconds", SettingForm::LeadingInteger, &gintCrossFadeSeconds},
        {"TimeToggleDisable", SettingForm::Boolean, &gblnTimeToggleDisable},
        {"SaveQueue", SettingForm::Boolean, &gblnSaveQueue},
        {"ShowTimeRemaining", SettingForm::Boolean, &gblnShowTimeRemaining},
        {"ShowQueue", SettingForm::Boolean, &gblnShowQueue},
        {"ShowUpNext", SettingForm::Boolean, &gblnShowUpNext},
        {"AnimateCovers", SettingForm::Boolean, &gblnAnimateCovers},
        {"AnimateScreens", SettingForm::Boolean, &gblnAnimateScreens},
        {"MouseOverSound", SettingForm::Boolean, &gblnMouseOverSound},
        {"MouseClickSound", SettingForm::Boolean, &gblnMouseClickSound},
        {"EraseHistory", SettingForm::Boolean, &gblnEraseHistory},
        {"AlbumCoverViewOnStartup", SettingForm::Boolean, &gblnAlbumCoverViewOnStartup},
        {"AutoRandomOnStartup", SettingForm::Boolean, &gblnAutoRandomOnStartup},
        {"NowPlayingScreen", SettingForm::Boolean, &gblnNowPlayingScreen},
        {"NowPlayingSeconds", SettingForm::LeadingInteger, &gintNowPlayingSeconds},
        // Credits and keys (key settings hold key codes)
        {"CreditMode", SettingForm::Boolean, &gblnCreditMode},
        {"CreditKey1Enabled", SettingForm::Boolean, &gblnCreditKey1Enabled},
        {"CreditKey2Enabled", SettingForm::Boolean, &gblnCreditKey2Enabled},
        {"CreditKey3Enabled", SettingForm::Boolean, &gblnCreditKey3Enabled},
        {"CreditKey4Enabled", SettingForm::Boolean, &gblnCreditKey4Enabled},
        {"CreditKey1", SettingForm::Integer, &gintCreditKey1},
        {"CreditKey2", SettingForm::Integer, &gintCreditKey2},
        {"CreditKey3", SettingForm::Integer, &gintCreditKey3},
        {"CreditKey4", SettingForm::Integer, &gintCreditKey4},
        {"CreditKey1Credits", SettingForm::Text, &gstrCreditKey1Credits},
        {"CreditKey2Credits", SettingForm::Text, &gstrCreditKey2Credits},
        {"CreditKey3Credits", SettingForm::Text, &gstrCreditKey3Credits},
        {"CreditKey4Credits", SettingForm::Text, &gstrCreditKey4Credits},
        {"CreditsPerSong", SettingForm::Integer, &gintCreditsPerSong},
        {"CreditsPerTopSong", SettingForm::Integer, &gintCreditsPerTopSong},
        {"CreditsPerPlayNow", SettingForm::Integer, &gintCreditsPerPlayNow},
        {"KeyboardMappings", SettingForm::Boolean, &gblnKeyboardMappings},
        {"PlayPauseKey", SettingForm::Integer, &gintPlayPauseKey},
        {"RestartSongKey", SettingForm::Integer, &gintRestartSongKey},
        {"NextSongKey", SettingForm::Integer, &gintNextSongKey},
        {"VolumeUpKey", SettingForm::Integer, &gintVolumeUpKey},
        {"VolumeDownKey", SettingForm::Integer, &gintVolumeDownKey},
        {"MuteKey", SettingForm::Integer, &gintMuteKey},
        // Auto DJ
        {"AutoDJ", SettingForm::Boolean, &gblnAutoDJ},
        {"AutoDJMinutes", SettingForm::Integer, &gintAutoDJMinutes},
        {"AutoDJMode", SettingForm::Integer, &gintAutoDJMode},
        {"AutoDJLibrary", SettingForm::Text, &gstrAutoDJLibrary},
        {"AutoDJGenre", SettingForm::Text, &gstrAutoDJGenre},
        {"AutoDJArtist", SettingForm::Text, &gstrAutoDJArtist},
        {"AutoDJPlaylist", SettingForm::Text, &gstrAutoDJPlaylist},
        {"AutoDJYear", SettingForm::Text, &gstrAutoDJYear},
        {"AutoDJDecade", SettingForm::Text, &gstrAutoDJDecade},
        {"AutoDJDisplayNewDays", SettingForm::Integer, &gintAutoDJDisplayNewDays},
        {"AutoDJContinuous", SettingForm::Boolean, &gblnAutoDJContinuous},
        {"RandomUseAutoDJ", SettingForm::Boolean, &gblnRandomUseAutoDJ},
        {"AutoDJVolumeLevel", SettingForm::Integer, &gintAutoDJVolumeLevel},
        // Operator password
        {"Password", SettingForm::Text, &gstrPassword},
        {"Password1", SettingForm::Boolean, &gblnPassword1},
        {"Password2", SettingForm::Boolean, &gblnPassword2},
        {"Password3", SettingForm::Boolean, &gblnPassword3},
        {"Password4", SettingForm::Boolean, &gblnPassword4},
        {"Password5", SettingForm::Boolean, &gblnPassword5},
        {"Password6", SettingForm::Boolean, &gblnPassword6},
        {"Password7", SettingForm::Boolean, &gblnPassword7},
        {"Password8", SettingForm::Boolean, &gblnPassword8},
        {"Password9", SettingForm::Boolean, &gblnPassword9},
        {"Password10", SettingForm::Boolean, &gblnPassword10},
        {"Password11", SettingForm::Boolean, &gblnPassword11},
        {"Password12", SettingForm::Boolean, &gblnPassword12},
        // Screen saver and video
        {"ScreenSaverMode", SettingForm::Boolean, &gblnScreenSaverMode},
        {"ScreenSaverInvokeSeconds", SettingForm::Integer, &gintScreenSaverInvokeSeconds},
        {"ScreenSaverScreenChangeSeconds", SettingForm::Integer, &gintScreenSaverScreenChangeSeconds},
        {"ScreenSaverScrollSeconds", SettingForm::Integer, &gintScreenSaverScrollSeconds},
        {"AllowVideoPlayback", SettingForm::Boolean, &gblnAllowVideoPlayback},
        {"VideoFullScreen", SettingForm::Boolean, &gblnVideoFullScreen},
        {"VideoNowPlaying", SettingForm::Boolean, &gblnVideoNowPlaying},
        {"VideoArtists", SettingForm::Boolean, &gblnVideoArtists},
        {"VideoQueue", SettingForm::Boolean, &gblnVideoQueue},
        // Ratings and the now-playing panel
        {"ShowRatings", SettingForm::Boolean, &gblnShowRatings},
        {"ShowRatingsOnTitleButtons", SettingForm::Boolean, &gblnShowRatingsOnTitleButtons},
        {"RatingsMin", SettingForm::Integer, &gintRatingsMin},
        {"RatingsMinEnabled", SettingForm::Boolean, &gblnRatingsMinEnabled},
        {"ShowNowPlayingGenre", SettingForm::Boolean, &gblnShowNowPlayingGenre},
        {"ShowNowPlayingYear", SettingForm::Boolean, &gblnShowNowPlayingYear},
        {"ShowNowPlayingComments", SettingForm::Boolean, &gblnShowNowPlayingComments},
});

// These names are absent from kCatalogue on purpose of reading: their rows in garrSettings match
// no entry, and ApplySavedSettings reads them with ReadBooleanSetting, whose answer for a missing
// or empty value differs from the strict Boolean form.
const std::array kScreenElements = std::to_array<ScreenElementFlag>({
        {"ShowArtistsButton", &gblnShowArtistsButton},
        {"ShowAlbumsByArtistButton", &gblnShowAlbumsByArtistButton},
        {"ShowAlbumsByAlbumButton", &gblnShowAlbumsByAlbumButton},
        {"ShowGenresButton", &gblnShowGenresButton},
        {"ShowSearchButton", &gblnShowSearchButton},
        {"ShowQueueButton", &gblnShowQueueButton},
        {"ShowEQButton", &gblnShowEQButton},
        {"ShowHistoryButton", &gblnShowHistoryButton},
        {"ShowLyricsButton", &gblnShowLyricsButton},
        {"ShowOptionsButton", &gblnShowOptionsButton},
        {"ShowRandomButton", &gblnShowRandomButton},
        {"ShowTop20Button", &gblnShowTop20Button},
        {"ShowNowPlayingButton", &gblnShowNowPlayingButton},
        {"ShowNewButton", &gblnShowNewButton},
        {"ShowRestartButton", &gblnShowRestartButton},
        {"ShowPauseButton", &gblnShowPauseButton},
        {"ShowNextButton", &gblnShowNextButton},
        {"ShowMuteButton", &gblnShowMuteButton},
        {"ShowVolume", &gblnShowVolume},
        {"ShowProgressBar", &gblnShowProgressBar},
        {"TimeVisible", &gblnTimeVisible},
        {"ShowPlaylistButtons", &gblnShowPlaylistButtons},
        {"ShowQueueUpDown", &gblnShowQueueUpDown},
        {"ShowClearQueueButton", &gblnShowClearQueueButton},
        {"ShowRemoveButton", &gblnShowRemoveButton},
        {"ShowShuffleQueueButton", &gblnShowShuffleQueueButton},
        {"ShowAddToTopButton", &gblnShowAddToTopButton},
        {"ShowPlayAllButton", &gblnShowPlayAllButton},
        {"ShowPlayNOWButton", &gblnShowPlayNOWButton},
        {"ShowOrderByButton", &gblnShowOrderByButton},
        {"ShowAddAllTop20Button", &gblnShowAddAllTop20Button},
        {"ShowClearTop20Button", &gblnShowClearTop20Button},
        {"ShowMenus", &gblnShowMenus},
        {"ShowMinimizeButton", &gblnShowMinimizeButton},
        {"ShowCloseButton", &gblnShowCloseButton},
        {"ShowOrderAlbumsBy", &gblnShowOrderAlbumsBy},
        {"ShowComments", &gblnShowComments},
});

// Looked up in the Skins table under the active skin, not in Settings, so the same flag can differ
// from skin to skin.
const std::array kAnimationFlags = std::to_array<ScreenElementFlag>({
        {"AnimateTop20Button", &gblnAnimateTop20Button},
        {"AnimateNowPlayingButton", &gblnAnimateNowPlayingButton},
        {"AnimateLogo", &gblnAnimateLogo},
});

// The general options page once stored the song-progress lock under a name
// that start-up never read.
const std::array kRenamed = std::to_array<RenamedSetting>({
        {"LockSongScroll", "LockSongScrollbar"},
});

// Rounds half to even and keeps these settings in the 16-bit range.
std::optional<int> ToInteger16(double number)
{
    // A NaN would pass the range check below, since both comparisons are false for it, and
    // converting it to int is undefined behaviour.
    if (!std::isfinite(number))
        return std::nullopt;
    // Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    const double rounded = std::nearbyint(number);
    // The range is checked after rounding, so 32767.4 becomes 32767 and is accepted, while 32767.5
    // becomes 32768 and is refused. A number out of range is refused, not clamped to the nearest
    // limit.
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    // The number is whole and within range here, so the cast loses nothing.
    return static_cast<int>(rounded);
}

} // namespace

// The spans of this and the next two functions view static tables, so they stay valid after the
// call and callers need not copy the rows.
std::span<const CatalogueEntry> SettingsCatalogue() { return kCatalogue; }
std::span<const ScreenElementFlag> ScreenElementFlags() { return kScreenElements; }
std::span<const ScreenElementFlag> SkinAnimationFlags() { return kAnimationFlags; }

// Scans the table from the front and returns a pointer into it, which the caller must not delete.
// A row stored as "activeskin" does not find "ActiveSkin".
const CatalogueEntry* FindCatalogueEntry(const QString& name)
{
    for (const CatalogueEntry& entry : kCatalogue)
        if (name == QLatin1String(entry.name))
            return &entry;
    // Null is an ordinary answer: ApplySavedSettings passes over such a row without counting it as
    // skipped.
    return nullptr;
}

std::span<const RenamedSetting> RenamedSettings() { return kRenamed; }

// "LockSongScroll" gives "LockSongScrollbar", and "LockSongScrollbar" comes back unchanged. The
// lookup takes one step only, so a name renamed twice needs both earlier names mapped straight to
// the current one.
QString CurrentSettingName(const QString& name)
{
    for (const RenamedSetting& renamed : kRenamed)
        if (name == QLatin1String(renamed.previous))
            return QString::fromLatin1(renamed.current);
    return name;
}

// Can be run at each start: once a row is moved, its earlier name is no longer found and nothing
// is written. Each rename has its own transaction, so one that fails leaves those already
// committed in place.
bool CarryOverRenamedSettings()
{
    // Having nothing to move counts as success.
    bool moved = true;
    for (const RenamedSetting& renamed : kRenamed) {
        const QString previous = QString::fromLatin1(renamed.previous);
        const auto row = QueryDatabase(QStringLiteral("SELECT SettingValue FROM Settings WHERE SettingName = ?"),
                                       Db::Settings, {previous});
        // A failed read is remembered for the result, but the remaining renames are still tried.
        if (!row.Ok()) {
            moved = false;
            continue;
        }
        // The usual case after a successful move; leaving here avoids opening a write transaction
        // for nothing.
        if (row.value->Rows().empty())
            continue;
        // Declared inside the loop so that leaving the iteration without a commit rolls back this
        // rename alone.
        DbTransaction transaction(Db::Settings);
        // The chain stops at the first failure, so the earlier row is deleted only after its value
        // is stored under the current name. Both statements stay uncommitted until the line below.
        const bool written =
            transaction.IsActive()
            && CommandDatabase(QStringLiteral("INSERT INTO Settings (SettingName, SettingValue) VALUES (?, ?) "
                                              "ON CONFLICT(SettingName) DO UPDATE SET SettingValue = excluded.SettingValue"),
                               Db::Settings, {QString::fromLatin1(renamed.current), row.value->Rows().front().value(0)})
                   .Ok()
            && CommandDatabase(QStringLiteral("DELETE FROM Settings WHERE SettingName = ?"), Db::Settings, {previous}).Ok();
        // The order matters: Commit() stands before `moved`, so a failure of an earlier rename
        // does not keep this one from being committed, yet still makes the final result false.
        moved = written && transaction.Commit() && moved;
    }
    return moved;
}

// Surrounding blanks are ignored and any number but zero is true: " TRUE " and "-1" give true, "0"
// gives false. Empty text gives nothing here, whereas ReadBooleanSetting takes it as true.
std::optional<bool> ConvertBooleanSetting(const QString& text) { return TextToBoolean(text); }

// Text after the number is refused, so "12 days" gives nothing, as does empty text; "2.5" gives 2
// and "1e3" gives 1000. A null in the table reaches this as empty text and is refused too.
std::optional<int> ConvertIntegerSetting(const QString& text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return ToInteger16(number);
}

// More lenient than ConvertIntegerSetting: "7 days" gives 7. The 16-bit limit still holds, so
// "40000" gives nothing. CheckSettingRange uses this same conversion, so a text is judged there by
// the number that would be stored here.
std::optional<int> ConvertLeadingIntegerSetting(const QString& text)
{
    return ToInteger16(NullToNumberPlayer(QVariant(text)));
}

// Each case converts first and assigns only on success, which is what keeps the old value in place
// after a bad text. Only the form is checked here; the narrower limits of SettingRanges are not,
// so an Integer of 500 is stored even where the range ends at 100.
bool ApplySetting(const CatalogueEntry& entry, const QString& text)
{
    switch (entry.form) {
    case SettingForm::Boolean:
        // The condition tests whether the conversion gave a result, not the result itself: "False"
        // enters the branch and stores false.
        if (const auto value = ConvertBooleanSetting(text)) {
            *std::get<bool*>(entry.variable) = *value;
            return true;
        }
        return false;
    case SettingForm::Integer:
        // A converted 0 also enters the branch, since the optional holds a value.
        if (const auto value = ConvertIntegerSetting(text)) {
            *std::get<int*>(entry.variable) = *value;
            return true;
        }
        return false;
    case SettingForm::LeadingInteger:
        // Empty text stores 0 here, where the Integer form would leave the variable as it was.
        if (const auto value = ConvertLeadingIntegerSetting(text)) {
            *std::get<int*>(entry.variable) = *value;
            return true;
        }
        return false;
    // Cannot fail: the text is stored untrimmed, and an empty one replaces the value the variable
    // had.
    case SettingForm::Text:
        *std::get<QString*>(entry.variable) = text;
        return true;
    }
    // Reached only if the form holds a number outside the enumeration; the variable is then
    // untouched.
    return false;
}

// The order of the steps matters: the walk over garrSettings sets gstrActiveSkin from the
// "ActiveSkin" row, and the animation flags at the end are looked up under that skin. Read
// earlier, they would come from whichever skin was named before.
QStringList ApplySavedSettings()
{
    QStringList skipped;
    // Later rows overwrite earlier ones, but a bad later row does not undo a good earlier one: "5"
    // followed by "abc" for an Integer leaves 5 and reports the name.
    for (const auto& [name, value] : garrSettings) {
        const CatalogueEntry* entry = FindCatalogueEntry(name);
        if (entry && !ApplySetting(*entry, value)) {
            // A bad value costs only its own setting; the rows after it still apply.
            qWarning().noquote() << "Setting" << name << "has a value that cannot be read; it is left as it was.";
            // A name is added once for each bad row, so the list can hold duplicates.
            skipped.append(name);
        }
    }
    // Each flag is a separate ReadSetting call, so a write still waiting to be stored is seen here
    // although garrSettings may not have it. No name is added to the skipped list: text that is
    // neither a truth word nor a number simply gives false.
    for (const ScreenElementFlag& flag : kScreenElements)
        *flag.variable = ReadBooleanSetting(QString::fromLatin1(flag.name));
    gsngAutoDJIdle = 0.0f;
    for (const ScreenElementFlag& flag : kAnimationFlags) {
        const QString name = QString::fromLatin1(flag.name);
        // A missing skin row arrives as empty text, which the strict conversion refuses, so the
        // flag keeps its value and its name joins the skipped list without a log line.
        if (const auto value = ConvertBooleanSetting(ReadSkinSetting(gstrActiveSkin, name)))
            *flag.variable = *value;
        else
            skipped.append(name);
    }
    return skipped;
}
