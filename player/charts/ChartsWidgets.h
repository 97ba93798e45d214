#pragma once
// Pieces the charts screens share: the return after a play, the small
// indicator pictures, a frame shape, the look editor's popup menu and the
// song-information entry.
#include "player/looks/ButtonLookMenu.h"
#include "player/queue/QueueRowWidgets.h"

#include <QList>
#include <QString>

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPixmap;
class QWidget;

// With ReturnAfterPlay on: back to the browse screen opened last (the
// artist screen when none), its navigation button pressed; BACK and the
// leaving screen hidden. alsoArtists: a browse screen other than the cover
// browsers and the artist screen is shown and then the artist screen over
// it (the History screen's rule).
void ReturnAfterPlay(QWidget* leaving, bool alsoArtists);

// The thumbs picture of a rating text ("3" .. "-3"), empty for any other.
QString RatingPictureFile(const QString& ratingText);
// True when the song has a synchronized-lyrics side file (SyncLyricsPath).
bool HasSynchronizedLyricsFile(const QString& fileName);

// What both NEW screens share: the frame, the line over the buttons, the
// heading "Most Recently Added Songs", the hidden status "No Songs Added"
// and the hidden page numbers.
struct NewTracksChrome {
    QFrame* frmMain = nullptr;
    QFrame* lnResults = nullptr;
    LabelPair lblSearchResults;
    LabelPair lblStatus;
    QLabel* lblPage = nullptr;
    QLabel* lblMaxPage = nullptr;
};
NewTracksChrome BuildNewTracksChrome(QWidget* form);
// Builds the chrome on a NEW screen and hands its parts to the screen's
// members of the same names.
template <class Screen>
void BuildNewTracksChromeOn(Screen& screen)
{
    const NewTracksChrome chrome = BuildNewTracksChrome(&screen);
    screen.frmMain = chrome.frmMain;
    screen.lnResults = chrome.lnResults;
    screen.lblSearchResults = chrome.lblSearchResults;
    screen.lblStatus = chrome.lblStatus;
    screen.lblPage = chrome.lblPage;
    screen.lblMaxPage = chrome.lblMaxPage;
}

// A rectangle frame that ignores the mouse.
QFrame* MakeChartsFrame(QWidget* parent, const QString& name, int left, int top, int width, int height,
                        int borderPixels);
void SetChartsFrameLook(QFrame* frame, int borderPixels, qint64 borderColour, qint64 fillColour = -1);

// The look editor's popup of a charts screen: the one look menu with the
// screen's table ("Edit Song Info" first on the Top 20 screen).
struct ChartsButtonMenu {
    QWidget* form = nullptr;
    const looks::ButtonMenuTable* table = nullptr;
    void Build(QWidget* form, const looks::ButtonMenuTable& table);
    // captionKey empty: the caption cannot be edited.
    void Run(QAbstractButton* button, const QString& captionKey, bool textItemsShown);
};

// Opens the song editor on a song, returning to `callingForm`; nothing
// when the editor is not built.
void OpenSongEditor(const QString& fileName, const QString& callingForm);

// The page buttons' pictures from the skin folder: PageUp/PageDown normal,
// the "2" pictures pressed, and under the pointer the normal ones on a
// touch screen, else the "2" ones.
void SkinPageButtonPictures(QAbstractButton* pageUp, QAbstractButton* pageDown);
