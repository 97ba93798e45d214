// The main window's skin: shared text-look values, backgrounds, credits,
// logo, buttons and their pictures, visibility, the volume and time labels
// and the slider backgrounds, in one fixed order.
#include "player/shell/modMDIHost.h"

#include "common/FileHelpers.h"
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "platform/ButtonImages.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "player/playback/PlaybackState.h"
#include "player/shell/MainWindowRules.h"
#include "player/base/ShellWidgets.h"
#include "player/shell/frmMain.h"
#include "skins/SkinButton.h"
#include "skins/SkinEditing.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"
#include "skins/SkinTable.h"

#include <QFileInfo>
#include <QLabel>
#include <QMovie>

namespace {

// Trimmed here so that blanks around a stored value cannot defeat the isEmpty tests or the
// whole-text number checks further down.
QString SkinValue(const QString& key)
{
    return ReadActiveSkinSetting(key).trimmed();
}

// Leaves the label's colour as it was when the text is not a number from end to end: "255" is
// applied, while "255 red" and an empty text change nothing.
void SetColourIfNumber(QLabel* label, const QString& stored)
{
    if (const auto colour = StrictNumber(stored))
        SetElementColor(label, kElementForeColor, *colour);
}

// Keeps the target's earlier value when the text does not read as a boolean. The targets are
// shared globals, so the value kept is the one the previous step left there.
void TakeBoolean(bool& target, const QString& stored)
{
    if (const auto value = SkinTextToBool(stored))
        target = *value;
}

// Swaps in the picture and fits the label to it. A failed load returns before the label is
// touched, so its earlier picture stays; RunPicturePasses uses the answer to decide on another
// pass.
bool LoadLabelPicture(QLabel* label, const QString& path)
{
    const QPixmap picture = QPixmap::fromImage(LoadSkinImage(path));
    if (picture.isNull())
        return false;
    label->setPixmap(picture);
    label->resize(picture.size());
    return true;
}

// Normal, mouse-over and pressed pictures of a picture button.
void SetButtonPictures(QWidget* button, const QString& normal, const QString& hoverPressed)
{
    abmSetPicture(button, normal.isEmpty() ? QString() : SkinFile(normal));
    // One file serves both the mouse-over and the pressed state. Without a name both calls are
    // skipped, and whatever pictures the button already had for those states remain.
    if (!hoverPressed.isEmpty()) {
        abmSetPictureMouseOver(button, SkinFile(hoverPressed));
        abmSetPicturePressed(button, SkinFile(hoverPressed));
    }
}

} // namespace

// The order matters because the steps talk through globals. The shared values come first:
// ApplyTimeLabelLook falls back on gstrDefaultFont. The two label steps come after the buttons,
// since both overwrite gstrTextFont and the bold, italic and size globals; a step that needs the
// shared values has to run before them. The time label must also follow the volume label, whose
// bold and italic it inherits when its own entries are unusable. registerButtons affects the
// button step alone.
void ApplyMDIHostSkin(bool registerButtons)
{
    LoadMDIHostSkinValues();
    ApplyMDIHostBackgrounds();
    UpdateCreditsDisplay();
    ApplyMDIHostLogo();
    SkinMDIHostButtons(registerButtons);
    ApplyMDIHostVisibility();
    ApplyVolumeLabelLook();
    ApplyTimeLabelLook();
    ApplySliderBackgrounds();
}

void LoadMDIHostSkinValues()
{
    gstrDefaultFont = SkinValue(QStringLiteral("DefaultFont"));
    if (gstrDefaultFont.isEmpty())
        gstrDefaultFont = QStringLiteral("ARIAL");
    gstrScrollbarColor = SkinValue(QStringLiteral("ScrollbarColor"));
    gstrTextFont = SkinValue(QStringLiteral("CmdArtistsTextFont"));
    LoadSharedButtonLook();
}

void ApplyMDIHostVisibility()
{
    frmMain* w = MainWindowIfExists();
    if (!w)
        return;
    ArrangeNavButtons(); // shows the chosen navigation buttons and closes the gaps
    w->cmdTop20->setVisible(gblnShowTop20Button);
    w->cmdNew->setVisible(gblnShowNewButton);
    w->cmdMinimize->setVisible(gblnShowMinimizeButton);
    w->cmdClose->setVisible(gblnShowCloseButton);
    // One switch governs all four labels, so no part of the indicator can be left standing alone.
    for (QLabel* label : {w->lblQueueCount, w->lblQueueCount2, w->lblRemaining, w->lblRemaining2})
        label->setVisible(gblnShowQueueIndicator);
}

// Draws the volume text's look on two labels: lblVol carries the text colour and lblVol2 the
// shadow colour. Both get an identical font, otherwise the shadow would no longer match the
// outline of the text above it.
void ApplyVolumeLabelLook()
{
    frmMain* w = MainWindowIfExists();
    if (!w)
        return;
    SetColourIfNumber(w->lblVol, SkinValue(QStringLiteral("VolumeLabelTextColor")));
    SetColourIfNumber(w->lblVol2, SkinValue(QStringLiteral("VolumeLabelShadowColor")));
    // The shared text globals serve as working variables here and keep the volume label's values
    // afterwards.
    gstrTextFont = SkinValue(QStringLiteral("VolumeLabelFont"));
    TakeBoolean(gblnTextFontBold, SkinValue(QStringLiteral("VolumeLabelFontBold")));
    TakeBoolean(gblnTextFontItalic, SkinValue(QStringLiteral("VolumeLabelFontItalic")));
    // LeadingNumber tolerates a unit after the size: "10pt" gives 10. An empty or wordy entry
    // gives 0, which is passed on to ApplyFont as it is.
    gintTextFontSize = LeadingNumber(SkinValue(QStringLiteral("VolumeLabelFontSize")));
    ApplyFont(w->lblVol, gstrTextFont, gblnTextFontBold, gblnTextFontItalic, gintTextFontSize);
    ApplyFont(w->lblVol2, gstrTextFont, gblnTextFontBold, gblnTextFontItalic, gintTextFontSize);
    // The colour goes to the slider as text, without the number check the labels use; an empty
    // entry leaves the slider's present colour alone.
    const QString scrollbar = SkinValue(QStringLiteral("ScrollbarColor"));
    if (!scrollbar.isEmpty())
        w->sldVol->setDispatchProperty(kSliderDispBackColor, scrollbar);
}

void ApplyTimeLabelLook()
{
    frmMain* w = MainWindowIfExists();
    if (!w)
        return;
    // FindActiveSkinSetting tells a missing entry from a blank one. Only a missing entry takes
    // gstrDefaultFont; one that is present but blank goes on as an empty font name.
    const std::optional<QString> font = FindActiveSkinSetting(QStringLiteral("TimeLabelFont"));
    gstrTextFont = font ? font->trimmed() : gstrDefaultFont;
    TakeBoolean(gblnTextFontBold, SkinValue(QStringLiteral("TimeLabelFontBold")));
    TakeBoolean(gblnTextFontItalic, SkinValue(QStringLiteral("TimeLabelFontItalic")));
    gintTextFontSize = LeadingNumber(SkinValue(QStringLiteral("TimeLabelFontSize")));
    ApplyFont(w->lblProgress, gstrTextFont, gblnTextFontBold, gblnTextFontItalic, gintTextFontSize);
    ApplyFont(w->lblProgress2, gstrTextFont, gblnTextFontBold, gblnTextFontItalic, gintTextFontSize);
    w->lblProgress->setVisible(ReadBooleanSetting(QStringLiteral("TimeVisible")));
    // isHidden reports just the label's own flag. isVisible would also be false while the main
    // window itself is not yet on screen, and the shadow would then be hidden although the time is
    // meant to show.
    w->lblProgress2->setVisible(!w->lblProgress->isHidden());
    const QString key = gblnShowTimeRemaining ? QStringLiteral("RemainingTimeTextColor")
                                              : QStringLiteral("ElapsedTimeTextColor");
    // TimeLabelColor has a default for either mode, so the text colour is set on each call and
    // cannot linger from the other mode. The shadow has no default and keeps its colour when the
    // entry is not a number.
    SetElementColor(w->lblProgress, kElementForeColor, TimeLabelColor(gblnShowTimeRemaining, SkinValue(key)));
    SetColourIfNumber(w->lblProgress2, SkinValue(QStringLiteral("TimeLabelShadowColor")));
}

void SkinMDIHostButtons(bool registerButtons)
{
    frmMain* w = MainWindowIfExists();
    if (!w)
        return;
    // Fixes the registration flag and the last argument, so that the rows below differ only in
    // what is particular to a button: its panel, index, shape, border, size and kind.
    const auto skin = [registerButtons](QWidget* panel, SkinnedButton* button, std::optional<int> index, int shape,
                                        int border, int size, int kind) {
        SkinButton(panel, button, registerButtons, index, shape, border, size, kind, 5);
    };
    skin(w->Picture1, w->cmdBack, std::nullopt, 3, 3, 11, 0);
    abmSetCaption(w->cmdBack, QString());
    SetButtonPictures(w->cmdBack, QStringLiteral("Back.bmp"), QStringLiteral("Back2.bmp"));
    skin(w->Picture1, w->cmdNew, std::nullopt, 3, 3, 11, 0);
    abmSetCaption(w->cmdNew, QString());
    SetButtonPictures(w->cmdNew, QStringLiteral("New.bmp"), QStringLiteral("New2.bmp"));
    skin(w->Picture1, w->cmdTop20, std::nullopt, 3, 3, 11, 0);
    // The animated picture takes the place of the words, so the caption is emptied only when the
    // picture is used. Otherwise the caption is left alone and the picture is set to an empty
    // path.
    if (gblnAnimateTop20Button)
        abmSetCaption(w->cmdTop20, QString());
    abmSetPicture(w->cmdTop20, gblnAnimateTop20Button ? SkinFile(QStringLiteral("Top20.gif")) : QString());
    skin(w->Picture1, w->cmdNowPlaying, std::nullopt, 3, 3, 9, 0);
    if (gblnAnimateNowPlayingButton)
        abmSetCaption(w->cmdNowPlaying, QString());
    abmSetPicture(w->cmdNowPlaying,
                  gblnAnimateNowPlayingButton ? SkinFile(QStringLiteral("NowPlaying.gif")) : QString());
    skin(w->Picture1, w->cmdLyrics, std::nullopt, 3, 3, 9, 0);

    // Entries 1 to 8 of cmdNav are used, and the loop index is also handed on as the button's
    // index. Button 2 alone passes size 9; the others pass 0.
    for (int i = 1; i <= 8; ++i)
        skin(w->Picture2, w->cmdNav[i], i, 0, 1, i == 2 ? 9 : 0, kButtonOption);
    skin(w->Picture2, w->togRandom, std::nullopt, 0, 1, 0, 0);
    LoadLabelPicture(w->imgTogRandom, SkinFile(gblnRandomMode ? QStringLiteral("ON.bmp") : QStringLiteral("OFF.bmp")));
    // Must follow the load, because LoadLabelPicture sizes the label to its picture; the indicator
    // has to end up as large as Picture3.
    w->imgTogRandom->resize(w->Picture3->size());

    const std::vector<std::tuple<SkinnedButton*, QString, QString>> transport{
        {w->cmdRestart, QStringLiteral("RestartSmall.bmp"), QStringLiteral("RestartSmall2.bmp")},
        {w->cmdPause, QStringLiteral("PauseSmall.bmp"), QStringLiteral("PauseSmall2.bmp")},
        {w->cmdNext, QStringLiteral("NextSongSmall.bmp"), QStringLiteral("NextSongSmall2.bmp")},
        {w->cmdMute, QStringLiteral("Mute.bmp"), QStringLiteral("Mute2.bmp")},
    };
    for (const auto& [button, normal, pressed] : transport) {
        skin(w->Picture4, button, std::nullopt, 0, 1, 0, 0);
        SetButtonPictures(button, normal, pressed);
    }
    skin(w->Picture2, w->cmdMinimize, std::nullopt, 0, 1, 0, 0);
    SetButtonPictures(w->cmdMinimize, QStringLiteral("Minimize.bmp"), QStringLiteral("Minimize2.bmp"));
    skin(w->Picture2, w->cmdClose, std::nullopt, 0, 1, 0, 0);
    for (int i = 1; i <= 3; ++i)
        skin(w->picSortBy, w->cmdSortBy[i], i, 0, 1, 8, kButtonOption);
}

void ApplyMDIHostBackgrounds()
{
    frmMain* w = MainWindowIfExists();
    if (!w)
        return;
    // Both helpers wrap a target and a base name into the one callable shape RunPicturePasses
    // takes. The inner lambdas capture by value because the helpers' parameters are gone by the
    // time a load runs.
    const auto label = [](QLabel* target, const QString& base) {
        return [target, base](const QString& extension) { return LoadLabelPicture(target, SkinFile(base + extension)); };
    };
    const auto panel = [](PictureBox* target, const QString& base) {
        return [target, base](const QString& extension) { return target->loadPicture(SkinFile(base + extension)); };
    };
    const QString background = QStringLiteral("Background");
    const QString background3 = QStringLiteral("Background3");
    // These seven loads succeed or fail as a group. If Background3.bmp is missing, Background is
    // loaded again as .jpg too, even though its .bmp was fine. A label whose .jpg then fails keeps
    // the .bmp from the first pass.
    RunPicturePasses({label(w->Image1, background), panel(w->Picture1, background), label(w->imgBG[0], background),
                      label(w->imgBG[1], background3), label(w->imgBG[2], background3),
                      label(w->imgBG[3], background3), panel(w->picSortBy, background)});
    for (QWidget* repainted : {static_cast<QWidget*>(w->Picture1), static_cast<QWidget*>(w->Image1),
                               static_cast<QWidget*>(w->imgBG[0]), static_cast<QWidget*>(w->imgBG[1]),
                               static_cast<QWidget*>(w->imgBG[2]), static_cast<QWidget*>(w->imgBG[3])})
        repainted->update();
}

void ApplySliderBackgrounds()
{
    frmMain* w = MainWindowIfExists();
    if (!w)
        return;
    // A load counts only when the file could be read and the slider accepted the property; a
    // refusal by the slider therefore also sends the group on to the next extension.
    const auto load = [](Slider* slider, int property) {
        return [slider, property](const QString& extension) {
            const QPixmap picture(SkinFile(QStringLiteral("SliderBackground") + extension));
            return !picture.isNull() && slider->setDispatchProperty(property, picture);
        };
    };
    RunPicturePasses({load(w->sldVol, kSliderDispPicture), load(w->sldSong, kSliderDispPicture),
                      load(w->sldSong, kSliderDispPicture40), load(w->sldSong, kSliderDispPicture38)});
}

void ApplyMDIHostLogo()
{
    frmMain* w = MainWindowIfExists();
    if (!w)
        return;
    const QString animated = SkinFile(QStringLiteral("LogoAni.gif"));
    // The animated logo needs both the switch and a real file; if either is missing, the still
    // picture is shown instead.
    if (gblnAnimateLogo && !animated.isEmpty() && QFileInfo(animated).isFile()) {
        // setMovie does not take ownership, so the previous movie has to be deleted here.
        // Otherwise each skin change would leave another one alive under WebBrowser1, its parent.
        delete w->logoMovie;
        w->logoMovie = new QMovie(animated, QByteArray(), w->WebBrowser1);
        w->WebBrowser1->setMovie(w->logoMovie);
        w->logoMovie->start();
        w->gif89a1[0]->hide();
        w->WebBrowser1->show();
        w->picLogo->show();
    } else {
        QPixmap still;
        // If the still picture cannot be loaded, the label keeps the one it had.
        if (still.load(SkinFile(QStringLiteral("Logo.gif"))))
            w->gif89a1[0]->setPixmap(still);
        w->gif89a1[0]->show();
        w->gif89a1[0]->repaint();
        w->picLogo->hide();
        // Stopped but not deleted: WebBrowser1 still owns the movie, and the next animated logo
        // deletes it through logoMovie.
        if (w->logoMovie)
            w->logoMovie->stop();
    }
    w->Picture1->update();
}
