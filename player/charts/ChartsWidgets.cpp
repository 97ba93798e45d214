/*
 * Builds and dresses widgets for the charts screens and takes the player back to browsing after a
 * play. Frames are placed in twips and then styled through their object name; the NEW screens'
 * chrome is put together from such frames, shadowed headings and hidden page labels, with the form
 * passed in as parent. The return step works from the program-wide setting and the name of the
 * current browse screen, while the button menu holds just the two pointers that Build stores, so
 * Build has to come before Run.
 */
#include "player/charts/ChartsWidgets.h"

#include "common/PathHelpers.h"
#include "common/PlayerSettings.h"
#include "common/SyncLyricsFile.h"
#include "platform/ButtonApi.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/charts/ChartsState.h"
#include "player/base/ScreenInterface.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/ShellState.h"
#include "player/shell/SongEditorScreen.h"
#include "player/shell/modMDIHost.h"
#include "skins/SkinPaths.h"

#include <QAbstractButton>
#include <QCursor>
#include <QHash>
#include <QLabel>
#include <QFrame>
#include <QMenu>
#include <QPixmap>

void ReturnAfterPlay(QWidget* leaving, bool alsoArtists)
{
    // With the setting off nothing moves, and the leaving screen stays up as well.
    if (!gblnReturnAfterPlay)
        return;
    const auto showAt00 = [](const QString& name) {
        QWidget* screen = Screen(name);
        if (screen) {
            screen->move(0, 0);
            screen->show();
        }
        return screen;
    };
    const QString current = gfrmCurrentScreen;
    // A name can be set while no screen is registered under it; both cases fall back to the artist
    // screen.
    if (current.isEmpty() || !Screen(current)) {
        showAt00(QStringLiteral("frmArtists"));
        PressNavButton(1);
    } else {
        showAt00(current);
        if (current == QLatin1String("frmAlbums") || current == QLatin1String("frmAlbums3")) {
            PressNavButton(2);
        } else if (current == QLatin1String("frmArtists")) {
            // With alsoArtists false, a screen that matches none of these names is still shown,
            // but no navigation button is pressed for it.
            PressNavButton(1);
        } else if (alsoArtists) {
            showAt00(QStringLiteral("frmArtists"));
            PressNavButton(1);
        }
    }
    ShowBackButton(false);
    // Hidden last, after the browse screen was shown; a null pointer is accepted.
    if (leaving)
        leaving->hide();
}

// The match is on the exact text, so "0", "4" or "+3" gives the empty string, and the program
// folder is added only to a picture that was found.
QString RatingPictureFile(const QString& ratingText)
{
    static const QHash<QString, QString> pictures = {
        {QStringLiteral("3"), QStringLiteral("Images\\3ThumbsUp.gif")},
        {QStringLiteral("2"), QStringLiteral("Images\\2ThumbsUp.gif")},
        {QStringLiteral("1"), QStringLiteral("Images\\1ThumbUp.gif")},
        {QStringLiteral("-1"), QStringLiteral("Images\\1ThumbDown.gif")},
        {QStringLiteral("-2"), QStringLiteral("Images\\2ThumbsDown.gif")},
        {QStringLiteral("-3"), QStringLiteral("Images\\3ThumbsDown.gif")}};
    const auto it = pictures.find(ratingText);
    return it == pictures.end() ? QString() : ProgramFile(*it);
}

bool HasSynchronizedLyricsFile(const QString& fileName)
{
    return SyncLyricsFileExists(fileName.trimmed());
}

// The object name has to be set before SetChartsFrameLook, which writes it into the style sheet's
// selector. Colours are in Windows order, blue in the high byte, so 0xFF0000 is a blue border.
QFrame* MakeChartsFrame(QWidget* parent, const QString& name, int left, int top, int width, int height,
                        int borderPixels)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(TwipsRect(left, top, width, height));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetChartsFrameLook(frame, borderPixels, 0xFF0000);
    return frame;
}

// The selector carries the object name because QLabel is a QFrame too: a plain QFrame rule would
// also put the border on labels inside the frame. A border of 3 in 0xFF0000 with fill -1 gives
// "border: 3px solid #0000ff; background: transparent".
void SetChartsFrameLook(QFrame* frame, int borderPixels, qint64 borderColour, qint64 fillColour)
{
    frame->setProperty("BorderWidth", borderPixels);
    frame->setProperty("BorderColor", borderColour);
    const QString fill = fillColour < 0 ? QStringLiteral("transparent") : FromWinColor(fillColour).name();
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { border: %2px solid %3; background: %4; }")
                             .arg(frame->objectName())
                             .arg(borderPixels)
                             .arg(FromWinColor(borderColour).name(), fill));
}

// Only the address of the table is kept, so the table must outlive this object.
void ChartsButtonMenu::Build(QWidget* owner, const looks::ButtonMenuTable& lookTable)
{
    form = owner;
    table = &lookTable;
    looks::ButtonLookMenuOf(form, lookTable);
}

void ChartsButtonMenu::Run(QAbstractButton* button, const QString& captionKey, bool textItemsShown)
{
    // Does nothing until Build has set the table. The last argument is turned round, as the menu
    // takes a hide flag.
    if (table)
        looks::ShowButtonLookMenu(*table, button, captionKey, !textItemsShown);
}

void OpenSongEditor(const QString& fileName, const QString& callingForm)
{
    if (auto* editor = ScreenOf<SongEditorScreen>())
        editor->EditSong(fileName, callingForm);
}

void SkinPageButtonPictures(QAbstractButton* pageUp, QAbstractButton* pageDown)
{
    abmSetPicture(pageUp, SkinFile(QStringLiteral("PageUp.bmp")));
    abmSetPicturePressed(pageUp, SkinFile(QStringLiteral("PageUp2.bmp")));
    abmSetPicture(pageDown, SkinFile(QStringLiteral("PageDown.bmp")));
    abmSetPicturePressed(pageDown, SkinFile(QStringLiteral("PageDown2.bmp")));
    // On a touch screen a resting pointer therefore leaves the button looking normal, and only a
    // press shows the "2" picture.
    const QString over = gblnTouchscreen ? QStringLiteral(".bmp") : QStringLiteral("2.bmp");
    abmSetPictureMouseOver(pageUp, SkinFile(QStringLiteral("PageUp") + over));
    abmSetPictureMouseOver(pageDown, SkinFile(QStringLiteral("PageDown") + over));
}

namespace {

// Both labels get the same font so that the shadow matches the text, and the shadow's name is the
// text's plus "2", as in lblStatus2.
LabelPair NewTracksHeading(QWidget* parent, const QString& name, int top, const QString& caption, double points)
{
    LabelPair pair = MakeLabelPair(parent, name, QRect(450, top, 12135, 675), caption, points, true, Qt::AlignCenter);
    const QFont font(QStringLiteral("Tahoma"), int(points), QFont::Bold);
    pair.Text->setFont(font);
    pair.Shadow->setFont(font);
    pair.Shadow->setObjectName(name + QLatin1Char('2'));
    pair.SetTextColour(0x00FFFF); // yellow
    return pair;
}

QLabel* HiddenPageNumber(QWidget* form, const QString& name)
{
    auto* label = new QLabel(QStringLiteral("0"), form);
    label->setObjectName(name);
    label->hide();
    return label;
}

} // namespace

NewTracksChrome BuildNewTracksChrome(QWidget* form)
{
    NewTracksChrome chrome;
    // Made first, because Qt stacks later siblings above earlier ones and the headings lie inside
    // this frame.
    chrome.frmMain = MakeChartsFrame(form, QStringLiteral("frmMain"), 360, 75, 12405, 8790, 3);
    // 15 twips are one pixel at 96 dpi, so this frame shows as a line.
    chrome.lnResults = MakeChartsFrame(form, QStringLiteral("lnResults"), 540, 7440, 12000, 15, 1);
    chrome.lblSearchResults = NewTracksHeading(form, QStringLiteral("lblSearchResults"), 120,
                                               QStringLiteral("Most Recently Added Songs"), 18);
    chrome.lblStatus = NewTracksHeading(form, QStringLiteral("lblStatus"), 7590, QStringLiteral("No Songs Added"), 24);
    chrome.lblStatus.SetVisible(false);
    chrome.lblPage = HiddenPageNumber(form, QStringLiteral("lblPage"));
    chrome.lblMaxPage = HiddenPageNumber(form, QStringLiteral("lblMaxPage"));
    return chrome;
}

