#include "player/nowplaying/LyricsLook.h"

#include "common/SettingsStore.h"
#include "player/nowplaying/LyricsPaging.h"
#include "player/nowplaying/NowPlayingAreaState.h"
#include "skins/SkinEditing.h"

namespace {

std::array<NowPlayingLookParts, 3>& Peers()
{
    static std::array<NowPlayingLookParts, 3> peers;
    return peers;
}

// The other two displays, in the order they are restyled.
std::array<const NowPlayingLookParts*, 2> Others()
{
    return {&LookPeerParts(LookPeer::NowPlaying), &LookPeerParts(LookPeer::Artists)};
}

void CopyFont(const QLabel* from, QLabel* to, qreal pointSize)
{
    if (!from || !to)
        return;
    QFont font = to->font();
    font.setFamily(from->font().family());
    font.setBold(from->font().bold());
    font.setItalic(from->font().italic());
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    to->setFont(font);
}

void ChooseColour(QLabel* own, LyricsLabel label, const QString& key, int pairIndex)
{
    const qint64 colour = ChooseElementColor(own, key, kElementForeColor);
    if (colour == 0)
        return;
    for (const NowPlayingLookParts* other : Others())
        SetElementColor(LyricsLabelPair(*other, label)[size_t(pairIndex)], kElementForeColor, colour);
}

void SetChecks(QPointer<QAction> NowPlayingLookParts::*item, bool on)
{
    for (const NowPlayingLookParts& parts : Peers())
        if (QAction* action = parts.*item)
            action->setChecked(on);
}

// The flag is the one the three displays' frame items share.
void ToggleFrame(const NowPlayingLookParts& own, bool& shared, const QString& key, int kind,
                 QPointer<QAction> NowPlayingLookParts::*item)
{
    if (!own.frmMain)
        return;
    shared = !shared;
    const bool flag = shared;
    SetElementDisplayOption(own.frmMain, key, kind, flag);
    for (const NowPlayingLookParts* other : Others())
        if (other->frmMain)
            SetElementDisplayOption(other->frmMain, key, kind, flag);
    if (QAction* action = own.*item)
        action->setChecked(flag);
    SetChecks(item, flag);
}

} // namespace

void RegisterLookPeer(LookPeer peer, const NowPlayingLookParts& parts)
{
    Peers()[size_t(peer)] = parts;
}

const NowPlayingLookParts& LookPeerParts(LookPeer peer)
{
    return Peers()[size_t(peer)];
}

void ResetLookPeers()
{
    Peers() = {};
}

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
    case LyricsLabel::Album: break;
    }
    return {parts.lblAlbum, parts.lblAlbum2};
}

void ChooseLabelTextColor(const NowPlayingLookParts& own, LyricsLabel label)
{
    ChooseColour(LyricsLabelPair(own, label)[0], label, LyricsLabelKeyPrefix(label) + QStringLiteral("TextColor"), 0);
}

void ChooseLabelShadowColor(const NowPlayingLookParts& own, LyricsLabel label)
{
    ChooseColour(LyricsLabelPair(own, label)[1], label, LyricsLabelKeyPrefix(label) + QStringLiteral("ShadowColor"), 1);
}

void ChooseLabelFont(const NowPlayingLookParts& own, LyricsLabel label)
{
    const auto [main, shadow] = LyricsLabelPair(own, label);
    if (!main)
        return;
    const QString prefix = LyricsLabelKeyPrefix(label);
    ChooseButtonFont(main, prefix + QStringLiteral("Font"), prefix + QStringLiteral("FontBold"),
                     prefix + QStringLiteral("FontItalic"), prefix + QStringLiteral("FontSize"));
    // Also after a cancel: the other labels come into line with this one.
    const qreal size = main->font().pointSizeF();
    CopyFont(main, shadow, size);
    for (QLabel* target : LyricsLabelPair(LookPeerParts(LookPeer::Artists), label))
        CopyFont(main, target, size);
    for (QLabel* target : LyricsLabelPair(LookPeerParts(LookPeer::NowPlaying), label))
        CopyFont(main, target, size + 6);
}

void AlignLabel(const NowPlayingLookParts& own, LyricsLabel label, const QString& alignment)
{
    const Qt::Alignment align = LyricsAlignment(alignment, Qt::AlignLeft) | Qt::AlignTop;
    for (QLabel* target : LyricsLabelPair(own, label))
        if (target)
            target->setAlignment(align);
    WriteSetting(LyricsAlignmentSetting(label), alignment);
}

void ChooseFrameBorderColor(const NowPlayingLookParts& own)
{
    const qint64 colour = ChooseElementColor(own.frmMain, QStringLiteral("MainBorderColor"), kElementBorderColor);
    if (colour == 0)
        return;
    for (const NowPlayingLookParts* other : Others())
        SetElementColor(other->frmMain, kElementBorderColor, colour);
}

void ChooseFrameBackColor(const NowPlayingLookParts& own)
{
    const qint64 colour = ChooseElementColor(own.frmMain, QStringLiteral("MainBackColor"), kElementFillColor);
    if (colour == 0)
        return;
    for (const NowPlayingLookParts* other : Others())
        SetElementColor(other->frmMain, kElementFillColor, colour);
}

void ToggleFrameBorderHidden(const NowPlayingLookParts& own)
{
    // True while the border is hidden.
    ToggleFrame(own, gblnMainBorderVisible, QStringLiteral("MainBorderVisible"), 3,
                &NowPlayingLookParts::mnuFrameBorderVisible);
}

void ToggleFrameTransparent(const NowPlayingLookParts& own)
{
    ToggleFrame(own, gblnMainTransparency, QStringLiteral("MainTransparency"), 2,
                &NowPlayingLookParts::mnuMainBackgroundTranparent);
}

void MirrorArtistsPanel(const NowPlayingLookParts& own)
{
    const NowPlayingLookParts& panel = LookPeerParts(LookPeer::Artists);
    for (LyricsLabel label : {LyricsLabel::Artist, LyricsLabel::Title, LyricsLabel::Album}) {
        const auto from = LyricsLabelPair(panel, label);
        const auto to = LyricsLabelPair(own, label);
        if (!from[0] || !to[0] || !to[1])
            continue;
        for (int i = 0; i < 2; ++i) {
            to[size_t(i)]->setText(from[0]->text());
            if (from[size_t(i)])
                SetElementColor(to[size_t(i)], kElementForeColor,
                                ElementColor(from[size_t(i)], kElementForeColor));
            // Italic is not copied.
            QFont font = to[size_t(i)]->font();
            font.setFamily(from[0]->font().family());
            font.setBold(from[0]->font().bold());
            const qreal size = from[0]->font().pointSizeF() - (label == LyricsLabel::Album ? 0 : 2);
            if (size > 0)
                font.setPointSizeF(size);
            to[size_t(i)]->setFont(font);
        }
    }
    if (own.frmMain && panel.frmMain) {
        for (int kind : {kElementBorderColor, kElementFillColor})
            SetElementColor(own.frmMain, kind, ElementColor(panel.frmMain, kind));
        for (const char* property : {"fillStyle", "borderStyle"})
            if (panel.frmMain->property(property).isValid())
                own.frmMain->setProperty(property, panel.frmMain->property(property));
        own.frmMain->update();
    }
    if (own.frmMain)
        own.frmMain->show();
}

void ApplyLyricsAlignments(const NowPlayingLookParts& own)
{
    const Qt::Alignment fallbacks[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter};
    for (LyricsLabel label : {LyricsLabel::Artist, LyricsLabel::Title, LyricsLabel::Album}) {
        const Qt::Alignment align =
            LyricsAlignment(ReadSetting(LyricsAlignmentSetting(label)), fallbacks[int(label)]) | Qt::AlignTop;
        for (QLabel* target : LyricsLabelPair(own, label))
            if (target)
                target->setAlignment(align);
    }
}
