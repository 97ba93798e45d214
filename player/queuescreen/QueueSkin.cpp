/*
 * Puts the active skin on the queue screen: fonts, background pictures, count labels, buttons and
 * frame. ApplyQueueSkin runs the steps in order, reading settings by key and pictures from the
 * skin folder; a background or text colour that is missing leaves what the screen already shows.
 * The fonts come first because the label step falls back on the default font they set. Some
 * colours are borrowed from the artists screen when it exists, so that screen has to be skinned
 * earlier. ApplyQueueCountLabels repeats the label step alone.
 */
#include "player/queuescreen/QueueSkin.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/WinColor.h"
#include "player/base/ScreenInterface.h"
#include "player/queuescreen/frmQueue.h"
#include "player/shell/ArtistsScreen.h"
#include "player/shell/MainWindowRules.h"
#include "player/base/ScreenRegistry.h"
#include "player/shell/modMDIHost.h"
#include "skins/SkinButton.h"
#include "skins/SkinEditing.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"
#include "skins/SkinScreens.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QPixmap>

#include <functional>
#include <vector>

namespace {

QString Skin(const char* key) { return ReadSkinSetting(gstrActiveSkin, QLatin1String(key)); }

void ApplyQueueFonts()
{
    const QString font = Skin("DefaultFont");
    // ApplyPairFont falls back on this name when a caption has no font of its own, so it is never
    // left empty here.
    gstrDefaultFont = font.isEmpty() ? QStringLiteral("ARIAL") : font;
    LoadSharedButtonLook();
}

void ApplyQueueBackground(frmQueue& form)
{
    const QStringList files = QueueBackgroundFiles(SkinFolder());
    // The order has to match QueueBackgroundFiles: entry 0 is the form itself, marked by the null
    // pointer, then the now-playing panel and the followed-by panel.
    QLabel* panels[] = {nullptr, form.picNowPlayingContainer, form.picFollowedByContainer};
    for (int i = 0; i < 3; ++i) {
        if (files[i].isEmpty())
            continue;
        const QPixmap picture(files[i]);
        // A file that exists but cannot be read as a picture leaves the old background and its
        // property untouched.
        if (picture.isNull())
            continue;
        if (panels[i]) {
            panels[i]->setPixmap(picture); // at its own size, from the top left
        } else {
            QPalette palette = form.palette();
            palette.setBrush(QPalette::Window, QBrush(picture));
            form.setPalette(palette);
        }
        form.setProperty(i == 0 ? "BackgroundFile" : i == 1 ? "NowPlayingBackgroundFile" : "FollowedByBackgroundFile",
                         files[i]);
    }
}

// A colour key that is absent or no whole number keeps the label's colour.
void SetTextColour(QLabel* label, const char* key)
{
    const auto colour = StrictNumber(Skin(key));
    if (!colour)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, FromWinColor(*colour));
    label->setPalette(palette);
}

// Font keys of one caption pair; a Boolean key that fails keeps `bold` or
// `italic` as they are.
void ApplyPairFont(const LabelPair& pair, const char* fontKey, const char* boldKey, const char* italicKey,
                   const char* sizeKey, bool& bold, bool& italic)
{
    const QString font = Skin(fontKey);
    const QString name = font.isEmpty() ? gstrDefaultFont : font;
    if (const auto value = SkinTextToBool(Skin(boldKey)))
        bold = *value;
    if (const auto value = SkinTextToBool(Skin(italicKey)))
        italic = *value;
    const int size = LeadingNumber(Skin(sizeKey));
    ApplyFont(pair.Text, name, bold, italic, size);
    ApplyFont(pair.Shadow, name, bold, italic, size);
}

void ApplyCountLabels(frmQueue& form)
{
    const ArtistsScreen* artists = ScreenOf<ArtistsScreen>();
    // Without an artists screen, or when it gives no colour, the count keeps the background colour
    // it has.
    if (const std::optional<QColor> back = artists ? artists->FormBackColor() : std::nullopt) {
        for (QLabel* label : {form.lblSongCount.Text, form.lblSongCount.Shadow}) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, *back);
            label->setPalette(palette);
        }
    }
    SetTextColour(form.lblSongCount.Text, "SongRemainingCountTextColor");
    SetTextColour(form.lblSongCount.Shadow, "SongRemainingCountShadowColor");
    SetTextColour(form.Label1.Text, "SongRemainingLabelTextColor");
    SetTextColour(form.Label1.Shadow, "SongRemainingLabelShadowColor");
    // Both flags are passed by reference and carry over from one call to the next. If bold starts
    // false, SongRemainingCountFontBold is true and SongRemainingLabelFontBold is absent, the
    // count sets bold to true and the caption then comes out bold too. Swapping the two calls
    // would change the result.
    bool bold = gblnCmdArtistsTextFontBold;
    bool italic = gblnCmdArtistsTextFontItalic;
    ApplyPairFont(form.lblSongCount, "SongRemainingCountFont", "SongRemainingCountFontBold",
                  "SongRemainingCountFontItalic", "SongRemainingCountFontSize", bold, italic);
    ApplyPairFont(form.Label1, "SongRemainingLabelFont", "SongRemainingLabelFontBold", "SongRemainingLabelFontItalic",
                  "SongRemainingLabelFontSize", bold, italic);
}

void SetButtonPictures(QWidget* button, const QString& base)
{
    // For "QueueUp" these are QueueUp.bmp and QueueUp2.bmp. On a touchscreen the mouse-over
    // picture is the normal one, so only a press shows the second file.
    const QString normal = SkinFile(base + QStringLiteral(".bmp"));
    const QString pressed = SkinFile(base + QStringLiteral("2.bmp"));
    abmSetPicture(button, normal);
    abmSetPicturePressed(button, pressed);
    abmSetPictureMouseOver(button, gblnTouchscreen ? normal : pressed);
}

void ApplyQueueButtonImages(frmQueue& form, bool subClass)
{
    struct Button {
        SkinnedButton* button;
        int fontSize;
        const char* picture;
    };
    const Button buttons[] = {{form.cmdRemove, 9, "RemoveSong"},    {form.cmdClearQueue, 9, "ClearQueue"},
                              {form.cmdOpenPlaylist, 9, nullptr},   {form.cmdCreatePlaylist, 9, nullptr},
                              {form.cmdPlayNow, 11, nullptr},       {form.cmdQueueDown, 9, "QueueDown"},
                              {form.cmdQueueUp, 9, "QueueUp"},      {form.cmdShuffleQueue, 9, nullptr}};
    for (const Button& b : buttons) {
        SkinButton(&form, b.button, subClass, std::nullopt, 3, 3, b.fontSize, 0, 0);
        if (b.picture)
            SetButtonPictures(b.button, QLatin1String(b.picture));
    }
    form.cmdOpenPlaylist->setVisible(gblnShowPlaylistButtons);
    SkinButton(&form, form.cmdQueuePageUp, subClass, std::nullopt, 3, 3, 0, 0, 0);
    SkinButton(&form, form.cmdQueuePageDown, subClass, std::nullopt, 3, 3, 0, 0, 0);
    // The skin's page pictures carry their own chevrons; a caption on top
    // would be written across them.
    const struct {
        SkinnedButton* button;
        const char* picture;
        const char* caption;
    } pages[] = {{form.cmdQueuePageUp, "PageUp", "PAGE UP"}, {form.cmdQueuePageDown, "PageDown", "PAGE DOWN"}};
    for (const auto& page : pages) {
        SetButtonPictures(page.button, QLatin1String(page.picture));
        // Only the normal picture is tested: with PageUp.bmp in the skin the caption is empty,
        // without it the button reads PAGE UP.
        const bool chevron = QFileInfo::exists(SkinFile(QLatin1String(page.picture) + QStringLiteral(".bmp")));
        abmSetCaption(page.button, chevron ? QString() : QString::fromLatin1(page.caption));
    }
}

void ApplyQueueFrameStyle(frmQueue& form)
{
    // The frame takes the artist screen's frame colour (skinned before it).
    if (const ArtistsScreen* artists = ScreenOf<ArtistsScreen>())
        form.SetMainFrameColor(artists->NowPlayingFrameBorderColor());
    form.frmMain->show();
    // The row frames take the scroll bar colour as their fill at the next
    // selection redraw.
    form.ClearSelection();
}

} // namespace

QStringList QueueBackgroundFiles(const QString& skinFolder)
{
    // Base names for the form, the now-playing panel and the followed-by panel, in that order.
    // Each loader below joins its base name to the extension it is handed, so ".jpg" makes loader
    // 0 look for Background2.jpg, and returns whether the file was there. An entry whose file is
    // not found stays empty.
    const QString bases[] = {QStringLiteral("Background2"), QStringLiteral("Background"),
                             QStringLiteral("Background")};
    QStringList chosen(3);
    const QDir folder(skinFolder);
    std::vector<std::function<bool(const QString&)>> loads;
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value, because the loop variable is gone by the time the
        // loaders run. The rest is captured by reference, so the loaders must not outlive this
        // call.
        loads.push_back([&, i](const QString& extension) {
            const QString path = folder.filePath(bases[i] + extension);
            // An empty folder name would make QDir mean the current directory, so it counts as no
            // file.
            if (skinFolder.isEmpty() || !QFileInfo(path).isFile())
                return false;
            chosen[i] = path;
            return true;
        });
    }
    RunPicturePasses(loads);
    return chosen;
}

// Does not reload the default font, so the labels fall back on whatever gstrDefaultFont holds at
// the time.
void ApplyQueueCountLabels()
{
    if (frmQueue* form = QueueForm())
        ApplyCountLabels(*form);
}

void ApplyQueueSkin(bool subClass)
{
    frmQueue* form = QueueForm();
    if (!form)
        return;
    ApplyQueueFonts();
    ApplyQueueBackground(*form);
    ApplyCountLabels(*form);
    ApplyQueueButtonImages(*form, subClass);
    ApplyQueueFrameStyle(*form);
    ClearStatus();
}
