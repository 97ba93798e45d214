// The equalizer screen's look: the shared button text values, background,
// sliders, labels and preset buttons from the active skin, and the look
// menu's four items.
#include "common/PlayerSettings.h"
#include "player/base/Prompts.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "platform/WinColor.h"
#include "player/nowplaying/NowPlayingWidgets.h"
#include "player/nowplaying/frmEQ.h"
#include "player/shell/ArtistsScreen.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/Navigation.h"
#include "player/base/ScreenRegistry.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>

#include <cmath>

namespace {

// Reads gstrActiveSkin at the moment of the call, so a change of skin counts from the next read.
// For colours and the font name, the callers below take an empty text to mean that the skin does
// not set the key.
QString Skin(const char* key)
{
    return ReadSkinSetting(gstrActiveSkin, QLatin1String(key));
}

// Takes a whole decimal number and nothing else: "255" gives 255, while "" and "12.5" give no
// value. That keeps unreadable text apart from a real 0, which is a valid colour.
std::optional<qint64> Colour(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

void FormatEQFonts()
{
    gstrCmdArtistsTextFont = Skin("CmdArtistsTextFont");
    LoadSharedButtonLook();
}

void FormatEQBackground(frmEQ* form)
{
    form->SetSkinBackground(QStringLiteral("Background2"));
    const QString back = Skin("EQBackColor");
    QPalette palette = form->palette();
    // 0x800000 stands in both for a missing setting and for text that is not a number. The slider,
    // tick and label colours differ here: unreadable text leaves those as they are.
    palette.setColor(QPalette::Window, FromWinColor(back.isEmpty() ? 0x800000 : Colour(back).value_or(0x800000)));
    form->setPalette(palette);
}

// The preset list shares the sliders' background, so both change together. Its text is set to
// 0xFFFFFF whatever the skin says.
void SetSlidersBack(frmEQ* form, qint64 colour)
{
    for (Slider* slider : form->EQ)
        slider->setBackColor(colour);
    QPalette palette = form->lstPresets->palette();
    palette.setColor(QPalette::Base, FromWinColor(colour));
    palette.setColor(QPalette::Text, FromWinColor(0xFFFFFF));
    form->lstPresets->setPalette(palette);
    // The palette holds only the converted Qt colour; the property keeps the number itself on the
    // list for later reading.
    form->lstPresets->setProperty("BackColor", colour);
}

void SetTicks(frmEQ* form, qint64 colour)
{
    for (Slider* slider : form->EQ)
        slider->setTickColor(colour);
    // Line1 belongs to the tick marks in look: its fill and border both take the tick colour.
    SetShapeFillStyle(form->Line1, 0);
    SetShapeFillColor(form->Line1, colour);
    SetShapeBorderColor(form->Line1, colour);
    form->update();
}

void SetLabelsColour(frmEQ* form, qint64 colour)
{
    for (QLabel* label : form->lbl)
        SetLabelColor(label, colour);
    // The sliders' element colours 0 and 1 follow the labels, so one label setting recolours the
    // captions and these parts of the sliders.
    for (int index = 0; index < 2; ++index)
        for (Slider* slider : form->EQ)
            slider->setElementColor(index, colour);
}

// Each colour setting has three outcomes: a readable number is used, an empty text takes a
// fallback, and unreadable text changes nothing. For the ticks, "255" sets 255, "" sets 0xFFFF,
// and "red" skips SetTicks.
void FormatEQSliders(frmEQ* form)
{
    const QString back = Skin("EQSlidersBackColor");
    std::optional<qint64> sliders = back.isEmpty() ? std::nullopt : Colour(back);
    // With no setting of its own the screen borrows the letter slider's background from the artist
    // screen. If that screen does not exist, the sliders and the preset list keep their present
    // colour.
    if (back.isEmpty())
        if (const ArtistsScreen* artists = ScreenOf<ArtistsScreen>())
            sliders = artists->LetterSliderBackColor();
    if (sliders)
        SetSlidersBack(form, *sliders);

    const QString ticks = Skin("EQSlidersTickColor");
    if (const auto colour = ticks.isEmpty() ? std::optional<qint64>(0xFFFF) : Colour(ticks))
        SetTicks(form, *colour);
    const QString labels = Skin("EQLabelsColor");
    if (const auto colour = labels.isEmpty() ? std::optional<qint64>(0xFFFF) : Colour(labels))
        SetLabelsColour(form, *colour);

    const QString fontName = Skin("EQLabelsFont");
    const auto bold = SkinTextToBool(Skin("EQLabelsFontBold"));
    const auto italic = SkinTextToBool(Skin("EQLabelsFontItalic"));
    bool sizeOk = false;
    const double size = Skin("EQLabelsFontSize").toDouble(&sizeOk);
    // Works from the label's present font, so whatever the skin leaves out stays as it was. The
    // shadow gets the complete font of its label, because the two must have the same letter shapes
    // and size to line up.
    for (size_t band = 0; band < form->lbl.size(); ++band) {
        QLabel* label = form->lbl[band];
        QFont font = label->font();
        if (!fontName.isEmpty())
            font.setFamily(fontName);
        if (bold)
            font.setBold(*bold);
        if (italic)
            font.setItalic(*italic);
        // A point size must be above zero for Qt to accept it, so "0", a negative number or
        // unreadable text leaves the size alone.
        if (sizeOk && size > 0)
            font.setPointSizeF(size);
        label->setFont(font);
        form->lblShadow[band]->setFont(font);
    }

    if (const ArtistsScreen* artists = ScreenOf<ArtistsScreen>())
        SetShapeBorderColor(form->frmMain, artists->NowPlayingFrameBorderColor());
    form->frmMain->show();

    // In passes: every slider as .bmp; only if one failed, all as .jpg; then .gif.
    for (const char* extension : {".bmp", ".jpg", ".gif"}) {
        // A failed pass keeps the pictures it did load. If only EQ4.bmp is missing, the other
        // eight bitmaps are set first, then the .jpg pass replaces those it finds a file for. File
        // numbers start at 1, so EQ[0] shows EQ1.
        bool failed = false;
        for (int band = 0; band < 9; ++band) {
            QPixmap picture;
            if (picture.load(SkinFile(QStringLiteral("EQ%1").arg(band + 1) + QLatin1String(extension))))
                form->EQ[size_t(band)]->setBackgroundPicture(picture);
            else
                failed = true;
        }
        if (!failed)
            break;
    }
}

void FormatEQButtons(frmEQ* form, bool first)
{
    const QString progress = QStringLiteral("Please Wait... Setting Up Equalizer Screen");
    int dots = 0;
    // The status text shows progress by its trailing dots: none after the first button, then one,
    // two and three after the fourth.
    for (SkinnedButton* button : {form->cmdResetEQ, form->cmdLoadPreset, form->cmdSavePreset, form->cmdDeletePreset}) {
        SkinButton(form, button, first);
        ShowStatus(progress + QString(dots++, QLatin1Char('.')));
    }
}

} // namespace

void ApplyEQSkin(bool first)
{
    // Comes before the form is looked up, so the shared button text values are refreshed even when
    // the equalizer screen has not been built.
    FormatEQFonts();
    frmEQ* form = EqualizerForm();
    if (!form)
        return;
    FormatEQBackground(form);
    FormatEQSliders(form);
    FormatEQButtons(form, first);
}

// --- The look menu ------------------------------------------------------------------------

void frmEQ::ApplySlidersColor(qint64 colour)
{
    // Colours the widgets first and then saves what the first slider reports, so the skin stores
    // the value in use. EQ[0] can speak for the other sliders because SetSlidersBack gives them
    // all the same colour.
    SetSlidersBack(this, colour);
    update();
    WriteSkinSetting(gstrActiveSkin, QStringLiteral("EQSlidersBackColor"), EQ[0]->backColor());
}

void frmEQ::ApplyTickColor(qint64 colour)
{
    // No separate repaint is needed here, since SetTicks already ends with one.
    SetTicks(this, colour);
    WriteSkinSetting(gstrActiveSkin, QStringLiteral("EQSlidersTickColor"), EQ[0]->tickColor());
}

void frmEQ::ApplyLabelsColor(qint64 colour)
{
    SetLabelsColour(this, colour);
    update();
    WriteSkinSetting(gstrActiveSkin, QStringLiteral("EQLabelsColor"), LabelColor(lbl[0]));
}

void frmEQ::ApplyLabelsFont(const QFont& chosen)
{
    // Takes over only family, bold, italic and size from the chosen font; underline or strikeout
    // picked in the dialog is not carried over.
    for (int band = 0; band < 9; ++band) {
        QFont font = lbl[size_t(band)]->font();
        font.setFamily(chosen.family());
        font.setBold(chosen.bold());
        font.setItalic(chosen.italic());
        font.setPointSizeF(chosen.pointSizeF());
        lbl[size_t(band)]->setFont(font);
        lblShadow[size_t(band)]->setFont(font);
    }
    // After the loop the nine labels agree in the four stored attributes, so the first one serves
    // as the source for the settings. FormatEQSliders reads the same four keys when the skin is
    // applied again.
    const QFont stored = lbl[0]->font();
    WriteSkinSetting(gstrActiveSkin, QStringLiteral("EQLabelsFont"), stored.family());
    WriteSkinSetting(gstrActiveSkin, QStringLiteral("EQLabelsFontBold"), stored.bold());
    WriteSkinSetting(gstrActiveSkin, QStringLiteral("EQLabelsFontItalic"), stored.italic());
    WriteSkinSetting(gstrActiveSkin, QStringLiteral("EQLabelsFontSize"), stored.pointSizeF());
}

namespace {

// The dialog opens on the colour now in use.
std::optional<qint64> ChooseWinColour(QWidget* parent, qint64 current)
{
    // The dialog works with Qt colours, the widgets and skin settings with Windows colour numbers,
    // hence the conversion in both directions. Cancel is an empty optional, so a chosen colour
    // whose number is 0 still counts as a choice.
    const auto colour = ChooseColour(parent, FromWinColor(current));
    return colour ? std::optional<qint64>(ToWinColor(*colour)) : std::nullopt;
}

} // namespace

// Like the three menu items after it, this changes and saves nothing when the dialog returns no
// choice.
void frmEQ::mnuSliderColors_Click()
{
    if (const auto colour = ChooseWinColour(this, EQ[0]->backColor()))
        ApplySlidersColor(*colour);
}

void frmEQ::mnuTickColor_Click()
{
    if (const auto colour = ChooseWinColour(this, EQ[0]->tickColor()))
        ApplyTickColor(*colour);
}

void frmEQ::mnuLabelColor_Click()
{
    if (const auto colour = ChooseWinColour(this, LabelColor(lbl[0])))
        ApplyLabelsColor(*colour);
}

void frmEQ::mnuLabelFont_Click()
{
    if (const auto font = ChooseFont(this, lbl[0]->font()))
        ApplyLabelsFont(*font);
}
