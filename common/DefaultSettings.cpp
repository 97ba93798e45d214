#include "common/DefaultSettings.h"

#include <array>

namespace {

// One row per setting, grouped as the option screens group them. Values
// follow what the option screens and the Configurator show when nothing is
// stored (0 days shows 30, 0 crossfade seconds shows 10, 0 Auto DJ minutes
// shows 10, a missing screen element is shown, a missing volume is 50),
// otherwise the choice an operator of a new jukebox expects: free play,
// crossfade on at a few seconds, the delivered skin "Classic".
constexpr auto kDefaults = std::to_array<DefaultSetting>({
    // Skin and covers
    {"ActiveSkin", "Classic"},
    {"AlbumCoverFileName", "Folder"},
    {"OrderAlbumsBy", "Album"},

    // General behaviour and display
    {"FullScreen", "True"},
    {"Touchscreen", "True"},
    {"ShowAlbumCoverFrames", "True"},
    {"ShowToolTips", "True"},
    {"UseAllCaps", "False"},
    {"PopupConfirmation", "True"},
    {"DisplayNew", "True"},
    {"DisplayNewDays", "30"},
    {"ShowSongDurations", "True"},
    {"ShowQueueIndicator", "True"},
    {"ShowTop20TimesPlayed", "True"},
    {"ReverseNames", "False"},
    {"LockSongScrollbar", "False"},
    {"ListByTrack", "True"},
    {"AlbumCovers12", "True"},
    {"OneClickPlay", "False"},
    {"AutoShuffle", "False"},
    {"ReturnAfterPlay", "False"},
    {"AllowRepeats", "False"},
    {"CrossFade", "True"},
    {"CrossFadeSeconds", "5"},
    {"TimeToggleDisable", "False"},
    {"SaveQueue", "True"},
    {"ShowTimeRemaining", "False"},
    {"ShowQueue", "True"},
    {"ShowUpNext", "True"},
    {"AnimateCovers", "True"},
    {"AnimateScreens", "True"},
    {"MouseOverSound", "False"},
    {"MouseClickSound", "True"},
    {"EraseHistory", "False"},
    {"AlbumCoverViewOnStartup", "False"},
    {"AutoRandomOnStartup", "False"},
    {"NowPlayingScreen", "True"},
    {"NowPlayingSeconds", "30"},
    {"VolumeLevel", "50"},
    {"NewDaysSearch", "14"},
    {"AutoCheckNewVersion", "False"},

    // Credits and keys (key codes are Windows virtual-key codes; "5" is the
    // usual coin key; a key that is off has no code and gives no credits)
    {"CreditMode", "False"},
    {"CreditKey1Enabled", "True"},
    {"CreditKey2Enabled", "False"},
    {"CreditKey3Enabled", "False"},
    {"CreditKey4Enabled", "False"},
    {"CreditKey1", "53"},
    {"CreditKey2", "0"},
    {"CreditKey3", "0"},
    {"CreditKey4", "0"},
    {"CreditKey1Credits", "1"},
    {"CreditKey2Credits", ""},
    {"CreditKey3Credits", ""},
    {"CreditKey4Credits", ""},
    {"CreditsPerSong", "1"},
    {"CreditsPerTopSong", "2"},
    {"CreditsPerPlayNow", "3"},
    {"KeyboardMappings", "False"},
    {"PlayPauseKey", "0"},
    {"RestartSongKey", "0"},
    {"NextSongKey", "0"},
    {"VolumeUpKey", "0"},
    {"VolumeDownKey", "0"},
    {"MuteKey", "0"},

    // Auto DJ (mode 1: every song of the current library)
    {"AutoDJ", "False"},
    {"AutoDJMinutes", "10"},
    {"AutoDJMode", "1"},
    {"AutoDJLibrary", "MusicLibrary1"},
    {"AutoDJGenre", ""},
    {"AutoDJArtist", ""},
    {"AutoDJPlaylist", ""},
    {"AutoDJYear", ""},
    {"AutoDJDecade", ""},
    {"AutoDJDisplayNewDays", "30"},
    {"AutoDJNewDays", "30"},
    {"AutoDJContinuous", "False"},
    {"RandomUseAutoDJ", "False"},
    {"AutoDJVolumeLevel", "50"},

    // Operator password: none set, no action guarded
    {"Password", ""},
    {"Password1", "False"},
    {"Password2", "False"},
    {"Password3", "False"},
    {"Password4", "False"},
    {"Password5", "False"},
    {"Password6", "False"},
    {"Password7", "False"},
    {"Password8", "False"},
    {"Password9", "False"},
    {"Password10", "False"},
    {"Password11", "False"},
    {"Password12", "False"},

    // Screen saver and video
    {"ScreenSaverMode", "False"},
    {"ScreenSaverInvokeSeconds", "120"},
    {"ScreenSaverScreenChangeSeconds", "60"},
    {"ScreenSaverScrollSeconds", "5"},
    {"AllowVideoPlayback", "True"},
    {"VideoFullScreen", "True"},
    {"VideoNowPlaying", "True"},
    {"VideoArtists", "False"},
    {"VideoQueue", "False"},

    // Ratings and the now-playing panel
    {"ShowRatings", "True"},
    {"ShowRatingsOnTitleButtons", "False"},
    {"RatingsMin", "-3"},
    {"RatingsMinEnabled", "False"},
    {"ShowNowPlayingGenre", "True"},
    {"ShowNowPlayingYear", "True"},
    {"ShowNowPlayingComments", "True"},
    {"EQPreset", ""},

    // Screen elements: every element shown
    {"ShowArtistsButton", "True"},
    {"ShowAlbumsByArtistButton", "True"},
    {"ShowAlbumsByAlbumButton", "True"},
    {"ShowGenresButton", "True"},
    {"ShowSearchButton", "True"},
    {"ShowQueueButton", "True"},
    {"ShowEQButton", "True"},
    {"ShowHistoryButton", "True"},
    {"ShowLyricsButton", "True"},
    {"ShowOptionsButton", "True"},
    {"ShowRandomButton", "True"},
    {"ShowTop20Button", "True"},
    {"ShowNowPlayingButton", "True"},
    {"ShowNewButton", "True"},
    {"ShowRestartButton", "True"},
    {"ShowPauseButton", "True"},
    {"ShowNextButton", "True"},
    {"ShowMuteButton", "True"},
    {"ShowVolume", "True"},
    {"ShowProgressBar", "True"},
    {"TimeVisible", "True"},
    {"ShowPlaylistButtons", "True"},
    {"ShowQueueUpDown", "True"},
    {"ShowClearQueueButton", "True"},
    {"ShowRemoveButton", "True"},
    {"ShowShuffleQueueButton", "True"},
    {"ShowAddToTopButton", "True"},
    {"ShowPlayAllButton", "True"},
    {"ShowPlayNOWButton", "True"},
    {"ShowOrderByButton", "True"},
    {"ShowAddAllTop20Button", "True"},
    {"ShowClearTop20Button", "True"},
    {"ShowMenus", "True"},
    {"ShowMinimizeButton", "True"},
    {"ShowCloseButton", "True"},
    {"ShowOrderAlbumsBy", "True"},
    {"ShowComments", "True"},

    // Library, paths and the Configurator's options. An empty MusicPath or
    // ImagesPath makes the programs use their own fallbacks.
    {"CurrentMusicLibrary", "MusicLibrary1"},
    {"MusicPath", ""},
    {"ImagesPath", ""},
    {"CreateLog", "True"},
    {"DownloadCoverArt", "False"},
    {"UpdateBlankTags", "True"},
    {"BlankTagFormat", "%A - %T"},
    {"AutoLaunch", "False"},
    {"ExtractEmbeddedImages", "True"},
    {"WatchFolders", "False"},
    {"InitialUse", "True"},

    // Services. An empty address turns the album-cover lookup off; the token
    // is the developer token the lookup ships with.
    {"CoverServiceAddress", ""},
    {"CoverServiceToken", "QX7RKM3TNZ8AHB"},
    {"SupportEmail", "support@velmora.example"},
    {"WebSiteAddress", "https://www.velmora.example/"},
    // The update check's version file and setup archive; empty turns the
    // check off.
    {"UpdateVersionFileURL", ""},
    {"UpdateSetupFileURL", ""},
});

} // namespace

std::span<const DefaultSetting> DefaultSettings() { return kDefaults; }
