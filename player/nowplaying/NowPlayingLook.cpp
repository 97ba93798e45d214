/*
 * Dresses the artist screen's panel and the Now Playing screen in the active skin.
 * ApplyNowPlayingLook builds the Now Playing screen if it can and then runs five steps, each of
 * which looks that screen up again and copes with its absence. Colours, fonts and frame styles
 * come from the skin's settings, while caption alignments and the choice to show ratings come from
 * the player's own settings. The frame and rating steps also refresh program-wide flags.
 */
#include "player/nowplaying/NowPlayingLook.h"

#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "player/nowplaying/NowPlayingAreaState.h"
#include "player/nowplaying/NowPlayingWidgets.h"
#include "player/nowplaying/frmNowPlaying.h"
#include "player/base/ScreenRegistry.h"
#include "skins/SkinButton.h"
#include "skins/SkinEditing.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"

#include <QFrame>
#include <QLabel>

#include <cmath>
#include <optional>

namespace {

// Reads the skin that is active at the moment of the call, so gstrActiveSkin has to be set before
// any of the steps run.
QString Skin(const QString& key)
{
    return ReadSkinSetting(gstrActiveSkin, key);
}

// Gives nothing when the text is not a whole decimal number, an empty text included. Callers then
// leave the present colour alone instead of painting black, which the number 0 would mean.
std::optional<qint64> Colour(const QString& key)
{
    bool ok = false;
    const qint64 value = Skin(key).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Loads base.bmp, then .jpg, then .gif into every target, in passes: a
// later format is tried only when a load of the pass before failed.
template <class Apply>
void LoadInPasses(const QString& baseName, int targets, Apply apply)
{
    // A target counts as failed when the picture does not load or when apply returns false, so
    // apply must return true only once it has used the picture.
    for (const char* extension : {".bmp", ".jpg", ".gif"}) {
        QPixmap picture;
        const bool loaded = picture.load(SkinFile(baseName + QLatin1String(extension)));
        bool failed = false;
        // The |= does not stop at the first failure, so the remaining targets still get the
        // picture in this pass. When the load itself failed, apply is not called at all.
        for (int i = 0; i < targets; ++i)
            failed |= !(loaded && apply(i, picture));
        if (!failed)
            return;
    }
}

void ColourPair(QLabel* label, const QString& key)
{
    if (const auto colour = Colour(key))
        SetLabelColor(label, *colour);
}

// The starting values count: the first group read falls back on bold and not italic when the skin
// lacks those keys.
struct FontGroup {
    QString name;
    bool bold = true;
    bool italic = false;
    double size = 0;
};

// Bold and italic carry over from the group before when a key is missing.
FontGroup ReadFontGroup(const QString& prefix, const FontGroup& previous)
{
    // Copying the previous group is what carries bold and italic over. Name and size are always
    // set again below, so they never come from the caption before.
    FontGroup group = previous;
    group.name = Skin(prefix + QStringLiteral("Font"));
    if (group.name.isEmpty())
        group.name = gstrDefaultFont;
    if (const auto bold = SkinTextToBool(Skin(prefix + QStringLiteral("FontBold"))))
        group.bold = *bold;
    if (const auto italic = SkinTextToBool(Skin(prefix + QStringLiteral("FontItalic"))))
        group.italic = *italic;
    // Rounds to whole points; in the default rounding mode a half goes to the even number, so 8.5
    // gives 8 and 9.5 gives 10.
    group.size = std::nearbyint(NullToNumberPlayer(Skin(prefix + QStringLiteral("FontSize"))));
    return group;
}

void ApplyGroup(QLabel* label, QLabel* shadow, const FontGroup& group, int size)
{
    ApplyFont(label, group.name, group.bold, group.italic, size);
    ApplyFont(shadow, group.name, group.bold, group.italic, size);
}

// One picture serves the normal, mouse-over and pressed states, so the image does not change as
// the button is used.
void SkinRatingButton(frmNowPlaying* form, SkinnedButton* button, bool subclass, const QString& picture)
{
    SkinButton(form, button, subclass, std::nullopt, 0, 1, 0, 0, 5);
    const QString path = ProgramFile(QStringLiteral("Images/") + picture);
    abmSetPicture(button, path);
    abmSetPictureMouseOver(button, path);
    abmSetPicturePressed(button, path);
}

} // namespace

// Gives the horizontal part only; ApplyNowPlayingLabels adds the top alignment. The comparison is
// case-sensitive, so "left" gives the fallback.
Qt::Alignment NowPlayingAlignment(const QString& text, Qt::Alignment fallback)
{
    if (text == QLatin1String("Left"))
        return Qt::AlignLeft;
    if (text == QLatin1String("Center"))
        return Qt::AlignHCenter;
    if (text == QLatin1String("Right"))
        return Qt::AlignRight;
    return fallback;
}

void ApplyNowPlayingBackgrounds(const ArtistsPanelLook& panel)
{
    frmNowPlaying* screen = NowPlayingForm();
    LoadInPasses(QStringLiteral("Background2"), 2, [&](int i, const QPixmap& picture) {
        // Target 0 is the panel's form and target 1 the Now Playing screen; either may be null.
        QWidget* target = i == 0 ? panel.form : static_cast<QWidget*>(screen);
        // The cast gives null both for a missing target and for a widget that is no ScreenBase;
        // the test below tells the two apart.
        if (auto* base = qobject_cast<ScreenBase*>(target)) {
            base->SetBackground(picture);
            return true;
        }
        if (target) {
            // The artist screen paints its "Picture" property.
            target->setProperty("Picture", picture);
            // Setting a property does not repaint the widget by itself, so the new picture needs
            // this call to appear.
            target->update();
            return true;
        }
        return false;
    });
}

void ApplyNowPlayingFrame(const ArtistsPanelLook& panel)
{
    frmNowPlaying* screen = NowPlayingForm();
    QFrame* other = screen ? screen->frmMain : nullptr;
    if (const auto fill = Colour(QStringLiteral("MainBackColor"))) {
        SetShapeFillColor(panel.frmMain, *fill);
        SetShapeFillColor(other, *fill);
    }
    const QString transparency = Skin(QStringLiteral("MainTransparency"));
    // A missing setting means style 1, which Restyle draws as transparent; only style 0 is painted
    // with the fill colour.
    SetShapeFillStyle(panel.frmMain, transparency.isEmpty() ? 1 : int(NullToNumberPlayer(transparency)));
    // The style is read back from the panel's frame, so the other frame and the flag follow what
    // was really set. Without a panel frame ShapeFillStyle gives 1, and both count as transparent.
    SetShapeFillStyle(other, ShapeFillStyle(panel.frmMain));
    gblnMainTransparency = ShapeFillStyle(panel.frmMain) == 1;
    if (const auto border = Colour(QStringLiteral("MainBorderColor"))) {
        SetShapeBorderColor(panel.frmMain, *border);
        SetShapeBorderColor(other, *border);
    }
    const QString visible = Skin(QStringLiteral("MainBorderVisible"));
    SetShapeBorderStyle(panel.frmMain, visible.isEmpty() ? 1 : int(NullToNumberPlayer(visible)));
    SetShapeBorderStyle(other, ShapeBorderStyle(panel.frmMain));
    gblnMainBorderVisible = ShapeBorderStyle(panel.frmMain) != 1;

    // With cover frames switched off the step is skipped and any pixmap already on the labels
    // stays.
    if (gblnShowAlbumCoverFrames) {
        LoadInPasses(QStringLiteral("AlbumFrameTextureNewSq"), 2, [&](int i, const QPixmap& picture) {
            QLabel* target = i == 0 ? panel.frmAlbum : (screen ? screen->frmAlbum : nullptr);
            if (target)
                target->setPixmap(picture);
            return target != nullptr;
        });
    }
}

// Sets alignments, then colours, then fonts. Labels that exist on both displays use the same
// colour and font keys but separate alignment settings, so alignments can differ between the
// displays.
void ApplyNowPlayingLabels(const ArtistsPanelLook& panel)
{
    frmNowPlaying* np = NowPlayingForm();
    struct AlignmentRow {
        const char* setting;
        QLabel* label;
        QLabel* shadow;
        Qt::Alignment fallback;
    };
    const auto left = Qt::AlignLeft;
    const auto centre = Qt::AlignHCenter;
    std::vector<AlignmentRow> rows = {{"ArtistsArtistAlignment", panel.lblArtist, panel.lblArtist2, left},
                                      {"ArtistsTitleAlignment", panel.lblTitle, panel.lblTitle2, left},
                                      {"ArtistsAlbumAlignment", panel.lblAlbum, panel.lblAlbum2, centre}};
    // The Now Playing rows are added only when the screen exists, because building them reads its
    // members.
    if (np) {
        rows.insert(rows.end(), {{"NowPlayingArtistAlignment", np->lblArtist, np->lblArtist2, left},
                                 {"NowPlayingTitleAlignment", np->lblTitle, np->lblTitle2, left},
                                 {"NowPlayingAlbumAlignment", np->lblAlbum, np->lblAlbum2, centre},
                                 {"NowPlayingYearAlignment", np->lblYear, np->lblYear2, left},
                                 {"NowPlayingGenreAlignment", np->lblGenre, np->lblGenre2, left},
                                 {"NowPlayingCommentTitleAlignment", np->lblCommentTitle, np->lblCommentTitle2, left},
                                 {"NowPlayingCommentTextAlignment", np->lblCommentText, np->lblCommentText2, left}});
    }
    for (const AlignmentRow& row : rows) {
        // setAlignment replaces both directions at once, so the top flag has to be joined in here
        // or it would be lost.
        const Qt::Alignment align =
            NowPlayingAlignment(ReadSetting(QLatin1String(row.setting)), row.fallback) | Qt::AlignTop;
        for (QLabel* label : {row.label, row.shadow})
            if (label)
                label->setAlignment(align);
    }

    // Label and shadow each have a key: ArtistLabel gives ArtistLabelTextColor and
    // ArtistLabelShadowColor. A key that is missing leaves just that one label unchanged.
    const auto colourPairs = [](QLabel* label, QLabel* shadow, const QString& prefix) {
        ColourPair(label, prefix + QStringLiteral("TextColor"));
        ColourPair(shadow, prefix + QStringLiteral("ShadowColor"));
    };
    colourPairs(panel.lblArtist, panel.lblArtist2, QStringLiteral("ArtistLabel"));
    colourPairs(panel.lblAlbum, panel.lblAlbum2, QStringLiteral("AlbumLabel"));
    colourPairs(panel.lblTitle, panel.lblTitle2, QStringLiteral("TitleLabel"));
    if (np) {
        colourPairs(np->lblArtist, np->lblArtist2, QStringLiteral("ArtistLabel"));
        colourPairs(np->lblAlbum, np->lblAlbum2, QStringLiteral("AlbumLabel"));
        colourPairs(np->lblTitle, np->lblTitle2, QStringLiteral("TitleLabel"));
        colourPairs(np->lblYear, np->lblYear2, QStringLiteral("YearLabel"));
        colourPairs(np->lblGenre, np->lblGenre2, QStringLiteral("NowPlayingGenreLabel"));
        colourPairs(np->lblCommentTitle, np->lblCommentTitle2, QStringLiteral("NowPlayingCommentTitleLabel"));
        colourPairs(np->lblCommentText, np->lblCommentText2, QStringLiteral("NowPlayingCommentTextLabel"));
    }

    // Fonts: the Now Playing screen shows the panel's three captions 2 points larger.
    FontGroup group;
    // Captures group by reference, so each call hands its bold and italic on to the next. The
    // order of the calls matters: an album caption without a FontBold key takes the artist
    // caption's value, and the title comes after the album. The Now Playing size is worked out
    // from the font the panel's label has after ApplyGroup, so that call must come first: 12
    // points there give 14 here.
    const auto shared = [&](const QString& prefix, QLabel* label, QLabel* shadow, QLabel* npLabel, QLabel* npShadow) {
        group = ReadFontGroup(prefix, group);
        ApplyGroup(label, shadow, group, int(group.size));
        if (np && label)
            ApplyGroup(npLabel, npShadow, group, int(std::nearbyint(label->font().pointSizeF() + 2)));
    };
    shared(QStringLiteral("ArtistLabel"), panel.lblArtist, panel.lblArtist2, np ? np->lblArtist : nullptr,
           np ? np->lblArtist2 : nullptr);
    shared(QStringLiteral("AlbumLabel"), panel.lblAlbum, panel.lblAlbum2, np ? np->lblAlbum : nullptr,
           np ? np->lblAlbum2 : nullptr);
    shared(QStringLiteral("TitleLabel"), panel.lblTitle, panel.lblTitle2, np ? np->lblTitle : nullptr,
           np ? np->lblTitle2 : nullptr);
    // The list below reads members of the screen, so this return has to come before it.
    if (!np)
        return;
    const std::vector<std::tuple<QString, QLabel*, QLabel*>> own = {
        {QStringLiteral("YearLabel"), np->lblYear, np->lblYear2},
        {QStringLiteral("NowPlayingGenreLabel"), np->lblGenre, np->lblGenre2},
        {QStringLiteral("NowPlayingCommentTitleLabel"), np->lblCommentTitle, np->lblCommentTitle2},
        {QStringLiteral("NowPlayingCommentTextLabel"), np->lblCommentText, np->lblCommentText2}};
    // These captions carry on from the title's group, so YearLabel without its own bold or italic
    // keys takes the title's.
    for (const auto& [prefix, label, shadow] : own) {
        group = ReadFontGroup(prefix, group);
        ApplyGroup(label, shadow, group, int(group.size));
    }
}

// Both Full Screen buttons get the same arguments and so the same treatment; change them together.
// The panel may come without a button.
void ApplyNowPlayingButtons(const ArtistsPanelLook& panel, bool subclass)
{
    if (panel.cmdFullScreen)
        SkinButton(panel.form, panel.cmdFullScreen, subclass, std::nullopt, 0, 1, 8, 0, 5);
    if (frmNowPlaying* np = NowPlayingForm())
        SkinButton(np, np->cmdFullScreen, subclass, std::nullopt, 0, 1, 8, 0, 5);
}

void ApplyRatingButtons(bool subclass)
{
    frmNowPlaying* np = NowPlayingForm();
    if (!np)
        return;
    SkinRatingButton(np, np->cmdThumbsUp, subclass, QStringLiteral("ThumbsUp.bmp"));
    SkinRatingButton(np, np->cmdThumbsDown, subclass, QStringLiteral("ThumbsDown.bmp"));
    np->ShowRatingCaption(QStringLiteral("Current Rating: None"));
    // Three cases: no setting hides the ratings, a readable one decides, and text that
    // SkinTextToBool cannot read leaves the flag as it was.
    const QString stored = ReadSetting(QStringLiteral("ShowRatings"));
    if (stored.isEmpty())
        gblnShowRatings = false;
    else if (const auto shown = SkinTextToBool(stored))
        gblnShowRatings = *shown;
    // The casts give the list one element type, which the loop needs to deduce it. The pointers
    // are used unchecked, so the screen must have created all five widgets.
    for (QWidget* control : {static_cast<QWidget*>(np->cmdThumbsDown), static_cast<QWidget*>(np->cmdThumbsUp),
                             static_cast<QWidget*>(np->lblRating), static_cast<QWidget*>(np->lblRating2),
                             static_cast<QWidget*>(np->imgRating)})
        control->setVisible(gblnShowRatings);
}

void ApplyNowPlayingLook(const ArtistsPanelLook& panel, bool subclass)
{
    // The Now Playing screen is built by its first use here at start-up.
    if (!NowPlayingForm() && ScreenHost())
        BuildScreen(ScreenId::NowPlaying, ScreenHost());
    // Without a screen host the Now Playing screen may still be absent here; the steps then dress
    // the panel alone.
    ApplyNowPlayingBackgrounds(panel);
    ApplyNowPlayingFrame(panel);
    ApplyNowPlayingLabels(panel);
    ApplyNowPlayingButtons(panel, subclass);
    ApplyRatingButtons(subclass);
}
