// The album page's strip of the artist's other albums and its grid of all
// the artist's albums: their places, paging, the album order toggle, the
// opening of a strip or grid album and the covers' pointer feedback.
#include "common/PlayerSettings.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "platform/ButtonApi.h"
#include "platform/ButtonRenderer.h"
#include "platform/LabelFit.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/albumpage/AlbumPage.h"
#include "player/albumpage/AlbumPageState.h"
#include "player/albumpage/AlbumStrip.h"
#include "player/albumpage/frmAlbumSelected.h"
#include "player/base/PlayerInput.h"
#include "player/base/ShellWidgets.h"
#include "skins/AlbumNames.h"
#include "skins/CoverRendering.h"
#include "skins/ScreenAnimation.h"
#include "skins/SkinPaths.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

// Places in twips inside their panel (picSelected for the strip, picAll
// for the grid): the frame box, the cover inside its top, the caption
// below the cover (inside the box, and again outside it).
constexpr int kCoverSize = 1440;
// The cover's 1440 plus 60 on either side, which is why a box starts 60 to the left of its cover.
constexpr int kBoxWidth = 1560;
constexpr int kStripTop = 6240;
// Lefts of the covers, not of the boxes. The boxes run from 360 to 1920, 1980 to 3540 and 3600 to
// 5160, so 60 lies between neighbours and the left arrow, 0 to 360, ends exactly where the first
// box begins.
constexpr int kStripLefts[] = {420, 2040, 3660};
constexpr int kStripArrowWidth = 360;
constexpr int kGridLefts[] = {120, 1920, 3720};
// A row is one box height of 2280 plus a gap of 60. The last row ends at 4680 + 2280 = 6960, above
// the grid's buttons at 7200; a taller box would need both moved.
constexpr int kGridTops[] = {0, 2340, 4680};
constexpr int kBoxHeight = 2280;
// Measured from the top of the box. The cover ends at 60 + 1440 = 1500, so the caption starts 20
// below it and ends at 1520 + 720 = 2240, still inside the box's 2280.
constexpr int kCaptionTop = 1520;
constexpr int kCaptionHeight = 720;

// These names serve both as the pictures to look for and as the frame's state: SetFrameTexture
// compares against them to choose the border colour when there is no picture.
const QString kFrameNormal = QStringLiteral("AlbumFrameTextureNew");
const QString kFrameHover = QStringLiteral("AlbumFrameTextureNew2");
const QString kFramePressed = QStringLiteral("AlbumFrameTextureNew3");

// Builds one caption or shadow, hidden until FillPlace gives it an album. The text format is
// plain, so an album name that holds markup characters is shown letter by letter.
QLabel* CaptionLabel(QWidget* parent, const QString& name, const QRect& twips, bool shadow)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font(QStringLiteral("Liberation Sans"), 8);
    font.setBold(true);
    label->setFont(font);
    // The colour is the palette's, which the look menus and the skin set.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, shadow ? QColor(0x00, 0x00, 0x00) : QColor(0xF4, 0xF1, 0xEA));
    label->setPalette(palette);
    label->hide();
    return label;
}

// The frame texture of the active skin. A texture that does not load leaves
// a frame showing a picture as it is; a frame without any picture (a skin
// without frame art) gets a plain border of the state's colour instead.
void SetFrameTexture(QLabel* frame, const QString& baseName)
{
    const QString file = FindSkinPicture(baseName);
    const QPixmap picture = file.isEmpty() ? QPixmap() : QPixmap(file);
    if (!picture.isNull()) {
        // Takes off a border that an earlier skin without frame art may have left, which would
        // otherwise be drawn around the new picture.
        frame->setStyleSheet(QString());
        frame->setPixmap(picture);
        return;
    }
    // A skin may lack just the hover or the pressed picture. The frame then keeps the picture it
    // has instead of getting a coloured border on top of it.
    if (!frame->pixmap().isNull())
        return;
    const char* colour = baseName == kFramePressed ? "#E04040" : baseName == kFrameHover ? "#FFFFFF" : "#E9B949";
    frame->setStyleSheet(QStringLiteral("border: 3px solid %1; background: transparent;").arg(QLatin1String(colour)));
}

void PlayFocusSound(bool wanted)
{
    if (wanted)
        SkinnedButton::playSound(ProgramFile(QStringLiteral("focus.wav")));
}

// What a mouse event on one of the places' controls means.
enum class PlacePart { None, Frame, Caption, Cover };

// Reads the role that BuildAlbumPlaces stored on the control. Any other widget has no such
// property, gives an empty string and comes out as None, which makes AlbumPlaceEvent leave its
// event alone.
PlacePart PartOf(const QObject* watched)
{
    const QString role = watched->property("PlacePart").toString();
    return role == QLatin1String("frame")     ? PlacePart::Frame
           : role == QLatin1String("caption") ? PlacePart::Caption
           : role == QLatin1String("cover")   ? PlacePart::Cover
                                              : PlacePart::None;
}

// Left is 1, right is 2 and whatever else is pressed is 4, the numbering the MouseDown handlers
// also take.
int ButtonNumber(const QMouseEvent* mouse)
{
    return mouse->button() == Qt::LeftButton ? 1 : mouse->button() == Qt::RightButton ? 2 : 4;
}

} // namespace

// One routine builds both the strip and the grid, so a change to a place's parts reaches both.
// Places count from 1. The controls are created from back to front, because a later sibling lies
// above an earlier one. This must run before WireAlbumPlaces, which connects what is made here.
void frmAlbumSelected::BuildAlbumPlaces()
{
    const auto build = [this](bool grid, int place) {
        QWidget* panel = grid ? picAll : picSelected;
        // Place 5 of the grid, for example, has (5 - 1) % 3 = 1 and (5 - 1) / 3 = 1, so it stands
        // in the middle column at 1920 and in the middle row at 2340. The strip has a single row
        // and uses the place directly.
        const int left = grid ? kGridLefts[(place - 1) % 3] : kStripLefts[place - 1];
        const int top = grid ? kGridTops[(place - 1) / 3] : kStripTop;
        const QString n = QString::number(place);
        const QString stem = grid ? QStringLiteral("AllAlbum") : QStringLiteral("Album");
        auto* box = new QWidget(panel);
        // The object names follow one pattern, such as picFrmAllAlbum_5 or lblAlbumHid2_3. The
        // label groups find their labels by object name, so the pattern cannot change on its own.
        // Twelve places with two captions and two shadows each make the 24 captions and 24 shadows
        // of the Small Albums group.
        box->setObjectName(QStringLiteral("picFrm") + stem + QLatin1Char('_') + n);
        box->setGeometry(TwipsRect(left - 60, top, kBoxWidth, kBoxHeight));
        auto* frame = new QLabel(box);
        frame->setObjectName(QStringLiteral("frm") + stem + QLatin1Char('_') + n);
        frame->setGeometry(box->rect());
        frame->setScaledContents(true);
        SetFrameTexture(frame, kFrameNormal);
        frame->setProperty("PlacePart", QStringLiteral("frame"));
        const QRect inBox(0, kCaptionTop, kBoxWidth, kCaptionHeight);
        // The shadow is the same rectangle moved 15 right and 15 down. It is created before its
        // caption, so the caption is drawn over it.
        QLabel* shadow = CaptionLabel(box, QStringLiteral("lbl") + stem + QStringLiteral("2_") + n,
                                      inBox.translated(15, 15), true);
        QLabel* caption = CaptionLabel(box, QStringLiteral("lbl") + stem + QLatin1Char('_') + n, inBox, false);
        caption->setProperty("PlacePart", QStringLiteral("caption"));
        // The same spot as the caption inside the box, expressed in the panel's coordinates, so
        // the text does not move when the frames are switched off. These two labels belong to the
        // panel because hiding the box would hide its children with it.
        const QRect outside(left - 60, top + kCaptionTop, kBoxWidth, kCaptionHeight);
        QLabel* hidShadow = CaptionLabel(panel, QStringLiteral("lbl") + stem + QStringLiteral("Hid2_") + n,
                                         outside.translated(15, 15), true);
        QLabel* hid = CaptionLabel(panel, QStringLiteral("lbl") + stem + QStringLiteral("Hid_") + n, outside, false);
        auto* cover = new ClickLabel(panel);
        cover->setObjectName(QStringLiteral("pic") + stem + QLatin1Char('_') + n);
        // The cover is a sibling of the box and not its child, so it stays visible when frames are
        // off and the box is hidden. It starts 60 below the box's top, which leaves the frame
        // showing above it.
        cover->setGeometry(TwipsRect(left, top + 60, kCoverSize, kCoverSize));
        cover->setScaledContents(true);
        cover->setMouseTracking(true);
        cover->setProperty("PlacePart", QStringLiteral("cover"));
        for (QWidget* w : std::initializer_list<QWidget*>{cover, frame, caption}) {
            // Which of the two properties is present tells the grid from the strip, and its value
            // is the place. AlbumPlaceEvent relies on exactly one of them being set.
            w->setProperty(grid ? "GridPlace" : "StripPlace", place);
            w->setMouseTracking(true);
            w->installEventFilter(this);
        }
        cover->hide();
        box->hide();
        if (grid) {
            picAllAlbum.at(place) = cover;
            picFrmAllAlbum.at(place) = box;
            frmAllAlbum.at(place) = frame;
            lblAllAlbum.at(place) = caption;
            lblAllAlbum2.at(place) = shadow;
            lblAllAlbumHid.at(place) = hid;
            lblAllAlbumHid2.at(place) = hidShadow;
        } else {
            picAlbum.at(place) = cover;
            picFrmAlbum.at(place) = box;
            frmAlbum.at(place) = frame;
            lblAlbum.at(place) = caption;
            lblAlbum2.at(place) = shadow;
            lblAlbumHid.at(place) = hid;
            lblAlbumHid2.at(place) = hidShadow;
        }
    };
    for (int place = 1; place <= kStripPlaces; ++place)
        build(false, place);
    for (int place = 1; place <= kGridPlaces; ++place)
        build(true, place);

    cmdMoreAlbums2 = MakeButton(picSelected, QStringLiteral("cmdMoreAlbums2"), QString(),
                                {0, kStripTop + 60, kStripArrowWidth, kCoverSize});
    cmdMoreAlbums = MakeButton(picSelected, QStringLiteral("cmdMoreAlbums"), QString(),
                               {kStripLefts[2] - 60 + kBoxWidth + 30, kStripTop + 60, kStripArrowWidth, kCoverSize});
    cmdAllPageUp = MakeButton(picAll, QStringLiteral("cmdAllPageUp"), QString(), {120, 7200, 1200, 600});
    cmdOrderAlbumsBy = MakeButton(picAll, QStringLiteral("cmdOrderAlbumsBy"), QStringLiteral("SORT ALBUMS BY YEAR"),
                                  {1380, 7200, 2640, 600});
    cmdAllPageDown = MakeButton(picAll, QStringLiteral("cmdAllPageDown"), QString(),
                                {4080, 7200, 1200, 600});
    // The arrows and the order button stay hidden until a listing decides whether they are needed.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdMoreAlbums, cmdMoreAlbums2, cmdAllPageUp, cmdOrderAlbumsBy,
                                                      cmdAllPageDown})
        w->hide();

    picAniAlbum = new QLabel(this);
    picAniAlbum->setObjectName(QStringLiteral("picAniAlbum"));
    picAniAlbum->setGeometry(0, 0, 115, 115);
    picAniAlbum->setScaledContents(true);
    picAniAlbum->hide();
    // The two numbers are those the cover clicks pass to AnimateScreen: 1 for a strip album, 2 for
    // a grid album. Both share the one moving picture, so it has to be given its cover and
    // position before each run.
    RegisterAnimatedScreen(1, {this, picAniAlbum, nullptr});
    RegisterAnimatedScreen(2, {this, picAniAlbum, nullptr});
}

// Needs the places built and the page's other command buttons and captions created, since it
// connects and filters them directly. The covers report through their own signals, while frames
// and captions come through the event filter into AlbumPlaceEvent.
void frmAlbumSelected::WireAlbumPlaces()
{
    for (int i = 1; i <= kStripPlaces; ++i) {
        connect(picAlbum(i), &ClickLabel::clicked, this, [this, i] { picAlbum_Click(i); });
        // A left press gives the pushed-in look before the press is passed on. A right press skips
        // that look and reaches the handler as button 2, which opens the covers' menu.
        connect(picAlbum(i), &ClickLabel::pressed, this, [this, i](Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                PressStripAlbum(i);
            picAlbum_MouseDown(i, b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 1);
        });
        connect(picAlbum(i), &ClickLabel::released, this, [this, i](Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                ReleaseStripAlbum(i);
        });
    }
    for (int i = 1; i <= kGridPlaces; ++i) {
        connect(picAllAlbum(i), &ClickLabel::clicked, this, [this, i] { picAllAlbum_Click(i); });
        connect(picAllAlbum(i), &ClickLabel::pressed, this, [this, i](Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                PressGridAlbum(i);
            picAllAlbum_MouseDown(i, b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 1);
        });
        connect(picAllAlbum(i), &ClickLabel::released, this, [this, i](Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                ReleaseGridAlbum(i);
        });
    }
    connect(cmdMoreAlbums, &QAbstractButton::clicked, this, [this] { cmdMoreAlbums_Click(); });
    connect(cmdMoreAlbums2, &QAbstractButton::clicked, this, [this] { cmdMoreAlbums2_Click(); });
    connect(cmdAllPageDown, &QAbstractButton::clicked, this, [this] { cmdAllPageDown_Click(); });
    connect(cmdAllPageUp, &QAbstractButton::clicked, this, [this] { cmdAllPageUp_Click(); });
    connect(cmdOrderAlbumsBy, &QAbstractButton::clicked, this, [this] { cmdOrderAlbumsBy_Click(); });
    for (QWidget* button : std::initializer_list<QWidget*>{
             cmdPlay, cmdPlayNow, cmdAddToTop, cmdPlayAlbum, cmdViewAllTitles, cmdOrderBy, cmdPageUp, cmdPageDown,
             cmdAllPageUp, cmdAllPageDown, cmdMoreAlbums, cmdMoreAlbums2, cmdOrderAlbumsBy}) {
        button->setProperty("LookButton", true);
        button->installEventFilter(this);
    }
    // The pointer over these takes the hover light off the strip's frames
    // (the big cover's frame, the album and artist captions, the strip's
    // arrows) or off the grid's (the grid's arrows).
    for (QWidget* w : std::initializer_list<QWidget*>{imgAlbumSelectedFrame, lblAlbumTitle, lblArtist, cmdMoreAlbums,
                                                      cmdMoreAlbums2, cmdAllPageDown, cmdAllPageUp}) {
        // AlbumPlaceEvent reads this word to know which set of frames to put back. Mouse tracking
        // is switched on as well, because without it a widget gets move events only while a button
        // is held.
        w->setProperty("ResetsFrames", w == cmdAllPageDown || w == cmdAllPageUp ? QStringLiteral("grid")
                                                                                : QStringLiteral("strip"));
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

// ---- The skin's frames -----------------------------------------------------------

void frmAlbumSelected::ApplyPlaceLooks()
{
    if (gblnShowAlbumCoverFrames) {
        const QPixmap square(FindSkinPicture(QStringLiteral("AlbumFrameTextureNewSq")));
        // A skin without the square frame picture leaves the big cover's frame as it was.
        if (!square.isNull()) {
            imgAlbumSelectedFrame->setStyleSheet(QString());
            imgAlbumSelectedFrame->setScaledContents(true);
            imgAlbumSelectedFrame->setPixmap(square);
        }
    } else {
        picFrmAlbumSelected->hide();
    }
    const auto place = [this](bool grid, int i) {
        QWidget* box = grid ? picFrmAllAlbum(i) : picFrmAlbum(i);
        QWidget* cover = grid ? static_cast<QWidget*>(picAllAlbum(i)) : picAlbum(i);
        if (!gblnShowAlbumCoverFrames) {
            box->hide();
            return;
        }
        SetFrameTexture(grid ? frmAllAlbum(i) : frmAlbum(i), kFrameNormal);
        // The box follows its cover, so an empty place does not get a bare frame. The cover is
        // asked relative to the panel because isVisible would be false for all of them while the
        // page itself is not on screen, and the boxes would then stay hidden.
        box->setVisible(cover->isVisibleTo(box->parentWidget()));
    };
    for (int i = 1; i <= kStripPlaces; ++i)
        place(false, i);
    for (int i = 1; i <= kGridPlaces; ++i)
        place(true, i);
}

// ---- Places -------------------------------------------------------------------

void frmAlbumSelected::HidePlace(bool grid, int place)
{
    QWidget* box = grid ? picFrmAllAlbum(place) : picFrmAlbum(place);
    QLabel* frame = grid ? frmAllAlbum(place) : frmAlbum(place);
    // Hiding the box is not enough: the cover and the outside captions are the panel's own
    // children and would stay behind.
    for (QWidget* w : std::initializer_list<QWidget*>{
             grid ? static_cast<QWidget*>(picAllAlbum(place)) : picAlbum(place), box, frame,
             grid ? lblAllAlbum(place) : lblAlbum(place), grid ? lblAllAlbum2(place) : lblAlbum2(place),
             grid ? lblAllAlbumHid(place) : lblAlbumHid(place), grid ? lblAllAlbumHid2(place) : lblAlbumHid2(place)})
        w->hide();
}

void frmAlbumSelected::HideStripPlaces()
{
    for (int i = 1; i <= kStripPlaces; ++i)
        HidePlace(false, i);
}

void frmAlbumSelected::HideGridPlaces()
{
    for (int i = 1; i <= kGridPlaces; ++i)
        HidePlace(true, i);
}

void frmAlbumSelected::FillPlace(bool grid, int place, const AlbumListRow& row, const QString& order)
{
    ClickLabel* cover = grid ? picAllAlbum(place) : picAlbum(place);
    QWidget* box = grid ? picFrmAllAlbum(place) : picFrmAlbum(place);
    QLabel* frame = grid ? frmAllAlbum(place) : frmAlbum(place);
    cover->clear(); // an album without a cover never shows the place's last one
    // The picture is found by file and stored album name, before the strip shortens the name for
    // its caption.
    RenderAlbumCover2(cover, row.FileName, row.Album);
    // The strip's caption leaves out a year the album's own name ends in.
    const QString name = grid ? row.Album : StripYearFromAlbum(row.Album);
    const QString caption = AlbumPlaceCaption(name, row.CDYear, order);
    cover->setToolTip(PlainToolTip(FormatCaption(name))); // outside text, never markup
    // With frames off this also hides the caption pair inside the box, even though the loop below
    // calls show on it.
    box->setVisible(gblnShowAlbumCoverFrames);
    frame->setVisible(gblnShowAlbumCoverFrames);
    cover->show();
    // Keeps the cover above the box, which fills the same area of the panel and would otherwise
    // cover it and take its clicks.
    cover->raise();
    // A long name gets a smaller font, then an ellipsis, in each pair.
    const std::pair<QLabel*, QLabel*> pairs[] = {
        {grid ? lblAllAlbum(place) : lblAlbum(place), grid ? lblAllAlbum2(place) : lblAlbum2(place)},
        {grid ? lblAllAlbumHid(place) : lblAlbumHid(place), grid ? lblAllAlbumHid2(place) : lblAlbumHid2(place)}};
    // Label and shadow are fitted in one call so that both end up with the same text and font
    // size; fitted apart they could stop lining up.
    for (const auto& [label, shadow] : pairs) {
        FitLabelText(label, DisplayCaption(caption), shadow);
        label->show();
        shadow->show();
    }
    // The captions outside the frame box are seen only without frames.
    (grid ? lblAllAlbumHid(place) : lblAlbumHid(place))->setVisible(!gblnShowAlbumCoverFrames);
    (grid ? lblAllAlbumHid2(place) : lblAlbumHid2(place))->setVisible(!gblnShowAlbumCoverFrames);
    // These properties are the place's link back to its row. The click handlers, the animation and
    // RowOfCover read them, so they must be written whenever a place gets another album. The year
    // goes on the caption, where ShowStripAlbum looks for it.
    cover->setProperty("Tag", row.FileName);
    cover->setProperty("Album", row.Album); // the stored name, which the page opens
    (grid ? lblAllAlbum(place) : lblAlbum(place))->setProperty("Tag", row.CDYear);
}

void frmAlbumSelected::ShowStrip(const QString& selectedAlbum, int offset)
{
    // Remembered for the two arrows, which page through the strip of this same album.
    m_stripAlbum = selectedAlbum;
    const StripView view = StripAt(lstAlbums, selectedAlbum, offset);
    // The offset kept is the one StripAt settled on, not the one asked for, so the next arrow
    // click starts from what is really shown.
    m_position.stripTop = view.offset;
    // The strip may have fewer albums than places, so it is emptied first; places the loop does
    // not reach then keep nothing from the last view.
    HideStripPlaces();
    // The view's rows count from 1 and the list from 0: a view of rows 4 and 5 fills place 1 from
    // lstAlbums[3] and place 2 from lstAlbums[4].
    for (size_t k = 0; k < view.rows.size(); ++k)
        FillPlace(false, static_cast<int>(k) + 1, lstAlbums[static_cast<size_t>(view.rows[k] - 1)],
                  gstrOrderAlbumsBy);
    cmdMoreAlbums->setVisible(view.forward);
    cmdMoreAlbums2->setVisible(view.back);
}

void frmAlbumSelected::cmdMoreAlbums_Click()
{
    // Only the new offset is taken from the calculation. ShowStrip works out the rows and the
    // visibility of both arrows again from it.
    ShowStrip(m_stripAlbum, StripForward(lstAlbums, m_stripAlbum, m_position.stripTop).offset);
    PlayerActivity(true);
}

void frmAlbumSelected::cmdMoreAlbums2_Click()
{
    ShowStrip(m_stripAlbum, StripBack(lstAlbums, m_stripAlbum, m_position.stripTop).offset);
    PlayerActivity(true);
}

void frmAlbumSelected::ScrollAlbums()
{
    const int top = m_position.gridTop;
    // Row numbers count from 1, as in the strip: if the third entry is 7, place 3 shows
    // lstAlbums[6]. Places beyond the last entry are hidden below, so a short last page does not
    // keep old covers.
    const std::vector<int> rows = GridRows(static_cast<int>(lstAlbums.size()), top);
    for (int place = 1; place <= kGridPlaces; ++place) {
        if (place > static_cast<int>(rows.size()))
            HidePlace(true, place);
        else
            FillPlace(true, place, lstAlbums[static_cast<size_t>(rows[static_cast<size_t>(place - 1)] - 1)],
                      gstrAlbumGridOrder);
    }
    PlayerActivity(false);
}

void frmAlbumSelected::cmdAllPageDown_Click()
{
    // A click moves the grid by one step of gridTop, and GridRows turns that into rows. The new
    // value is kept in top so that the button's visibility is judged by the same position that was
    // drawn.
    const int top = ++m_position.gridTop;
    ScrollAlbums();
    cmdAllPageDown->setVisible(GridDownVisible(static_cast<int>(lstAlbums.size()), top));
    // After a step down there is always something above, so the up button can be shown without a
    // test.
    cmdAllPageUp->show();
    PlayerActivity(true);
}

void frmAlbumSelected::cmdAllPageUp_Click()
{
    // Held at 0, so a further click at the top cannot go negative. From 1 the step leads to 0,
    // which hides the up button; the down button returns because the grid has just moved away from
    // rows below.
    const int top = m_position.gridTop = std::max(0, m_position.gridTop - 1);
    ScrollAlbums();
    cmdAllPageUp->setVisible(top > 0);
    cmdAllPageDown->show();
    PlayerActivity(true);
}

void frmAlbumSelected::cmdOrderAlbumsBy_Click()
{
    gstrOrderAlbumsBy = NextAlbumOrder(gstrOrderAlbumsBy);
    // The new order puts other albums at the old position, so the grid starts again from its top
    // before it is filled.
    ResetGridTop();
    // The display call gets a copy, which keeps the setting itself out of its reach; the value
    // saved below is the one chosen above.
    QString order = gstrOrderAlbumsBy;
    DisplayAllAlbums(m_selection.artist, order);
    WriteSetting(QStringLiteral("OrderAlbumsBy"), gstrOrderAlbumsBy);
}

// ---- Opening a strip or grid album ----------------------------------------------

void frmAlbumSelected::ShowStripAlbum(int index)
{
    ResetGridTop();
    // The album as stored, not its caption (capitals, "(year)", "&&").
    m_selection.album = picAlbum(index)->property("Album").toString();
    m_selection.year = lblAlbum(index)->property("Tag").toString();
    // The selection's file stays: the cover shown is this place's.
    const QString file = picAlbum(index)->property("Tag").toString();
    PlayFocusSound(gblnMouseClickSound);
    // A copy, so both display calls get the names of the album just picked even if showing it
    // writes to m_selection. The cover's file was also read beforehand, because DisplayOtherAlbums
    // refills the strip the index refers to.
    const AlbumSelection shown = m_selection;
    DisplaySelectedAlbum(shown.artist, shown.album, file, true,
                         shown.bandName.isEmpty() ? std::nullopt : std::optional<QString>(shown.bandName), shown.year);
    DisplayOtherAlbums(shown.artist, shown.album);
    PlayerActivity(true);
}

void frmAlbumSelected::ShowGridAlbum(int index)
{
    PlayFocusSound(gblnMouseClickSound);
    ShowAlbum(index);
    PlayerActivity(true);
}

// With animation on, the panel is hidden, a copy of the cover travels over the page, the album is
// filled in, and only then is the panel shown again. The filling itself is therefore not seen.
// Without animation the album simply opens.
void frmAlbumSelected::picAlbum_Click(int index)
{
    if (gblnAnimateCovers) {
        picSelected->hide();
        RenderAlbumCover2(picAniAlbum, picAlbum(index)->property("Tag").toString(),
                          picAlbum(index)->property("Album").toString());
        // The cover's position is relative to its panel and the moving picture's to the page, so
        // it is converted first; otherwise the animation would start in the wrong spot.
        picAniAlbum->move(picAlbum(index)->mapTo(this, QPoint(0, 0)));
        picAniAlbum->hide();
        AnimateScreen(index, 1);
    }
    ShowStripAlbum(index);
    if (gblnAnimateCovers) {
        picSelected->show();
        ClearDrawingSurface(this);
    }
}

// The frame box of a strip place: the same as a click on its cover.
void frmAlbumSelected::picFrmAlbum_Click(int index) { picAlbum_Click(index); }

void frmAlbumSelected::picAllAlbum_Click(int index)
{
    if (gblnAnimateCovers) {
        // The grid is not shown again at the end of this handler. A grid album leads to the album
        // view, so picSelected is the panel that appears after the animation.
        picAll->hide();
        RenderAlbumCover2(picAniAlbum, picAllAlbum(index)->property("Tag").toString(),
                          picAllAlbum(index)->property("Album").toString());
        picAniAlbum->move(picAllAlbum(index)->mapTo(this, QPoint(0, 0)));
        picAniAlbum->hide();
        AnimateScreen(index, 2);
    }
    ShowGridAlbum(index);
    if (gblnAnimateCovers) {
        picSelected->show();
        ClearDrawingSurface(this);
    }
}

// ---- Pointer feedback ------------------------------------------------------------

void frmAlbumSelected::SetAllFramesNormal(bool grid)
{
    const int places = grid ? kGridPlaces : kStripPlaces;
    for (int k = 1; k <= places; ++k)
        SetFrameTexture(grid ? frmAllAlbum(k) : frmAlbum(k), kFrameNormal);
}

void frmAlbumSelected::ResetStripAlbumFrames()
{
    // Zero means that no place is lit. The test keeps the frame pictures from being loaded again
    // on every mouse move over the controls that reset them.
    if (mintHoveredStripAlbum != 0) {
        SetAllFramesNormal(false);
        mintHoveredStripAlbum = 0;
    }
    PlayerActivity(false);
}

void frmAlbumSelected::ResetGridAlbumFrames()
{
    if (mintHoveredGridAlbum != 0) {
        SetAllFramesNormal(true);
        mintHoveredGridAlbum = 0;
    }
    PlayerActivity(false);
}

void frmAlbumSelected::AlbumFrame_MouseMove(bool grid, int index)
{
    // A reference to the page's own field, so the assignment at the end is what remembers the
    // place. Moving about within one place finds the same number and neither plays the sound nor
    // touches a frame.
    int& hovered = grid ? mintHoveredGridAlbum : mintHoveredStripAlbum;
    if (hovered != index) {
        PlayFocusSound(gblnMouseOverSound);
        // All frames go back to normal before one is lit, so moving straight from place 1 to place
        // 2 cannot leave both bright.
        SetAllFramesNormal(grid);
        SetFrameTexture(grid ? frmAllAlbum(index) : frmAlbum(index), kFrameHover);
        hovered = index;
    }
    PlayerActivity(false);
}

void frmAlbumSelected::AlbumCaption_MouseMove(bool grid, int index)
{
    int& hovered = grid ? mintHoveredGridAlbum : mintHoveredStripAlbum;
    if (hovered != index) {
        // A caption lights its frame without the focus sound. As it also records the place, moving
        // on from the caption to the cover of the same place stays silent too. If nothing was lit,
        // the reset leaves the frames alone, since they are already normal.
        if (grid)
            ResetGridAlbumFrames();
        else
            ResetStripAlbumFrames();
        SetFrameTexture(grid ? frmAllAlbum(index) : frmAlbum(index), kFrameHover);
        hovered = index;
    }
    PlayerActivity(false);
}

// The moves are relative to where the cover stands, so a press that is not
// followed by its release (or a release without a press) is not repeated:
// the cover never drifts from its place.
void frmAlbumSelected::PressAlbum(bool grid, int place)
{
    // The pressed look is set even when the place already counts as pressed; only the move below
    // is guarded.
    SetFrameTexture(grid ? frmAllAlbum(place) : frmAlbum(place), kFramePressed);
    ClickLabel* cover = grid ? picAllAlbum(place) : picAlbum(place);
    if (cover->property("Pressed").toBool())
        return;
    cover->setProperty("Pressed", true);
    const QPoint by(TwipsToPixels(30), TwipsToPixels(30));
    // The cover and the caption pair inside the box move together, while the box and the outside
    // captions stay. ReleaseAlbum must name the same three controls, or one of them would be left
    // displaced.
    for (QWidget* w : std::initializer_list<QWidget*>{cover, grid ? lblAllAlbum(place) : lblAlbum(place),
                                                      grid ? lblAllAlbum2(place) : lblAlbum2(place)})
        w->move(w->pos() + by);
}

void frmAlbumSelected::ReleaseAlbum(bool grid, int place)
{
    // The hover look, not the normal one, because the pointer is normally still over the place
    // when the button comes up.
    SetFrameTexture(grid ? frmAllAlbum(place) : frmAlbum(place), kFrameHover);
    ClickLabel* cover = grid ? picAllAlbum(place) : picAlbum(place);
    if (!cover->property("Pressed").toBool())
        return;
    cover->setProperty("Pressed", false);
    // Has to be the same distance as in PressAlbum. Both convert 30 twips separately, so any
    // rounding is the same in both directions and cancels out.
    const QPoint by(TwipsToPixels(30), TwipsToPixels(30));
    for (QWidget* w : std::initializer_list<QWidget*>{cover, grid ? lblAllAlbum(place) : lblAlbum(place),
                                                      grid ? lblAllAlbum2(place) : lblAlbum2(place)})
        w->move(w->pos() - by);
}

void frmAlbumSelected::PressStripAlbum(int place) { PressAlbum(false, place); }
void frmAlbumSelected::PressGridAlbum(int place) { PressAlbum(true, place); }
void frmAlbumSelected::ReleaseStripAlbum(int place) { ReleaseAlbum(false, place); }
void frmAlbumSelected::ReleaseGridAlbum(int place) { ReleaseAlbum(true, place); }

// Handles the moves, presses and releases that the page's event filter passes in. True means that
// the event is used up and the control does not see it; false lets it go on.
bool frmAlbumSelected::AlbumPlaceEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove) {
        // Checked before the place's role, since these controls belong to no place. The event goes
        // on afterwards, so a button still reacts to the pointer in its own way.
        if (const QVariant resets = watched->property("ResetsFrames"); resets.isValid()) {
            if (resets.toString() == QLatin1String("grid"))
                ResetGridAlbumFrames();
            else
                ResetStripAlbumFrames();
            return false;
        }
    }
    const PlacePart part = PartOf(watched);
    if (part == PlacePart::None)
        return false;
    // Only the presence of the property is tested, not its value; the place number is then read
    // from whichever of the two was found.
    const bool grid = watched->property("GridPlace").isValid();
    const int place = watched->property(grid ? "GridPlace" : "StripPlace").toInt();
    if (type == QEvent::MouseMove) {
        if (part == PlacePart::Caption)
            AlbumCaption_MouseMove(grid, place);
        else
            AlbumFrame_MouseMove(grid, place);
        // A move over a cover goes on to the cover itself, while moves over a frame or a caption
        // end here.
        return part != PlacePart::Cover;
    }
    // The cover reports its own presses, releases and clicks.
    if (part == PlacePart::Cover || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease))
        return false;
    // Only the left button gives feedback; a caption's right press opens its
    // look menu (the page's look-label handling), a frame's does nothing.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (ButtonNumber(mouse) != 1)
        return true;
    if (type == QEvent::MouseButtonPress) {
        PressAlbum(grid, place);
        return true;
    }
    // The cover moves back before the album opens, because opening may refill or hide this place.
    // Qt sends the release to the control that was pressed even if the pointer has left it, so the
    // position is checked next: letting go outside cancels the click.
    ReleaseAlbum(grid, place);
    // A release over the control it was pressed on is a click: the album opens.
    if (static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint())) {
        if (grid)
            picAllAlbum_Click(place);
        else
            picAlbum_Click(place);
    }
    return true;
}
