// frmAlbums3: what a tile does when touched or hovered, its song listing,
// the cover fly and the album menus.
#include "player/browse/frmAlbums3.h"
#include "common/DialogParent.h"

#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "common/TextHelpers.h"
#include "platform/ButtonSound.h"
#include "platform/SkinnedButton.h"
#include "platform/Slider.h"
#include "player/base/PlayerInput.h"
#include "player/browse/BrowseSkin.h"
#include "player/browse/CoverCaptionLooks.h"
#include "player/library/CompilationMark.h"
#include "player/shell/CoverFinderScreen.h"
#include "player/shell/LocalPicturePicker.h"
#include "player/shell/Navigation.h"
#include "player/shell/ShellState.h"
#include "player/shell/SongEditorScreen.h"
#include "player/shell/modMDIHost.h"
#include "player/base/PlayerClock.h"
#include "skins/CoverRendering.h"
#include "skins/ScreenAnimation.h"
#include "skins/SkinEditing.h"
#include "skins/SkinPaths.h"

#include <QCursor>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace {

constexpr qint64 kTrackNormal = 0xFFFFFF; // white
constexpr qint64 kTrackHovered = 0x00FFFF; // yellow (red and green)

} // namespace

// ---- Song listings ---------------------------------------------------------------------------

void frmAlbums3::DisplayAlbumTitles3(const QString& artist, const QString& album, int tile)
{
    for (int k = 1; k <= kTileTracks; ++k)
        for (QLabel* label : {lblAlbumTrack[tile][k], lblAlbumTrack2[tile][k], lblAlbumTrackHid[tile][k],
                              lblAlbumTrack2Hid[tile][k]}) {
            label->hide();
            label->clear();
            SetTag(label, QString());
        }
    cmdAlbumPageUp[tile]->hide();
    cmdAlbumPageDown[tile]->hide();
    imgNew1[tile]->hide();
    lblAlbumTop[tile]->setText(QStringLiteral("1"));
    const TileTrackList list =
        ListTileTracks(artist, album, {gblnDisplayNew, gintDisplayNewDays, PlayerNow().date()});
    m_tracks.at(size_t(tile - 1)) = list.tracks;
    ShowTrackWindow(tile, TrackWindowAt(1, int(list.tracks.size())));
    for (int k = 1; k <= kTileTracks && k <= int(list.tracks.size()); ++k)
        for (QLabel* label : {lblAlbumTrack[tile][k], lblAlbumTrack2[tile][k], lblAlbumTrackHid[tile][k],
                              lblAlbumTrack2Hid[tile][k]})
            label->show();
    imgNew1[tile]->setVisible(list.showNew);
}

void frmAlbums3::ShowTrackWindow(int tile, const TrackWindow& window)
{
    const std::vector<TileTrack>& tracks = lstAlbum(tile);
    lblAlbumTop[tile]->setText(QString::number(window.top));
    for (int k = 1; k <= kTileTracks; ++k) {
        const size_t j = size_t(window.top + k - 2);
        if (j >= tracks.size())
            break;
        // The labels show plain text: the caption form's "&&" reads "&".
        const QString text = UnformatCaption(TileTrackCaption(tracks[j]));
        for (QLabel* label : {lblAlbumTrack[tile][k], lblAlbumTrack2[tile][k], lblAlbumTrackHid[tile][k],
                              lblAlbumTrack2Hid[tile][k]})
            label->setText(text);
        SetTag(lblAlbumTrack[tile][k], tracks[j].title);
        SetTag(lblAlbumTrackHid[tile][k], tracks[j].title);
    }
    cmdAlbumPageUp[tile]->setVisible(window.upVisible);
    cmdAlbumPageDown[tile]->setVisible(window.downVisible);
}

int frmAlbums3::TopOf(int Index) const
{
    return std::max(1, lblAlbumTop[Index]->text().toInt());
}

void frmAlbums3::cmdAlbumPageDown_Click(int tile)
{
    ResetTrackCaptionColors();
    ShowTrackWindow(tile, ScrollTrackWindow(TopOf(tile), int(lstAlbum(tile).size()), +1));
}

void frmAlbums3::cmdAlbumPageUp_Click(int tile)
{
    ResetTrackCaptionColors();
    ShowTrackWindow(tile, ScrollTrackWindow(TopOf(tile), int(lstAlbum(tile).size()), -1));
}

void frmAlbums3::ResetTrackCaptionColors()
{
    for (int i = 1; i <= kFourCoverTiles; ++i)
        for (int k = 1; k <= kTileTracks; ++k) {
            SetElementColor(lblAlbumTrack[i][k], kElementForeColor, kTrackNormal);
            SetElementColor(lblAlbumTrackHid[i][k], kElementForeColor, kTrackNormal);
        }
}

void frmAlbums3::lblAlbumTrack_MouseMove(int tile, int k, bool outside)
{
    if (gblnOneClickPlay)
        return;
    const TrackLabels& set = outside ? lblAlbumTrackHid : lblAlbumTrack;
    for (int n = 1; n <= kTileTracks; ++n)
        SetElementColor(set[tile][n], kElementForeColor, n == k ? kTrackHovered : kTrackNormal);
    if (k != intLastHoverTrack && gblnMouseOverSound)
        PlayFocusSound();
    intLastHoverTrack = k;
}

void frmAlbums3::lblAlbumTrack_Click(int tile, int k, bool outside)
{
    if (!Tile(tile).filled)
        return;
    const QString keyText = TagOf(outside ? lblAlbumTrackHid[tile][k] : lblAlbumTrack[tile][k]);
    // Only the listing inside a frame flies the cover.
    const bool fly = gblnAnimateCovers && !outside;
    if (fly) {
        HideAlbumTiles();
        DrawAnimatedTileCover(tile);
        AnimateScreen(k, 5);
    }
    AlbumSelection selection = SelectionOf(tile);
    selection.title = keyText;
    if (gblnMouseClickSound)
        PlayFocusSound();
    // The album page lists in track order, the order of the tile's list.
    gblnListByTrack = true;
    m_opened = selection;
    const AlbumPagePlace place = TrackOpenPlace(TopOf(tile), k);
    if (OpenAlbum(selection, ScreenId::Albums3,
                  {.afterFill = [&](AlbumPageScreen& page) { page.ShowTrackAt(place.pageTurns, keyText); }}))
        hide();
    if (fly)
        ShowAlbumTiles();
}

// ---- Tiles -----------------------------------------------------------------------------------

void frmAlbums3::TileHover(int Index, bool overCover)
{
    if (Index != intLastHoverTile) {
        for (int t = 1; t <= kFourCoverTiles; ++t)
            SetFrameTexture(t, m_frameNormal);
        SetFrameTexture(Index, m_frameHover);
    }
    intLastHoverTile = Index;
    if (overCover)
        ResetTrackCaptionColors();
    PlayerActivity(false);
}

void frmAlbums3::ResetAlbumTileFrames()
{
    if (intLastHoverTile != 0) {
        for (int t = 1; t <= kFourCoverTiles; ++t)
            SetFrameTexture(t, m_frameNormal);
        intLastHoverTile = 0;
    }
    ResetTrackCaptionColors();
    PlayerActivity(false);
}

void frmAlbums3::frmAlbum_Click(int Index)
{
    OpenAlbumTile(Index);
}

void frmAlbums3::picAlbum_Click(int Index)
{
    lblCaption_Click(Index);
}

void frmAlbums3::lblCaption_Click(int Index)
{
    if (!Tile(Index).filled)
        return;
    const bool fly = gblnAnimateCovers;
    if (fly) {
        HideAlbumTiles();
        DrawAnimatedTileCover(Index);
        AnimateScreen(Index, 5);
    }
    OpenAlbumTile(Index);
    if (fly)
        ShowAlbumTiles();
}

void frmAlbums3::picAlbum_MouseDown(int Index, Qt::MouseButton button)
{
    PlayerActivity(false);
    if (button != Qt::RightButton || !gblnShowMenus || !Tile(Index).filled)
        return;
    // The menu acts on the album as stored, whatever the captions show.
    m_menuSelection = SelectionOf(Index);
    MenuAsOwnWindow(mnuAlbumCovers);
    mnuAlbumCovers->popup(QCursor::pos());
}

void frmAlbums3::lblCaption_MouseDown(int Index, bool artist, Qt::MouseButton button)
{
    Q_UNUSED(Index);
    PlayerActivity(false);
    if (button == Qt::RightButton && gblnShowMenus)
        looks::ShowLabelLookMenu(this, CoverCaptionMenu(artist, kFourCoverTiles));
}

AlbumSelection frmAlbums3::SelectionOf(int Index) const
{
    const CoverSlot& tile = Tile(Index);
    // The album page shows no year for an album without one.
    const QString year = tile.year == QLatin1String("XXX") ? QString() : tile.year;
    return {tile.artist, tile.storedAlbum, tile.fileName, tile.bandName, year, QString()};
}

void frmAlbums3::OpenAlbumTile(int Index)
{
    if (!Tile(Index).filled)
        return;
    m_opened = SelectionOf(Index);
    if (gblnMouseClickSound)
        PlayFocusSound();
    if (OpenAlbum(m_opened, ScreenId::Albums3))
        hide();
}

void frmAlbums3::PlayFocusSound() const
{
    SkinnedButton::playSound(ProgramFile(QStringLiteral("focus.wav")));
}

// ---- Pointer events --------------------------------------------------------------------------

bool frmAlbums3::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (control == cmdPageUp || control == cmdPageDown || control == sldArtists) {
        if (event->type() == QEvent::MouseMove)
            ResetAlbumTileFrames();
        else if (event->type() == QEvent::MouseButtonPress && control != sldArtists)
            cmdPage_MouseDown(static_cast<SkinnedButton*>(control), static_cast<QMouseEvent*>(event)->button());
        return ScreenBase::eventFilter(watched, event);
    }
    if (control && control->property("TilePart").isValid() && HandleTileEvent(control, event))
        return true;
    return ScreenBase::eventFilter(watched, event);
}

bool frmAlbums3::HandleTileEvent(QWidget* control, QEvent* event)
{
    const int i = control->property("Index").toInt();
    const int k = control->property("Track").toInt();
    const auto part = Part(control->property("TilePart").toInt());
    if (i < 1 || i > kFourCoverTiles)
        return false;
    const bool track = part == Part::Track || part == Part::TrackOutside;
    switch (event->type()) {
    case QEvent::Enter:
        // The covers sound on the pointer's arrival, as the twelve-cover browser's do.
        if (part == Part::Cover && gblnMouseOverSound && Tile(i).filled)
            PlayFocusSound();
        return false;
    case QEvent::MouseMove:
        if (part == Part::Frame || part == Part::Cover)
            TileHover(i, part == Part::Cover);
        else if (track)
            lblAlbumTrack_MouseMove(i, k, part == Part::TrackOutside);
        PlayerActivity(false);
        return false;
    case QEvent::MouseButtonPress: {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (part == Part::Cover)
            picAlbum_MouseDown(i, button);
        else if (part == Part::Caption || part == Part::CaptionCopy)
            lblCaption_MouseDown(i, control == lblArtist[i] || control == lblArtistHid[i], button);
        m_pressedControl = button == Qt::LeftButton ? control : nullptr;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool click = mouse->button() == Qt::LeftButton && m_pressedControl == control &&
                           control->rect().contains(mouse->position().toPoint());
        m_pressedControl = nullptr;
        if (!click)
            return true;
        switch (part) {
        case Part::Frame: frmAlbum_Click(i); break;
        case Part::Cover: picAlbum_Click(i); break;
        case Part::Caption: lblCaption_Click(i); break;
        case Part::Track: lblAlbumTrack_Click(i, k, false); break;
        case Part::TrackOutside: lblAlbumTrack_Click(i, k, true); break;
        case Part::CaptionCopy: break; // the outside copies open nothing
        }
        return true;
    }
    default:
        return false;
    }
}

// ---- The cover fly ---------------------------------------------------------------------------

void frmAlbums3::HideAlbumTiles()
{
    m_hiddenByFly.clear();
    const auto hide = [this](QWidget* w) {
        m_hiddenByFly.emplace_back(w, w->isVisibleTo(this));
        w->hide();
    };
    for (QWidget* w : {static_cast<QWidget*>(sldArtists), static_cast<QWidget*>(cmdPageDown),
                       static_cast<QWidget*>(cmdPageUp)})
        hide(w);
    for (int n = 1; n <= kTileTracks; ++n)
        for (int i = 1; i <= kFourCoverTiles; ++i) {
            hide(lblAlbumTrackHid[i][n]);
            hide(lblAlbumTrack2Hid[i][n]);
        }
    for (int i = 1; i <= kFourCoverTiles; ++i) {
        hide(cmdAlbumPageDown[i]);
        hide(cmdAlbumPageUp[i]);
    }
    for (int i = 1; i <= kFourCoverTiles; ++i) {
        hide(picAlbum[i]);
        hide(frmAlbum[i]);
        for (QLabel* label : TileCaptions(i))
            hide(label);
    }
}

void frmAlbums3::DrawAnimatedTileCover(int Index)
{
    picAniAlbum->hide();
    RenderAlbumCover2(picAniAlbum, Tile(Index).fileName, Tile(Index).storedAlbum);
    picAniAlbum->setGeometry(picAlbum[Index]->geometry());
    picAniAlbum->raise();
}

void frmAlbums3::ShowAlbumTiles()
{
    ClearDrawingSurface(this);
    picAniAlbum->hide();
    for (const auto& [widget, visible] : m_hiddenByFly)
        if (widget)
            widget->setVisible(visible);
    m_hiddenByFly.clear();
}

// ---- Menus -----------------------------------------------------------------------------------

namespace {

// The look menu of the page buttons: "Apply This Button's Settings To All
// Similar Buttons" gives both the edited one's look.
const looks::ButtonMenuTable& FourCoverLooks()
{
    static const looks::ButtonMenuTable table = [] {
        looks::ButtonMenuTable t;
        t.form = QStringLiteral("frmAlbums3");
        t.editCaption = false;
        t.groups = {looks::LookGroup{{looks::ButtonRef{QStringLiteral("cmdPageUp")},
                                      looks::ButtonRef{QStringLiteral("cmdPageDown")}}}};
        return t;
    }();
    return table;
}

} // namespace

void frmAlbums3::BuildMenus()
{
    m_buttonMenu->Build(this, FourCoverLooks());
    mnuAlbumCovers = new QMenu(QStringLiteral("Album Covers"), this);
    mnuAlbumCovers->setObjectName(QStringLiteral("mnuAlbumCovers"));
    const auto item = [this](const char* name, const QString& caption) {
        QAction* action = mnuAlbumCovers->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    mnuEditSongsInfo = item("mnuEditSongsInfo", QStringLiteral("View/Edit Info For All Songs On CD"));
    mnuAlbumCovers->addSeparator()->setObjectName(QStringLiteral("mnuBreak"));
    mnuChangeAlbumCover = item("mnuChangeAlbumCover", QStringLiteral("Find Alternate CD Covers Online"));
    mnuChangeAlbumCoverLocal = item("mnuChangeAlbumCoverLocal", QStringLiteral("Find Alternate CD Cover Locally"));
    mnuAlbumCovers->addSeparator()->setObjectName(QStringLiteral("mnuBreak8"));
    mnuCompilation = item("mnuCompilation", QStringLiteral("Mark CD As Compilation"));
    connect(mnuEditSongsInfo, &QAction::triggered, this, &frmAlbums3::mnuEditSongsInfo_Click);
    connect(mnuChangeAlbumCover, &QAction::triggered, this, &frmAlbums3::mnuChangeAlbumCover_Click);
    connect(mnuChangeAlbumCoverLocal, &QAction::triggered, this, &frmAlbums3::mnuChangeAlbumCoverLocal_Click);
    connect(mnuCompilation, &QAction::triggered, this, &frmAlbums3::mnuCompilation_Click);

    mnuArtistLabel = looks::LabelLookMenuOf(this, CoverCaptionMenu(true, kFourCoverTiles));
    mnuAlbumLabel = looks::LabelLookMenuOf(this, CoverCaptionMenu(false, kFourCoverTiles));
}

void frmAlbums3::mnuEditSongsInfo_Click()
{
    if (auto* editor = ScreenOf<MultiSongEditorScreen>())
        editor->EditAlbumSongs(m_menuSelection.bandName, m_menuSelection.album, ScreenId::Albums3, ShownPage());
}

void frmAlbums3::mnuChangeAlbumCover_Click()
{
    if (auto* finder = ScreenOf<CoverFinderScreen>())
        finder->FindCoverOnline({m_menuSelection.artist, m_menuSelection.album, m_menuSelection.bandName,
                                 m_menuSelection.fileName, ScreenId::Albums3, ShownPage()});
}

void frmAlbums3::mnuChangeAlbumCoverLocal_Click()
{
    auto* finder = ScreenOf<CoverFinderScreen>();
    if (!finder)
        return;
    const QString picture = ChooseLocalCoverPicture(this);
    if (!picture.isEmpty())
        finder->UseLocalCover({m_menuSelection.artist, m_menuSelection.album, m_menuSelection.bandName,
                               m_menuSelection.fileName, ScreenId::Albums3, ShownPage()},
                              picture);
}

void frmAlbums3::mnuCompilation_Click()
{
    MarkAlbumAsCompilation(m_menuSelection.artist, m_menuSelection.album, m_menuSelection.bandName,
                           [](int n, int total, const QString& file) { ShowStatus(CompilationProgressText(n, total, file)); });
    ClearStatus();
}
