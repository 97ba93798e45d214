/*
 * Keeps the player's options in one object, gPlayerSettings, and gives its members a second,
 * global name through inline references. Reading or writing such a name works directly on the
 * member. Assigning a whole PlayerSettings changes the values under the references and leaves them
 * bound. A new option therefore needs two entries, a member in the struct and a reference below
 * it.
 */
#pragma once
// The player's option values, one struct. ApplySavedSettings fills it from
// the settings cache at start-up (and after a settings configuration is
// loaded); the option screens set a value when they write its setting.
// Every screen reads these rather than the database. Integers stored in
// 16 bits are int here; their conversion keeps the 16-bit range.
//
// Each value keeps its own program-wide name (gblnCrossFade, ...), a
// reference to its member of gPlayerSettings, so the whole set can be
// reset, saved and put back as one value (tests do so through a scope).
#include <QString>

// PlayerSettings{} is the reset state: flags false, numbers 0, texts empty. The struct holds plain
// values and no references, so a copy is an independent snapshot that later changes to the options
// do not reach.
struct PlayerSettings {
    // Skin and covers
    QString gstrActiveSkin;
    // The texts need no initialiser, since a QString starts out null and isEmpty() is true for it.
    QString gstrAlbumCoverFileName;
    QString gstrOrderAlbumsBy;

    // General behaviour and display
    bool gblnFullScreen = false;
    // False is only the state before settings are applied; it says nothing about what a missing
    // setting will be read as.
    bool gblnTouchscreen = false;
    bool gblnShowAlbumCoverFrames = false;
    bool gblnShowToolTips = false;
    bool gblnUseAllCaps = false;
    bool gblnPopupConfirmation = false;
    bool gblnDisplayNew = false;
    // Nothing here ties the number to gblnDisplayNew. Either can change alone, so the number
    // survives while the flag is off.
    int gintDisplayNewDays = 0;
    bool gblnShowSongDurations = false;
    bool gblnShowQueueIndicator = false;
    bool gblnShowTop20TimesPlayed = false;
    bool gblnReverseNames = false;
    bool gblnLockSongScroll = false;
    bool gblnListByTrack = false;
    bool gblnAlbumCovers12 = false;
    bool gblnOneClickPlay = false;
    bool gblnAutoShuffle = false;
    bool gblnReturnAfterPlay = false;
    bool gblnAllowRepeats = false;
    bool gblnCrossFade = false;
    // Starts at 0 and is separate from gblnCrossFade, so the flag can be true while this is still
    // 0. Code that divides by it has to allow for that.
    int gintCrossFadeSeconds = 0;
    bool gblnTimeToggleDisable = false;
    bool gblnSaveQueue = false;
    bool gblnAutoCheckNewVersion = false;
    bool gblnShowTimeRemaining = false;
    bool gblnShowQueue = false;
    bool gblnShowUpNext = false;
    bool gblnAnimateCovers = false;
    bool gblnAnimateScreens = false;
    bool gblnMouseOverSound = false;
    bool gblnMouseClickSound = false;
    bool gblnEraseHistory = false;
    bool gblnAlbumCoverViewOnStartup = false;
    bool gblnAutoRandomOnStartup = false;
    bool gblnNowPlayingScreen = false;
    int gintNowPlayingSeconds = 0;

    // Credits and keys (key settings hold key codes)
    bool gblnCreditMode = false;
    // Each of the four credit keys is spread over three members: an Enabled flag, a key code and a
    // credits text. The digit in the name is all that links them, so another key would need all
    // three members and their three references.
    bool gblnCreditKey1Enabled = false;
    bool gblnCreditKey2Enabled = false;
    bool gblnCreditKey3Enabled = false;
    bool gblnCreditKey4Enabled = false;
    // The code stays in place when the Enabled flag of the same number is false, so a code other
    // than 0 does not show that the key is in use.
    int gintCreditKey1 = 0;
    int gintCreditKey2 = 0;
    int gintCreditKey3 = 0;
    int gintCreditKey4 = 0;
    // These four are text, while the credit prices below are int. Code that adds or compares them
    // has to convert first and decide what empty or non-numeric text means.
    QString gstrCreditKey1Credits;
    QString gstrCreditKey2Credits;
    QString gstrCreditKey3Credits;
    QString gstrCreditKey4Credits;
    int gintCreditsPerSong = 0;
    int gintCreditsPerTopSong = 0;
    int gintCreditsPerPlayNow = 0;
    // One flag stands beside the six key codes that follow. The codes keep their values whatever
    // the flag says, so the flag has to be read as well.
    bool gblnKeyboardMappings = false;
    int gintPlayPauseKey = 0;
    int gintRestartSongKey = 0;
    int gintNextSongKey = 0;
    int gintVolumeUpKey = 0;
    int gintVolumeDownKey = 0;
    int gintMuteKey = 0;

    // Auto DJ
    bool gblnAutoDJ = false;
    int gintAutoDJMinutes = 0;
    // A bare number with no range check here. Code that branches on it needs an answer for values
    // it does not know, and for the 0 of a fresh struct.
    int gintAutoDJMode = 0;
    // The six texts from here to gstrAutoDJDecade are held side by side, and setting one does not
    // clear the others.
    QString gstrAutoDJLibrary;
    QString gstrAutoDJGenre;
    QString gstrAutoDJArtist;
    QString gstrAutoDJPlaylist;
    // Kept as text, so "no year" is an empty string and not confused with a number.
    QString gstrAutoDJYear;
    QString gstrAutoDJDecade;
    // Independent of gintDisplayNewDays above; changing one leaves the other as it is.
    int gintAutoDJDisplayNewDays = 0;
    bool gblnAutoDJContinuous = false;
    bool gblnRandomUseAutoDJ = false;
    int gintAutoDJVolumeLevel = 0;

    // Operator password
    QString gstrPassword;
    // Twelve single flags and no array, so code names the one it means and cannot loop over them
    // by index. They are also independent of gstrPassword: a flag can be true while no password is
    // stored.
    bool gblnPassword1 = false;
    bool gblnPassword2 = false;
    bool gblnPassword3 = false;
    bool gblnPassword4 = false;
    bool gblnPassword5 = false;
    bool gblnPassword6 = false;
    bool gblnPassword7 = false;
    bool gblnPassword8 = false;
    bool gblnPassword9 = false;
    bool gblnPassword10 = false;
    bool gblnPassword11 = false;
    bool gblnPassword12 = false;

    // Screen saver and video
    bool gblnScreenSaverMode = false;
    // This and the next two are separate durations. All are 0 in a fresh struct, so a timer given
    // one before the settings are applied would get a zero interval.
    int gintScreenSaverInvokeSeconds = 0;
    int gintScreenSaverScreenChangeSeconds = 0;
    int gintScreenSaverScrollSeconds = 0;
    // The four video flags below are not cleared when this one is false; code that reads one of
    // them has to test this one too if it depends on it.
    bool gblnAllowVideoPlayback = false;
    bool gblnVideoFullScreen = false;
    bool gblnVideoNowPlaying = false;
    bool gblnVideoArtists = false;
    bool gblnVideoQueue = false;

    // Ratings and the now-playing panel
    bool gblnShowRatings = false;
    bool gblnShowRatingsOnTitleButtons = false;
    // The on-off state has its own flag on the next line, so 0 need not double as "no minimum" and
    // the number is kept while the limit is off.
    int gintRatingsMin = 0;
    bool gblnRatingsMinEnabled = false;
    bool gblnShowNowPlayingGenre = false;
    bool gblnShowNowPlayingYear = false;
    bool gblnShowNowPlayingComments = false;

    // Screen-element flags, read one by one with ReadBooleanSetting (a missing
    // or empty value shows the element).
    bool gblnShowArtistsButton = false;
    // Until the settings are applied, each flag in this group is false and its element counts as
    // hidden, although a missing setting later reads as shown. A screen that reads them too early
    // would come up without its buttons.
    bool gblnShowAlbumsByArtistButton = false;
    bool gblnShowAlbumsByAlbumButton = false;
    bool gblnShowGenresButton = false;
    bool gblnShowSearchButton = false;
    bool gblnShowQueueButton = false;
    bool gblnShowEQButton = false;
    bool gblnShowHistoryButton = false;
    bool gblnShowLyricsButton = false;
    bool gblnShowOptionsButton = false;
    bool gblnShowRandomButton = false;
    bool gblnShowTop20Button = false;
    bool gblnShowNowPlayingButton = false;
    bool gblnShowNewButton = false;
    bool gblnShowRestartButton = false;
    bool gblnShowPauseButton = false;
    bool gblnShowNextButton = false;
    bool gblnShowMuteButton = false;
    bool gblnShowVolume = false;
    bool gblnShowProgressBar = false;
    bool gblnTimeVisible = false;
    bool gblnShowPlaylistButtons = false;
    bool gblnShowQueueUpDown = false;
    bool gblnShowClearQueueButton = false;
    bool gblnShowRemoveButton = false;
    bool gblnShowShuffleQueueButton = false;
    bool gblnShowAddToTopButton = false;
    bool gblnShowPlayAllButton = false;
    bool gblnShowPlayNOWButton = false;
    bool gblnShowOrderByButton = false;
    bool gblnShowAddAllTop20Button = false;
    bool gblnShowClearTop20Button = false;
    bool gblnShowMenus = false;
    bool gblnShowMinimizeButton = false;
    bool gblnShowCloseButton = false;
    // Easily confused with gblnShowOrderByButton above. Both are bool, so using the wrong one
    // compiles without complaint. The chosen order itself is the text in gstrOrderAlbumsBy.
    bool gblnShowOrderAlbumsBy = false;
    bool gblnShowComments = false;

    // Animation flags of the active skin (Skins rows of gstrActiveSkin).
    bool gblnAnimateTop20Button = false;
    // These belong to the skin that was active when they were read. Changing gstrActiveSkin does
    // not refresh them; they have to be read again for the new skin.
    bool gblnAnimateNowPlayingButton = false;
    bool gblnAnimateLogo = false;
};

// constinit makes the compiler prove that the object is initialised before any code runs, so
// start-up code in other source files cannot meet it half made. The price is that a member whose
// default needs work at run time will not compile here. inline makes all source files share this
// one object.
inline constinit PlayerSettings gPlayerSettings;

// Every option back to its value before the first settings are applied.
inline void ResetPlayerSettings()
{
    // Assigns into the existing object, so the references below stay bound to it. Example: with
    // gintCrossFadeSeconds at 8, the same name reads 0 afterwards. Only memory changes; the stored
    // settings are not touched.
    gPlayerSettings = PlayerSettings{};
}

// The values under their program-wide names.
inline QString& gstrActiveSkin = gPlayerSettings.gstrActiveSkin;
// The name on the left and the member on the right have to be the same. A reference bound to
// another member of the same type still compiles, and then two names would silently share one
// option while the other is never reached.
inline QString& gstrAlbumCoverFileName = gPlayerSettings.gstrAlbumCoverFileName;
inline QString& gstrOrderAlbumsBy = gPlayerSettings.gstrOrderAlbumsBy;
// The type has to match the member's as well: a bool& cannot bind to an int member. If a member
// changes its type, the compiler stops here until its reference follows.
inline bool& gblnFullScreen = gPlayerSettings.gblnFullScreen;
inline bool& gblnTouchscreen = gPlayerSettings.gblnTouchscreen;
inline bool& gblnShowAlbumCoverFrames = gPlayerSettings.gblnShowAlbumCoverFrames;
inline bool& gblnShowToolTips = gPlayerSettings.gblnShowToolTips;
inline bool& gblnUseAllCaps = gPlayerSettings.gblnUseAllCaps;
inline bool& gblnPopupConfirmation = gPlayerSettings.gblnPopupConfirmation;
inline bool& gblnDisplayNew = gPlayerSettings.gblnDisplayNew;
// Writing gintDisplayNewDays = 30 puts 30 into gPlayerSettings.gintDisplayNewDays; there is no
// second copy to keep in step.
inline int& gintDisplayNewDays = gPlayerSettings.gintDisplayNewDays;
inline bool& gblnShowSongDurations = gPlayerSettings.gblnShowSongDurations;
inline bool& gblnShowQueueIndicator = gPlayerSettings.gblnShowQueueIndicator;
inline bool& gblnShowTop20TimesPlayed = gPlayerSettings.gblnShowTop20TimesPlayed;
inline bool& gblnReverseNames = gPlayerSettings.gblnReverseNames;
inline bool& gblnLockSongScroll = gPlayerSettings.gblnLockSongScroll;
inline bool& gblnListByTrack = gPlayerSettings.gblnListByTrack;
inline bool& gblnAlbumCovers12 = gPlayerSettings.gblnAlbumCovers12;
inline bool& gblnOneClickPlay = gPlayerSettings.gblnOneClickPlay;
inline bool& gblnAutoShuffle = gPlayerSettings.gblnAutoShuffle;
inline bool& gblnReturnAfterPlay = gPlayerSettings.gblnReturnAfterPlay;
inline bool& gblnAllowRepeats = gPlayerSettings.gblnAllowRepeats;
// Passing such a name by value, or storing it in an auto variable, takes the value of that moment.
// A lambda that uses the name itself captures nothing and sees later changes.
inline bool& gblnCrossFade = gPlayerSettings.gblnCrossFade;
inline int& gintCrossFadeSeconds = gPlayerSettings.gintCrossFadeSeconds;
inline bool& gblnTimeToggleDisable = gPlayerSettings.gblnTimeToggleDisable;
inline bool& gblnSaveQueue = gPlayerSettings.gblnSaveQueue;
inline bool& gblnAutoCheckNewVersion = gPlayerSettings.gblnAutoCheckNewVersion;
inline bool& gblnShowTimeRemaining = gPlayerSettings.gblnShowTimeRemaining;
inline bool& gblnShowQueue = gPlayerSettings.gblnShowQueue;
inline bool& gblnShowUpNext = gPlayerSettings.gblnShowUpNext;
inline bool& gblnAnimateCovers = gPlayerSettings.gblnAnimateCovers;
inline bool& gblnAnimateScreens = gPlayerSettings.gblnAnimateScreens;
inline bool& gblnMouseOverSound = gPlayerSettings.gblnMouseOverSound;
inline bool& gblnMouseClickSound = gPlayerSettings.gblnMouseClickSound;
inline bool& gblnEraseHistory = gPlayerSettings.gblnEraseHistory;
inline bool& gblnAlbumCoverViewOnStartup = gPlayerSettings.gblnAlbumCoverViewOnStartup;
inline bool& gblnAutoRandomOnStartup = gPlayerSettings.gblnAutoRandomOnStartup;
inline bool& gblnNowPlayingScreen = gPlayerSettings.gblnNowPlayingScreen;
inline int& gintNowPlayingSeconds = gPlayerSettings.gintNowPlayingSeconds;
inline bool& gblnCreditMode = gPlayerSettings.gblnCreditMode;
inline bool& gblnCreditKey1Enabled = gPlayerSettings.gblnCreditKey1Enabled;
inline bool& gblnCreditKey2Enabled = gPlayerSettings.gblnCreditKey2Enabled;
inline bool& gblnCreditKey3Enabled = gPlayerSettings.gblnCreditKey3Enabled;
inline bool& gblnCreditKey4Enabled = gPlayerSettings.gblnCreditKey4Enabled;
// The four codes are separate names, so choosing one by number takes a switch or a table of
// pointers. &gintCreditKey1 is the address of the member itself and stays valid for the whole run.
inline int& gintCreditKey1 = gPlayerSettings.gintCreditKey1;
inline int& gintCreditKey2 = gPlayerSettings.gintCreditKey2;
inline int& gintCreditKey3 = gPlayerSettings.gintCreditKey3;
inline int& gintCreditKey4 = gPlayerSettings.gintCreditKey4;
inline QString& gstrCreditKey1Credits = gPlayerSettings.gstrCreditKey1Credits;
inline QString& gstrCreditKey2Credits = gPlayerSettings.gstrCreditKey2Credits;
inline QString& gstrCreditKey3Credits = gPlayerSettings.gstrCreditKey3Credits;
inline QString& gstrCreditKey4Credits = gPlayerSettings.gstrCreditKey4Credits;
inline int& gintCreditsPerSong = gPlayerSettings.gintCreditsPerSong;
inline int& gintCreditsPerTopSong = gPlayerSettings.gintCreditsPerTopSong;
inline int& gintCreditsPerPlayNow = gPlayerSettings.gintCreditsPerPlayNow;
inline bool& gblnKeyboardMappings = gPlayerSettings.gblnKeyboardMappings;
inline int& gintPlayPauseKey = gPlayerSettings.gintPlayPauseKey;
inline int& gintRestartSongKey = gPlayerSettings.gintRestartSongKey;
inline int& gintNextSongKey = gPlayerSettings.gintNextSongKey;
inline int& gintVolumeUpKey = gPlayerSettings.gintVolumeUpKey;
inline int& gintVolumeDownKey = gPlayerSettings.gintVolumeDownKey;
inline int& gintMuteKey = gPlayerSettings.gintMuteKey;
// The references follow the order of the struct's members. The program does not depend on it, but
// it makes a missing or crossed pair easy to spot.
inline bool& gblnAutoDJ = gPlayerSettings.gblnAutoDJ;
inline int& gintAutoDJMinutes = gPlayerSettings.gintAutoDJMinutes;
inline int& gintAutoDJMode = gPlayerSettings.gintAutoDJMode;
inline QString& gstrAutoDJLibrary = gPlayerSettings.gstrAutoDJLibrary;
inline QString& gstrAutoDJGenre = gPlayerSettings.gstrAutoDJGenre;
inline QString& gstrAutoDJArtist = gPlayerSettings.gstrAutoDJArtist;
inline QString& gstrAutoDJPlaylist = gPlayerSettings.gstrAutoDJPlaylist;
inline QString& gstrAutoDJYear = gPlayerSettings.gstrAutoDJYear;
inline QString& gstrAutoDJDecade = gPlayerSettings.gstrAutoDJDecade;
inline int& gintAutoDJDisplayNewDays = gPlayerSettings.gintAutoDJDisplayNewDays;
inline bool& gblnAutoDJContinuous = gPlayerSettings.gblnAutoDJContinuous;
inline bool& gblnRandomUseAutoDJ = gPlayerSettings.gblnRandomUseAutoDJ;
inline int& gintAutoDJVolumeLevel = gPlayerSettings.gintAutoDJVolumeLevel;
// Holds the password in its stored form, normally a hash, and is empty when none is set. It must
// not be compared with typed text directly; CheckOperatorPassword does that.
// StoredOperatorPassword reads the setting into it afresh, so a copy kept elsewhere can go stale.
inline QString& gstrPassword = gPlayerSettings.gstrPassword;
// The digits on both sides have to agree in these twelve lines; a slip would make one flag answer
// for another.
inline bool& gblnPassword1 = gPlayerSettings.gblnPassword1;
inline bool& gblnPassword2 = gPlayerSettings.gblnPassword2;
inline bool& gblnPassword3 = gPlayerSettings.gblnPassword3;
inline bool& gblnPassword4 = gPlayerSettings.gblnPassword4;
inline bool& gblnPassword5 = gPlayerSettings.gblnPassword5;
inline bool& gblnPassword6 = gPlayerSettings.gblnPassword6;
inline bool& gblnPassword7 = gPlayerSettings.gblnPassword7;
inline bool& gblnPassword8 = gPlayerSettings.gblnPassword8;
inline bool& gblnPassword9 = gPlayerSettings.gblnPassword9;
inline bool& gblnPassword10 = gPlayerSettings.gblnPassword10;
inline bool& gblnPassword11 = gPlayerSettings.gblnPassword11;
inline bool& gblnPassword12 = gPlayerSettings.gblnPassword12;
// To save and put back the set, copy gPlayerSettings to a local PlayerSettings and assign it back
// later. The names here show the restored values at once, with no rebinding.
inline bool& gblnScreenSaverMode = gPlayerSettings.gblnScreenSaverMode;
inline int& gintScreenSaverInvokeSeconds = gPlayerSettings.gintScreenSaverInvokeSeconds;
inline int& gintScreenSaverScreenChangeSeconds = gPlayerSettings.gintScreenSaverScreenChangeSeconds;
inline int& gintScreenSaverScrollSeconds = gPlayerSettings.gintScreenSaverScrollSeconds;
inline bool& gblnAllowVideoPlayback = gPlayerSettings.gblnAllowVideoPlayback;
inline bool& gblnVideoFullScreen = gPlayerSettings.gblnVideoFullScreen;
inline bool& gblnVideoNowPlaying = gPlayerSettings.gblnVideoNowPlaying;
inline bool& gblnVideoArtists = gPlayerSettings.gblnVideoArtists;
inline bool& gblnVideoQueue = gPlayerSettings.gblnVideoQueue;
inline bool& gblnShowRatings = gPlayerSettings.gblnShowRatings;
inline bool& gblnShowRatingsOnTitleButtons = gPlayerSettings.gblnShowRatingsOnTitleButtons;
inline int& gintRatingsMin = gPlayerSettings.gintRatingsMin;
inline bool& gblnRatingsMinEnabled = gPlayerSettings.gblnRatingsMinEnabled;
inline bool& gblnShowNowPlayingGenre = gPlayerSettings.gblnShowNowPlayingGenre;
inline bool& gblnShowNowPlayingYear = gPlayerSettings.gblnShowNowPlayingYear;
inline bool& gblnShowNowPlayingComments = gPlayerSettings.gblnShowNowPlayingComments;
// These flags are read and written like the others, but ResetPlayerSettings leaves them all false,
// so the settings have to be applied again before a screen relies on them.
inline bool& gblnShowArtistsButton = gPlayerSettings.gblnShowArtistsButton;
inline bool& gblnShowAlbumsByArtistButton = gPlayerSettings.gblnShowAlbumsByArtistButton;
inline bool& gblnShowAlbumsByAlbumButton = gPlayerSettings.gblnShowAlbumsByAlbumButton;
inline bool& gblnShowGenresButton = gPlayerSettings.gblnShowGenresButton;
inline bool& gblnShowSearchButton = gPlayerSettings.gblnShowSearchButton;
inline bool& gblnShowQueueButton = gPlayerSettings.gblnShowQueueButton;
inline bool& gblnShowEQButton = gPlayerSettings.gblnShowEQButton;
inline bool& gblnShowHistoryButton = gPlayerSettings.gblnShowHistoryButton;
inline bool& gblnShowLyricsButton = gPlayerSettings.gblnShowLyricsButton;
inline bool& gblnShowOptionsButton = gPlayerSettings.gblnShowOptionsButton;
inline bool& gblnShowRandomButton = gPlayerSettings.gblnShowRandomButton;
inline bool& gblnShowTop20Button = gPlayerSettings.gblnShowTop20Button;
inline bool& gblnShowNowPlayingButton = gPlayerSettings.gblnShowNowPlayingButton;
inline bool& gblnShowNewButton = gPlayerSettings.gblnShowNewButton;
inline bool& gblnShowRestartButton = gPlayerSettings.gblnShowRestartButton;
inline bool& gblnShowPauseButton = gPlayerSettings.gblnShowPauseButton;
inline bool& gblnShowNextButton = gPlayerSettings.gblnShowNextButton;
inline bool& gblnShowMuteButton = gPlayerSettings.gblnShowMuteButton;
inline bool& gblnShowVolume = gPlayerSettings.gblnShowVolume;
inline bool& gblnShowProgressBar = gPlayerSettings.gblnShowProgressBar;
inline bool& gblnTimeVisible = gPlayerSettings.gblnTimeVisible;
inline bool& gblnShowPlaylistButtons = gPlayerSettings.gblnShowPlaylistButtons;
inline bool& gblnShowQueueUpDown = gPlayerSettings.gblnShowQueueUpDown;
inline bool& gblnShowClearQueueButton = gPlayerSettings.gblnShowClearQueueButton;
inline bool& gblnShowRemoveButton = gPlayerSettings.gblnShowRemoveButton;
inline bool& gblnShowShuffleQueueButton = gPlayerSettings.gblnShowShuffleQueueButton;
inline bool& gblnShowAddToTopButton = gPlayerSettings.gblnShowAddToTopButton;
inline bool& gblnShowPlayAllButton = gPlayerSettings.gblnShowPlayAllButton;
inline bool& gblnShowPlayNOWButton = gPlayerSettings.gblnShowPlayNOWButton;
inline bool& gblnShowOrderByButton = gPlayerSettings.gblnShowOrderByButton;
inline bool& gblnShowAddAllTop20Button = gPlayerSettings.gblnShowAddAllTop20Button;
inline bool& gblnShowClearTop20Button = gPlayerSettings.gblnShowClearTop20Button;
inline bool& gblnShowMenus = gPlayerSettings.gblnShowMenus;
inline bool& gblnShowMinimizeButton = gPlayerSettings.gblnShowMinimizeButton;
inline bool& gblnShowCloseButton = gPlayerSettings.gblnShowCloseButton;
inline bool& gblnShowOrderAlbumsBy = gPlayerSettings.gblnShowOrderAlbumsBy;
inline bool& gblnShowComments = gPlayerSettings.gblnShowComments;
// The references are bound to an object with static storage, so they too are ready before any code
// runs and never dangle.
inline bool& gblnAnimateTop20Button = gPlayerSettings.gblnAnimateTop20Button;
inline bool& gblnAnimateNowPlayingButton = gPlayerSettings.gblnAnimateNowPlayingButton;
inline bool& gblnAnimateLogo = gPlayerSettings.gblnAnimateLogo;
