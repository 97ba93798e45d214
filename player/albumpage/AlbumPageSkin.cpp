// The album page's skin: background, the thirteen command buttons with
// their arrow pictures, the label groups' colours and fonts as the look
// menus store them, the cover frames and the eight track slots.
#include "common/PlayerSettings.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/WinColor.h"
#include "player/albumpage/AlbumPageLooks.h"
#include "player/albumpage/AlbumTitles.h"
#include "player/albumpage/frmAlbumSelected.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/ArtistsScreen.h"
#include "player/shell/modMDIHost.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"
#include "skins/SkinTable.h"

#include <QLabel>
#include <QPalette>

namespace {

const QString kProgress = QStringLiteral("Please Wait... Setting Up Song Selection Screen");

// The dots run in a cycle of four: steps 1, 2 and 3 show one, two and three dots, step 4 shows
// none and step 5 starts again with one.
void Progress(int dots)
{
    ShowStatus(kProgress + QString(dots % 4, QLatin1Char('.')));
}

QString Skin(const char* key) { return ReadActiveSkinSetting(QLatin1String(key)); }

// The common button look and the default font, as every screen's skin
// loads them.
void LoadAlbumSelectedSkinValues()
{
    // Only the default font has a built-in fallback. The text font is taken as the skin stores it,
    // even when empty, and becomes the starting name for the label groups' working font.
    const QString font = Skin("DefaultFont");
    gstrDefaultFont = font.isEmpty() ? QStringLiteral("ARIAL") : font;
    gstrCmdArtistsTextFont = Skin("CmdArtistsTextFont");
    LoadSharedButtonLook();
}

// The button is held as a pointer to member, so one constant table serves any instance of the
// page; the loop resolves it with this->*. The buttons must already exist when the table is used.
struct CommandSkin {
    SkinnedButton* frmAlbumSelected::*button;
    int shape;
    int fontSize;
    const char* picture;   // normal picture, empty for a text button
    const char* picture2;  // mouse-over and pressed picture
};

} // namespace

// The order matters. The skin values come first because the labels start from them, and the labels
// come before the track buttons because they leave their last font in m_workingFont, where the
// track numbers pick it up. The status is cleared last, after the progress texts of both button
// steps.
void frmAlbumSelected::ApplyAlbumSelectedSkin(bool subclass)
{
    LoadAlbumSelectedSkinValues();
    SetSkinBackground(QStringLiteral("Background2"));
    SetUpAlbumSelectedButtons(subclass);
    ApplyAlbumSelectedLabels();
    ApplyPlaceLooks();
    SetUpAlbumSelectedTrackButtons(subclass);
    ClearStatus();
}

void frmAlbumSelected::SetUpAlbumSelectedButtons(bool subclass)
{
    static constexpr CommandSkin kButtons[] = {
        {&frmAlbumSelected::cmdPageUp, 3, 0, "PageUp.bmp", "PageUp2.bmp"},
        {&frmAlbumSelected::cmdPageDown, 3, 0, "PageDown.bmp", "PageDown2.bmp"},
        {&frmAlbumSelected::cmdMoreAlbums, 3, 0, "PageRight.bmp", "PageRight2.bmp"},
        {&frmAlbumSelected::cmdMoreAlbums2, 3, 0, "PageLeft.bmp", "PageLeft2.bmp"},
        {&frmAlbumSelected::cmdAllPageUp, 3, 0, "PageUp.bmp", "PageUp2.bmp"},
        {&frmAlbumSelected::cmdAllPageDown, 3, 0, "PageDown.bmp", "PageDown2.bmp"},
        {&frmAlbumSelected::cmdPlay, 3, 9, "", ""},
        {&frmAlbumSelected::cmdPlayAlbum, 3, 8, "", ""},
        {&frmAlbumSelected::cmdAddToTop, 3, 8, "", ""},
        {&frmAlbumSelected::cmdPlayNow, 1, 10, "", ""},
        {&frmAlbumSelected::cmdOrderAlbumsBy, 3, 8, "", ""},
        {&frmAlbumSelected::cmdViewAllTitles, 3, 0, "", ""},
        {&frmAlbumSelected::cmdOrderBy, 3, 8, "", ""},
    };
    int n = 0;
    for (const CommandSkin& b : kButtons) {
        SkinnedButton* button = this->*b.button;
        SkinButton(this, button, subclass, std::nullopt, b.shape, 3, b.fontSize, 0, 0);
        // Tests the first character of the name, so an empty string marks a text button and leaves
        // its pictures untouched. An arrow uses one picture at rest and a second for both the
        // mouse-over and the pressed state.
        if (*b.picture) {
            abmSetPicture(button, SkinFile(QLatin1String(b.picture)));
            abmSetPictureMouseOver(button, SkinFile(QLatin1String(b.picture2)));
            abmSetPicturePressed(button, SkinFile(QLatin1String(b.picture2)));
        }
        // The order button is not counted, so the thirteen buttons give twelve progress steps and
        // the last one shows no dots (12 % 4 is 0).
        if (b.button != &frmAlbumSelected::cmdOrderBy)
            Progress(++n);
    }
    // The caption depends on the current order, so it is not part of the table. It goes to the
    // button's drawing and to the widget's own text, which keeps the two in step.
    abmSetCaption(cmdOrderBy, OrderByCaption());
    cmdOrderBy->setText(OrderByCaption());
    SetVisible(cmdOrderBy, gblnShowOrderByButton);
}

void frmAlbumSelected::ApplyAlbumSelectedLabels()
{
    using albumpage::LabelGroupOf;
    albumpage::WorkingFont font{gstrCmdArtistsTextFont, gblnCmdArtistsTextFontBold, gblnCmdArtistsTextFontItalic,
                                gintCmdArtistsTextFontSize};
    // The order of the groups is part of the result, because one font passes through all of them.
    // If the artist labels store size 14 and the album labels store no size, the album labels get
    // 14 too, and so do the next groups until one stores its own.
    for (const char* menu : {"mnuArtistLabel", "mnuAlbumLabel", "mnuArtist2Label", "mnuSmallAlbums"}) {
        // The result is used directly, so every name in this list has to be a menu of LabelGroups.
        const albumpage::LabelGroup* group = LabelGroupOf(QLatin1String(menu));
        albumpage::LoadGroupFont(group->prefix, font);
        albumpage::ApplyGroupLook(this, *group, font);
    }
    m_workingFont = font;
}

void frmAlbumSelected::SetUpAlbumSelectedTrackButtons(bool subclass)
{
    const albumpage::LabelGroup* tracks = albumpage::LabelGroupOf(QStringLiteral("mnuTrackNumbers"));
    // Works on a copy, so m_workingFont keeps what the label groups left and running this step
    // again starts from the same font.
    albumpage::WorkingFont font = m_workingFont;
    albumpage::LoadGroupFont(tracks->prefix, font);
    // The icon boxes sit on the skin's scroll-bar colour, which the artist
    // screen's letter slider carries.
    const ArtistsScreen* artists = ScreenOf<ArtistsScreen>();
    for (int slot = 1; slot <= 8; ++slot) {
        SkinButton(this, cmdTitle(slot), subclass, slot, 0, 1, 0, 4, 0);
        // Without the artist screen there is no colour to take over, and the icon boxes keep the
        // one they have.
        if (artists)
            for (QWidget* box : {static_cast<QWidget*>(picLyricsSynch(slot)), static_cast<QWidget*>(picVideo(slot)),
                                 picRatings(slot)}) {
                QPalette palette = box->palette();
                palette.setColor(QPalette::Window, FromWinColor(artists->LetterSliderBackColor()));
                box->setPalette(palette);
                // A child widget does not paint its palette's window colour by itself; without
                // this the colour set above would not be seen.
                box->setAutoFillBackground(true);
            }
        Progress(slot);
    }
    // The track numbers get their look once, after the loop, since the group covers the labels of
    // all eight slots together.
    albumpage::ApplyGroupLook(this, *tracks, font);
    // The label groups leave the common look holding the track font.
    gstrCmdArtistsTextFont = font.name;
    gblnCmdArtistsTextFontBold = font.bold;
    gblnCmdArtistsTextFontItalic = font.italic;
    gintCmdArtistsTextFontSize = font.size;
}
