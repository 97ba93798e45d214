#include "player/playback/NowPlayingDisplays.h"

#include "common/PlayerSettings.h"
#include "common/SystemInfo.h"
#include "common/TagProbes.h"
#include "common/TextHelpers.h"
#include "platform/Slider.h"
#include "platform/TagFile.h"
#include "platform/Twips.h"
#include "player/playback/NowPlayingSeams.h"
#include "player/playback/NowPlayingWidgets.h"
#include "player/playback/PlainLyrics.h"
#include "player/playback/RatingDisplay.h"
#include "player/playback/VideoObjects.h"
#include "player/playback/PlaybackEngine.h"
#include "player/queue/QueueState.h"
#include "skins/CoverRendering.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {

// A field as a caption: FormatCaption, upper case under UseAllCaps.
QString Caption(const QString& field)
{
    return PrepareCaption(field, gblnUseAllCaps);
}

void SetLeft(QWidget* widget, int left)
{
    if (widget)
        widget->move(left, widget->y());
}

void SetWidth(QWidget* widget, int width)
{
    if (widget)
        widget->resize(width, widget->height());
}

void SetLeftWidth(QWidget* widget, int left, int width)
{
    if (widget)
        widget->setGeometry(left, widget->y(), width, widget->height());
}

void SetGeometry(QWidget* widget, int left, int top, int width, int height)
{
    if (widget)
        widget->setGeometry(left, top, width, height);
}

void SetAlignment(QLabel* label, Qt::Alignment horizontal)
{
    if (label)
        label->setAlignment(horizontal | (label->alignment() & Qt::AlignVertical_Mask));
}

void Redraw(QWidget* widget)
{
    if (widget)
        widget->update();
}

void LayoutArtists(bool video)
{
    ArtistsPanelWidgets& panel = gArtistsPanel;
    if (video) {
        SetLeftWidth(panel.picVideo, 78, 277);
        SetLeftWidth(panel.frmAlbum, 0, 305);
        SetLeftWidth(panel.picFrmAlbum, 64, 305);
    } else {
        SetLeftWidth(panel.picAlbum, 115, 208);
        SetLeftWidth(panel.frmAlbum, 0, 241);
        SetLeftWidth(panel.picFrmAlbum, 99, 241);
    }
    SetShown({panel.picAlbum}, !video);
    SetShown({panel.picVideo}, video);
    if (!video)
        Redraw(panel.picAlbum);
}

void LayoutNowPlaying(bool video)
{
    NowPlayingScreenWidgets& screen = gNowPlayingScreen;
    if (video)
        SetWidth(screen.picVideo, 511);
    else
        SetWidth(screen.picAlbum, 383);
    SetShown({screen.picAlbum}, !video);
    SetShown({screen.picVideo}, video);

    const int frameWidth = video ? 553 : 425;
    const int labelLeft = video ? 600 : 472;
    const int labelWidth = video ? 247 : 375;
    SetWidth(screen.frmAlbum, frameWidth);
    SetWidth(screen.picFrmAlbum, frameWidth);
    for (QLabel* label : {screen.lblArtist.data(), screen.lblTitle.data(), screen.lblGenre.data(), screen.lblYear.data()})
        SetLeftWidth(label, labelLeft, labelWidth);
    for (QLabel* label :
         {screen.lblArtist2.data(), screen.lblTitle2.data(), screen.lblGenre2.data(), screen.lblYear2.data()})
        SetLeftWidth(label, labelLeft + 1, labelWidth);
    SetWidth(screen.lblAlbum, frameWidth);
    SetWidth(screen.lblAlbum2, frameWidth);
    SetLeft(screen.cmdThumbsDown, labelLeft);
    SetLeft(screen.cmdThumbsUp, video ? 656 : 528);

    const Qt::Alignment align = video ? Qt::AlignRight : Qt::AlignLeft;
    SetAlignment(screen.lblRating, align);
    SetAlignment(screen.lblRating2, align);
    const int ratingWidth = video ? 68 : 120;
    const int ratingHeight = video ? 37 : 21;
    SetGeometry(screen.lblRating, video ? 716 : 582, video ? 408 : 424, ratingWidth, ratingHeight);
    SetGeometry(screen.lblRating2, video ? 718 : 584, video ? 410 : 426, ratingWidth, ratingHeight);
    SetLeft(screen.imgRating, video ? 788 : 712);
    if (!video)
        Redraw(screen.frmAlbum);
}

void LayoutQueue(bool video)
{
    // The queue screen's panel is laid out in twips.
    QueuePanelWidgets& panel = gQueuePanel;
    SetShown({panel.picNowPlaying}, !video);
    if (video)
        SetWidth(panel.picVideoDisplay, TwipsToPixels(2895));
    SetShown({panel.picVideoDisplay}, video);
    const auto place = [](std::initializer_list<QWidget*> labels, int twips) {
        for (QWidget* label : labels)
            SetLeft(label, TwipsToPixels(twips));
    };
    place({panel.lblNPArtist, panel.lblNPTitle, panel.lblNPAlbum, panel.lblNPYear}, video ? 4860 : 4140);
    place({panel.lblNPArtist2, panel.lblNPTitle2, panel.lblNPAlbum2, panel.lblNPYear2}, video ? 4875 : 4155);
    place({panel.lblNowPlayingArtist, panel.lblNowPlayingTitle, panel.lblNowPlayingAlbum, panel.lblNowPlayingYear},
          video ? 6555 : 5670);
    place({panel.lblNowPlayingArtist2, panel.lblNowPlayingTitle2, panel.lblNowPlayingAlbum2,
           panel.lblNowPlayingYear2},
          video ? 6570 : 5685);
}

void ApplyLayout(NowPlayingScreen screen, bool video)
{
    switch (screen) {
    case NowPlayingScreen::Artists:
        LayoutArtists(video);
        break;
    case NowPlayingScreen::NowPlaying:
        LayoutNowPlaying(video);
        break;
    case NowPlayingScreen::Queue:
        LayoutQueue(video);
        break;
    }
}

void RaiseLabel(QLabel* label)
{
    if (label)
        label->raise();
}

void ShowSettingElements()
{
    ArtistsPanelWidgets& artists = gArtistsPanel;
    NowPlayingScreenWidgets& np = gNowPlayingScreen;
    NowPlayingBarWidgets& bar = gNowPlayingBar;
    SetShown({artists.lblArtist, artists.lblArtist2, artists.lblTitle, artists.lblTitle2, artists.lblAlbum,
              artists.lblAlbum2, artists.frmMain, artists.lblMain, np.lblArtist, np.lblArtist2, np.lblTitle,
              np.lblTitle2, np.lblAlbum, np.lblAlbum2, np.frmMain, np.lblMain, bar.cmdNowPlaying},
             true);
    ShowNowPlayingDetailsBySettings();
    SetShown({bar.cmdNext}, gblnShowNextButton);
    SetShown({bar.cmdPause}, gblnShowPauseButton);
    SetShown({bar.cmdRestart}, gblnShowRestartButton);
    SetShown({bar.lblVol, bar.lblVol2, bar.sldVol}, gblnShowVolume);
    SetShown({bar.cmdMute}, gblnShowMuteButton);
    SetShown({bar.lblArtistTitle, bar.lblArtistTitle2, bar.sldSong, bar.imgNowPlaying}, gblnShowProgressBar);
    SetShown({bar.lblProgress, bar.lblProgress2}, gblnTimeVisible);
}

void DrawCovers(const QueueEntry& entry)
{
    const QString album = FormatCaption(entry.Album);
    for (QLabel* target : {gNowPlayingBar.imgNowPlaying.data(), gArtistsPanel.picAlbum.data(),
                           gNowPlayingScreen.picAlbum.data(), gLyricsScreen.picAlbum.data()}) {
        if (target)
            RenderAlbumCover2(target, entry.FileName, album, std::nullopt, true);
    }
}

// The tag's plain lyrics, trimmed of spaces.
QString TagLyrics(const QString& fileName)
{
    Id3TagComponent tag;
    if (!tag.OpenTagFile(fileName, true))
        return {};
    return TrimBlanks(tag.GetFrameText(QString::fromLatin1(id3::kLyrics)));
}

bool SideFileExists(const QString& fileName)
{
    if (gNowPlayingSeams.HasSynchronizedLyrics)
        return gNowPlayingSeams.HasSynchronizedLyrics(fileName);
    return fileName.size() > 4 && QFileInfo::exists(fileName.left(fileName.size() - 4) + QStringLiteral(".xml"));
}

void FillLyrics(const QString& fileName)
{
    ClearLyricsList();
    const bool sync = SideFileExists(fileName);
    bool tag = HasLyrics(fileName);
    if (sync && !tag && gNowPlayingSeams.CopySynchronizedLyricsToTag) {
        gNowPlayingSeams.CopySynchronizedLyricsToTag(fileName);
        tag = HasLyrics(fileName);
    }
    if (tag) {
        const QString text = TagLyrics(fileName);
        if (!text.isEmpty()) {
            ShowPlainLyrics(text);
            SetShown({gNowPlayingBar.cmdLyrics}, gblnShowLyricsButton);
        }
    } else {
        ShowLyricsNotAvailable();
        SetShown({gNowPlayingBar.cmdLyrics}, false);
    }
    if (sync) {
        SetShown({gNowPlayingBar.cmdLyrics}, gblnShowLyricsButton);
        if (gNowPlayingSeams.LoadSynchronizedLyrics)
            gNowPlayingSeams.LoadSynchronizedLyrics(fileName);
    }
    // Whatever the Lyrics table holds for this file is what the tick shows.
    LoadSyncLyricLines(fileName);
}

void WriteDetailCaptions(const QueueEntry& entry)
{
    NowPlayingScreenWidgets& np = gNowPlayingScreen;
    SetCaptionPair(np.lblYear, np.lblYear2, Caption(entry.SongYear));
    SetCaptionPair(np.lblGenre, np.lblGenre2, Caption(entry.Genre));
    SetCaptionPair(np.lblCommentTitle, np.lblCommentTitle2, Caption(entry.CommentTitle));
    SetCaptionPair(np.lblCommentText, np.lblCommentText2, Caption(entry.CommentText));
}

} // namespace

void ShowNowPlayingDetailsBySettings()
{
    NowPlayingScreenWidgets& np = gNowPlayingScreen;
    SetShown({np.lblGenre, np.lblGenre2}, gblnShowNowPlayingGenre);
    SetShown({np.lblYear, np.lblYear2}, gblnShowNowPlayingYear);
    SetShown({np.lblCommentTitle, np.lblCommentTitle2, np.lblCommentText, np.lblCommentText2},
             gblnShowNowPlayingComments);
    SetShown({gArtistsPanel.picFrmAlbum, np.picFrmAlbum}, gblnShowAlbumCoverFrames);
}

bool FullScreenButtonShown(bool videoFullScreen, int resolutionClass, int screenHeight, bool hasVideo)
{
    if (videoFullScreen)
        return false;
    if (resolutionClass == 1024 && screenHeight > 768)
        return false;
    return hasVideo;
}

void WriteNowPlayingLabels()
{
    if (gQueue.empty())
        return;
    const QueueEntry& entry = gQueue.front();
    const QString artist = Caption(DisplayArtist(entry.Artist, gblnReverseNames));
    const QString title = Caption(entry.Title);
    const QString album = Caption(entry.Album);

    ArtistsPanelWidgets& panel = gArtistsPanel;
    SetCaptionPair(panel.lblArtist, panel.lblArtist2, artist);
    if (panel.lblArtist)
        panel.lblArtist->setProperty("Tag", Caption(entry.Artist));
    SetCaptionPair(panel.lblTitle, panel.lblTitle2, title);
    SetCaptionPair(panel.lblAlbum, panel.lblAlbum2, album);
    RaiseLabel(panel.lblTitle);

    SetCaptionPair(gNowPlayingScreen.lblArtist, gNowPlayingScreen.lblArtist2, artist);
    SetCaptionPair(gNowPlayingScreen.lblTitle, gNowPlayingScreen.lblTitle2, title);
    SetCaptionPair(gNowPlayingScreen.lblAlbum, gNowPlayingScreen.lblAlbum2, album);
    RaiseLabel(gNowPlayingScreen.lblTitle);

    SetCaptionPair(gLyricsScreen.lblArtist, gLyricsScreen.lblArtist2, artist);
    SetCaptionPair(gLyricsScreen.lblTitle, gLyricsScreen.lblTitle2, title);
    SetCaptionPair(gLyricsScreen.lblAlbum, gLyricsScreen.lblAlbum2, album);
    RaiseLabel(gLyricsScreen.lblTitle);
}

void FillNowPlayingDisplays()
{
    if (gQueue.empty())
        return;
    const QueueEntry entry = gQueue.front();
    ShowSettingElements();
    DrawCovers(entry);
    FillLyrics(entry.FileName);
    GetRatings(entry.FileName);
    WriteNowPlayingLabels();
    WriteDetailCaptions(entry);
    SetCaptionPair(gNowPlayingBar.lblArtistTitle, gNowPlayingBar.lblArtistTitle2,
                   Caption(DisplayArtist(entry.Artist, gblnReverseNames)) + QStringLiteral(" - ") + Caption(entry.Title));
}

void ApplyCoverLayout(NowPlayingScreen screen)
{
    ApplyLayout(screen, false);
}

void ApplyVideoLayout(NowPlayingScreen screen)
{
    ApplyLayout(screen, true);
}

void SetFullScreenButton(NowPlayingScreen screen)
{
    QWidget* button = screen == NowPlayingScreen::Artists      ? gArtistsPanel.cmdFullScreen.data()
                      : screen == NowPlayingScreen::NowPlaying ? gNowPlayingScreen.cmdFullScreen.data()
                                                               : nullptr;
    if (!button)
        return;
    const QScreen* primary = QGuiApplication::primaryScreen();
    const int height = primary ? primary->geometry().height() : 768;
    const bool hasVideo = gobjVideoFullScreen && gobjVideoFullScreen->HasVideo();
    button->setVisible(FullScreenButtonShown(gblnVideoFullScreen, gintResolutionClass, height, hasVideo));
}
