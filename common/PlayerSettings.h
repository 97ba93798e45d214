#pragma once
// The player's option variables. ApplySavedSettings fills them from the
// settings cache at start-up (and after a settings configuration is
// loaded); the option screens set them when they write a setting. Every
// screen reads these rather than the database. Integers stored in
// 16 bits are int here; their conversion keeps the 16-bit range.
#include <QString>

// Skin and covers
inline QString gstrActiveSkin;
inline QString gstrAlbumCoverFileName;
inline QString gstrOrderAlbumsBy;

// General behaviour and display
inline bool gblnFullScreen = false;
inline bool gblnTouchscreen = false;
inline bool gblnShowAlbumCoverFrames = false;
inline bool gblnShowToolTips = false;
inline bool gblnUseAllCaps = false;
inline bool gblnPopupConfirmation = false;
inline bool gblnDisplayNew = false;
inline int gintDisplayNewDays = 0;
inline bool gblnShowSongDurations = false;
inline bool gblnShowQueueIndicator = false;
inline bool gblnShowTop20TimesPlayed = false;
inline bool gblnReverseNames = false;
inline bool gblnLockSongScroll = false;
inline bool gblnListByTrack = false;
inline bool gblnAlbumCovers12 = false;
inline bool gblnOneClickPlay = false;
inline bool gblnAutoShuffle = false;
inline bool gblnReturnAfterPlay = false;
inline bool gblnAllowRepeats = false;
inline bool gblnCrossFade = false;
inline int gintCrossFadeSeconds = 0;
inline bool gblnTimeToggleDisable = false;
inline bool gblnSaveQueue = false;
inline bool gblnAutoCheckNewVersion = false;
inline bool gblnShowTimeRemaining = false;
inline bool gblnShowQueue = false;
inline bool gblnShowUpNext = false;
inline bool gblnAnimateCovers = false;
inline bool gblnAnimateScreens = false;
inline bool gblnMouseOverSound = false;
inline bool gblnMouseClickSound = false;
inline bool gblnEraseHistory = false;
inline bool gblnAlbumCoverViewOnStartup = false;
inline bool gblnAutoRandomOnStartup = false;
inline bool gblnNowPlayingScreen = false;
inline int gintNowPlayingSeconds = 0;

// Credits and keys (key settings hold key codes)
inline bool gblnCreditMode = false;
inline bool gblnCreditKey1Enabled = false;
inline bool gblnCreditKey2Enabled = false;
inline bool gblnCreditKey3Enabled = false;
inline bool gblnCreditKey4Enabled = false;
inline int gintCreditKey1 = 0;
inline int gintCreditKey2 = 0;
inline int gintCreditKey3 = 0;
inline int gintCreditKey4 = 0;
inline QString gstrCreditKey1Credits;
inline QString gstrCreditKey2Credits;
inline QString gstrCreditKey3Credits;
inline QString gstrCreditKey4Credits;
inline int gintCreditsPerSong = 0;
inline int gintCreditsPerTopSong = 0;
inline int gintCreditsPerPlayNow = 0;
inline bool gblnKeyboardMappings = false;
inline int gintPlayPauseKey = 0;
inline int gintRestartSongKey = 0;
inline int gintNextSongKey = 0;
inline int gintVolumeUpKey = 0;
inline int gintVolumeDownKey = 0;
inline int gintMuteKey = 0;

// Auto DJ
inline bool gblnAutoDJ = false;
inline int gintAutoDJMinutes = 0;
inline int gintAutoDJMode = 0;
inline QString gstrAutoDJLibrary;
inline QString gstrAutoDJGenre;
inline QString gstrAutoDJArtist;
inline QString gstrAutoDJPlaylist;
inline QString gstrAutoDJYear;
inline QString gstrAutoDJDecade;
inline int gintAutoDJDisplayNewDays = 0;
inline bool gblnAutoDJContinuous = false;
inline bool gblnRandomUseAutoDJ = false;
inline int gintAutoDJVolumeLevel = 0;

// Operator password
inline QString gstrPassword;
inline bool gblnPassword1 = false;
inline bool gblnPassword2 = false;
inline bool gblnPassword3 = false;
inline bool gblnPassword4 = false;
inline bool gblnPassword5 = false;
inline bool gblnPassword6 = false;
inline bool gblnPassword7 = false;
inline bool gblnPassword8 = false;
inline bool gblnPassword9 = false;
inline bool gblnPassword10 = false;
inline bool gblnPassword11 = false;
inline bool gblnPassword12 = false;

// Screen saver and video
inline bool gblnScreenSaverMode = false;
inline int gintScreenSaverInvokeSeconds = 0;
inline int gintScreenSaverScreenChangeSeconds = 0;
inline int gintScreenSaverScrollSeconds = 0;
inline bool gblnAllowVideoPlayback = false;
inline bool gblnVideoFullScreen = false;
inline bool gblnVideoNowPlaying = false;
inline bool gblnVideoArtists = false;
inline bool gblnVideoQueue = false;

// Ratings and the now-playing panel
inline bool gblnShowRatings = false;
inline bool gblnShowRatingsOnTitleButtons = false;
inline int gintRatingsMin = 0;
inline bool gblnRatingsMinEnabled = false;
inline bool gblnShowNowPlayingGenre = false;
inline bool gblnShowNowPlayingYear = false;
inline bool gblnShowNowPlayingComments = false;

// Screen-element flags, read one by one with ReadBooleanSetting (a missing
// or empty value shows the element).
inline bool gblnShowArtistsButton = false;
inline bool gblnShowAlbumsByArtistButton = false;
inline bool gblnShowAlbumsByAlbumButton = false;
inline bool gblnShowGenresButton = false;
inline bool gblnShowSearchButton = false;
inline bool gblnShowQueueButton = false;
inline bool gblnShowEQButton = false;
inline bool gblnShowHistoryButton = false;
inline bool gblnShowLyricsButton = false;
inline bool gblnShowOptionsButton = false;
inline bool gblnShowRandomButton = false;
inline bool gblnShowTop20Button = false;
inline bool gblnShowNowPlayingButton = false;
inline bool gblnShowNewButton = false;
inline bool gblnShowRestartButton = false;
inline bool gblnShowPauseButton = false;
inline bool gblnShowNextButton = false;
inline bool gblnShowMuteButton = false;
inline bool gblnShowVolume = false;
inline bool gblnShowProgressBar = false;
inline bool gblnTimeVisible = false;
inline bool gblnShowPlaylistButtons = false;
inline bool gblnShowQueueUpDown = false;
inline bool gblnShowClearQueueButton = false;
inline bool gblnShowRemoveButton = false;
inline bool gblnShowShuffleQueueButton = false;
inline bool gblnShowAddToTopButton = false;
inline bool gblnShowPlayAllButton = false;
inline bool gblnShowPlayNOWButton = false;
inline bool gblnShowOrderByButton = false;
inline bool gblnShowAddAllTop20Button = false;
inline bool gblnShowClearTop20Button = false;
inline bool gblnShowMenus = false;
inline bool gblnShowMinimizeButton = false;
inline bool gblnShowCloseButton = false;
inline bool gblnShowOrderAlbumsBy = false;
inline bool gblnShowComments = false;

// Animation flags of the active skin (Skins rows of gstrActiveSkin).
inline bool gblnAnimateTop20Button = false;
inline bool gblnAnimateNowPlayingButton = false;
inline bool gblnAnimateLogo = false;
