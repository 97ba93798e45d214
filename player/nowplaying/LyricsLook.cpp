/*
 * Keeps the label and frame look of several displays in step through callbacks, without holding
 * their widgets directly. Displays register a set of steps in one shared table; a menu action
 * changes the calling screen's own parts and then runs the matching step of the others.
 * LookStepsOver builds such a set from a display's parts. In the opposite direction,
 * MirrorArtistsPanel asks the artist panel's registered step for a snapshot and copies it. Peers
 * must therefore register before an action or a mirror can reach them.
 */
#include "player/nowplaying/LyricsLook.h"

#include "common/SettingsStore.h"
#include "player/nowplaying/LyricsPaging.h"
#include "player/nowplaying/NowPlayingAreaState.h"
#include "skins/SkinEditing.h"

namespace {

// Created on first use, so registration does not depend on the order in which static objects are
// set up. The index is the LookPeer value, and the array needs one slot for each of its three
// members.
std::array<SharedLookSteps, 3>& Peers()
{
    static std::array<SharedLookSteps, 3> peers;
    return peers;
}

// A display that has not registered yields a set of empty functions, which is why callers test a
// step before running it.
const SharedLookSteps& Peer(LookPeer peer)
{
    return Peers()[size_t(peer)];
}

// The other two displays, in the order they are restyled.
constexpr std::array<LookPeer, 2> kOthers{LookPeer::NowPlaying, LookPeer::Artists};

// Copies four attributes and keeps the rest of the target's font. A size of zero or less leaves
// the target's size alone; Qt reports -1 for a font sized in pixels.
void CopyFont(const QFont& from, QLabel* to, qreal pointSize)
{
    if (!to)
        return;
    QFont font = to->font();
    font.setFamily(from.family());
    font.setBold(from.bold());
    font.setItalic(from.italic());
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    to->setFont(font);
}

// This screen's own label is left to ChooseElementColor; only the peers are restyled here.
// pairIndex tells them which half of the pair to colour: 0 the front label, 1 its shadow.
void ChooseColour(QLabel* own, LyricsLabel label, const QString& key, int pairIndex)
{
    const qint64 colour = ChooseElementColor(own, key, kElementForeColor);
    if (colour == 0)
        return;
    for (LookPeer other : kOthers)
        if (const auto& step = Peer(other).labelColour)
            step(label, pairIndex, colour);
}

void ChooseFrameColour(const NowPlayingLookParts& own, const QString& key, int kind)
{
    const qint64 colour = ChooseElementColor(own.frmMain, key, kind);
    if (colour == 0)
        return;
    for (LookPeer other : kOthers)
        if (const auto& step = Peer(other).frameColour)
            step(kind, colour);
}

QAction* OwnItem(const NowPlayingLookParts& own, FrameItem item)
{
    return item == FrameItem::BorderHidden ? own.mnuFrameBorderVisible : own.mnuMainBackgroundTranparent;
}

// The flag is the one the three displays' frame items share.
void ToggleFrame(const NowPlayingLookParts& own, bool& shared, const QString& key, int kind, FrameItem item)
{
    // Without a frame the shared flag must not flip either, or it would no longer match what the
    // other displays show.
    if (!own.frmMain)
        return;
    shared = !shared;
    // Read once after the flip, so the steps below all receive the same value.
    const bool flag = shared;
    SetElementDisplayOption(own.frmMain, key, kind, flag);
    for (LookPeer other : kOthers)
        if (const auto& step = Peer(other).frameOption)
            step(key, kind, flag);
    if (QAction* action = OwnItem(own, item))
        action->setChecked(flag);
    // Check marks go to all three slots, including Genres, whereas the frames above are restyled
    // only for the two displays in kOthers.
    for (const SharedLookSteps& peer : Peers())
        if (peer.frameCheck)
            peer.frameCheck(item, flag);
}

// A missing label gives no look at all instead of a default one, so that the mirror can skip it
// rather than copy blank text.
std::optional<LabelLook> LookOf(const QLabel* label)
{
    if (!label)
        return std::nullopt;
    return LabelLook{label->text(), ElementColor(label, kElementForeColor), label->font().family(),
                     label->font().bold(), label->font().pointSizeF()};
}

} // namespace

void RegisterLookPeer(LookPeer peer, SharedLookSteps steps)
{
    // Registering a display again replaces its earlier steps as a whole.
    Peers()[size_t(peer)] = std::move(steps);
}

void ResetLookPeers()
{
    Peers() = {};
}

SharedLookSteps LookStepsOver(const NowPlayingLookParts& own, qreal fontStep)
{
    // The steps hold their own copy of the parts. Those are QPointers, which turn null when a
    // widget is destroyed, so a step that outlives its screen finds null instead of a dangling
    // pointer.
    SharedLookSteps steps;
    steps.labelColour = [own](LyricsLabel label, int pairIndex, qint64 colour) {
        SetElementColor(LyricsLabelPair(own, label)[size_t(pairIndex)], kElementForeColor, colour);
    };
    // The step is added to the size of the font passed in: with fontStep 2, a 12-point label gives
    // 14 points here, on front and shadow alike.
    steps.labelFont = [own, fontStep](LyricsLabel label, const QFont& font) {
        for (QLabel* target : LyricsLabelPair(own, label))
            CopyFont(font, target, font.pointSizeF() + fontStep);
    };
    steps.frameColour = [own](int kind, qint64 colour) { SetElementColor(own.frmMain, kind, colour); };
    steps.frameOption = [own](const QString& key, int kind, bool flag) {
        if (own.frmMain)
            SetElementDisplayOption(own.frmMain, key, kind, flag);
    };
    steps.frameCheck = [own](FrameItem item, bool on) {
        if (QAction* action = OwnItem(own, item))
            action->setChecked(on);
    };
    // The look is read when the step is called, not when it is registered, so the caller gets the
    // captions and colours of that moment.
    steps.look = [own] { return ReadNowPlayingLook(own); };
    return steps;
}

NowPlayingLook ReadNowPlayingLook(const NowPlayingLookParts& parts)
{
    NowPlayingLook look;
    for (LyricsLabel label : {LyricsLabel::Artist, LyricsLabel::Title, LyricsLabel::Album}) {
        const auto pair = LyricsLabelPair(parts, label);
        for (size_t i = 0; i < 2; ++i)
            look.labels[size_t(label)][i] = LookOf(pair[i]);
    }
    if (parts.frmMain)
        look.frame = FrameLook{ElementColor(parts.frmMain, kElementBorderColor),
                               ElementColor(parts.frmMain, kElementFillColor), parts.frmMain->property("fillStyle"),
                               parts.frmMain->property("borderStyle")};
    return look;
}

// The table is indexed by the enum's number, so its order must follow LyricsLabel. The same holds
// for the alignment names below and the fallbacks in ApplyLyricsAlignments.
QString LyricsLabelKeyPrefix(LyricsLabel label)
{
    static const char* const prefixes[] = {"ArtistLabel", "TitleLabel", "AlbumLabel"};
    return QLatin1String(prefixes[int(label)]);
}

QString LyricsAlignmentSetting(LyricsLabel label)
{
    static const char* const settings[] = {"LyricsArtistAlignment", "LyricsTitleAlignment", "LyricsAlbumAlignment"};
    return QLatin1String(settings[int(label)]);
}

std::array<QLabel*, 2> LyricsLabelPair(const NowPlayingLookParts& parts, LyricsLabel label)
{
    switch (label) {
    case LyricsLabel::Artist: return {parts.lblArtist, parts.lblArtist2};
    case LyricsLabel::Title: return {parts.lblTitle, parts.lblTitle2};
    // Album leaves the switch and uses the final return, so the function has a result on every
    // path.
    case LyricsLabel::Album: break;
    }
    return {parts.lblAlbum, parts.lblAlbum2};
}

void ChooseLabelTextColor(const NowPlayingLookParts& own, LyricsLabel label)
{
    // For the artist this makes the key "ArtistLabelTextColor"; the shadow item below uses
    // "ArtistLabelShadowColor" and the second label of the pair.
    ChooseColour(LyricsLabelPair(own, label)[0], label, LyricsLabelKeyPrefix(label) + QStringLiteral("TextColor"), 0);
}

void ChooseLabelShadowColor(const NowPlayingLookParts& own, LyricsLabel label)
{
    ChooseColour(LyricsLabelPair(own, label)[1], label, LyricsLabelKeyPrefix(label) + QStringLiteral("ShadowColor"), 1);
}

void ChooseLabelFont(const NowPlayingLookParts& own, LyricsLabel label)
{
    const auto [main, shadow] = LyricsLabelPair(own, label);
    // The front label is the source for all the others, so without it there is nothing to choose
    // or pass on.
    if (!main)
        return;
    const QString prefix = LyricsLabelKeyPrefix(label);
    ChooseButtonFont(main, prefix + QStringLiteral("Font"), prefix + QStringLiteral("FontBold"),
                     prefix + QStringLiteral("FontItalic"), prefix + QStringLiteral("FontSize"));
    // Also after a cancel: the other labels come into line with this one.
    CopyFont(main->font(), shadow, main->font().pointSizeF());
    // Peers get the front label's font unchanged and apply their own size step to it.
    for (LookPeer other : {LookPeer::Artists, LookPeer::NowPlaying})
        if (const auto& step = Peer(other).labelFont)
            step(label, main->font());
}

void AlignLabel(const NowPlayingLookParts& own, LyricsLabel label, const QString& alignment)
{
    // The setting decides only the horizontal side; the text stays at the top of the label.
    const Qt::Alignment align = LyricsAlignment(alignment, Qt::AlignLeft) | Qt::AlignTop;
    for (QLabel* target : LyricsLabelPair(own, label))
        if (target)
            target->setAlignment(align);
    // Saved as the text that was given, which ApplyLyricsAlignments turns into an alignment again.
    WriteSetting(LyricsAlignmentSetting(label), alignment);
}

void ChooseFrameBorderColor(const NowPlayingLookParts& own)
{
    ChooseFrameColour(own, QStringLiteral("MainBorderColor"), kElementBorderColor);
}

void ChooseFrameBackColor(const NowPlayingLookParts& own)
{
    ChooseFrameColour(own, QStringLiteral("MainBackColor"), kElementFillColor);
}

void ToggleFrameBorderHidden(const NowPlayingLookParts& own)
{
    // True while the border is hidden.
    ToggleFrame(own, gblnMainBorderVisible, QStringLiteral("MainBorderVisible"), 3, FrameItem::BorderHidden);
}

void ToggleFrameTransparent(const NowPlayingLookParts& own)
{
    ToggleFrame(own, gblnMainTransparency, QStringLiteral("MainTransparency"), 2, FrameItem::Transparent);
}

void MirrorArtistsPanel(const NowPlayingLookParts& own)
{
    const auto& look = Peer(LookPeer::Artists).look;
    // If the artist panel has registered no look, an empty one is passed on: the labels stay
    // untouched and the frame is merely shown.
    MirrorArtistsPanel(own, look ? look() : NowPlayingLook{});
}

void MirrorArtistsPanel(const NowPlayingLookParts& own, const NowPlayingLook& panel)
{
    for (LyricsLabel label : {LyricsLabel::Artist, LyricsLabel::Title, LyricsLabel::Album}) {
        const auto& from = panel.labels[size_t(label)];
        const auto to = LyricsLabelPair(own, label);
        // Needs the panel's front label and both labels here; otherwise this pair keeps its
        // present look.
        if (!from[0] || !to[0] || !to[1])
            continue;
        for (size_t i = 0; i < 2; ++i) {
            // Caption and font come from the panel's front label for both halves, so the shadow
            // repeats the front text exactly. Only the colour is taken from the matching half, and
            // a missing panel shadow leaves the shadow colour here as it is.
            to[i]->setText(from[0]->text);
            if (from[i])
                SetElementColor(to[i], kElementForeColor, from[i]->colour);
            // Italic is not copied.
            QFont font = to[i]->font();
            font.setFamily(from[0]->family);
            font.setBold(from[0]->bold);
            // A 14-point title on the panel becomes 12 points here, while a 14-point album stays
            // at 14. An artist or title size of 2 points or less gives no usable result, so the
            // label keeps its own.
            const qreal size = from[0]->pointSize - (label == LyricsLabel::Album ? 0 : 2);
            if (size > 0)
                font.setPointSizeF(size);
            to[i]->setFont(font);
        }
    }
    if (own.frmMain && panel.frame) {
        SetElementColor(own.frmMain, kElementBorderColor, panel.frame->borderColour);
        SetElementColor(own.frmMain, kElementFillColor, panel.frame->fillColour);
        // A style not set on the panel arrives as an invalid value and must not overwrite the one
        // this frame has.
        if (panel.frame->fillStyle.isValid())
            own.frmMain->setProperty("fillStyle", panel.frame->fillStyle);
        if (panel.frame->borderStyle.isValid())
            own.frmMain->setProperty("borderStyle", panel.frame->borderStyle);
        // Setting a dynamic property does not repaint a widget by itself.
        own.frmMain->update();
    }
    if (own.frmMain)
        own.frmMain->show();
}

void ApplyLyricsAlignments(const NowPlayingLookParts& own)
{
    // In LyricsLabel order. With no stored setting the album is centred, the artist and title are
    // on the left.
    const Qt::Alignment fallbacks[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter};
    for (LyricsLabel label : {LyricsLabel::Artist, LyricsLabel::Title, LyricsLabel::Album}) {
        const Qt::Alignment align =
            LyricsAlignment(ReadSetting(LyricsAlignmentSetting(label)), fallbacks[int(label)]) | Qt::AlignTop;
        for (QLabel* target : LyricsLabelPair(own, label))
            if (target)
                target->setAlignment(align);
    }
}
