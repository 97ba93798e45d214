// The pointer on the album page's strip and grid: the hover light of the
// frames and its resets, the press and release, and the click of a frame
// or caption, driven by real mouse events on the page's controls.
#include "AlbumPageSettings.h"

#include "platform/ButtonApi.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "player/albumpage/AlbumPage.h"
#include "player/albumpage/AlbumPageState.h"
#include "player/albumpage/frmAlbumSelected.h"
#include "player/base/ShellWidgets.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinPaths.h"
#include "skins/SkinTable.h"
#include "tests/support/LookMenuScope.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Each solid colour becomes one frame texture, so a single pixel tells which look a frame has.
const QColor kNormal(0x20, 0x40, 0xC0);
const QColor kHover(0x20, 0xC0, 0x40);
const QColor kPressed(0xC0, 0x20, 0x20);

// Delivers the event synchronously, so its effects can be checked on the next line. The default
// point lies just inside the control; a test passes a point off it to let go elsewhere.
void Send(QWidget* widget, QEvent::Type type, Qt::MouseButton button = Qt::NoButton, QPointF at = QPointF(3, 3))
{
    // Qt lists the buttons held after the event: a press includes its own button, a release no
    // longer does, and a hovering move has none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Qt drops a move with no button held before it reaches the handlers of a widget without mouse
// tracking, so the controls tested here need tracking switched on.
void Move(QWidget* widget) { Send(widget, QEvent::MouseMove); }

void Click(QWidget* widget)
{
    Send(widget, QEvent::MouseButtonPress, Qt::LeftButton);
    Send(widget, QEvent::MouseButtonRelease, Qt::LeftButton);
}

// Plays nothing; records the sounds the page asks for.
class SoundRecorder {
public:
    // The player callback holds this object's address, so the destructor has to clear it. Copying
    // is disabled because a dying copy would clear the callback while the original still records.
    SoundRecorder() { abmSetSoundPlayer([this](const QString& path) { played << path; }); }
    ~SoundRecorder() { abmSetSoundPlayer({}); }
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;
    QStringList played;
};

// Five albums by one artist under a skin whose three frame textures are flat colours. Album 5
// starts selected, so strip places 1 and 2 hold Albums 1 and 2, and both the strip and the grid
// start with no place lit.
class AlbumPointerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        albumtest::PlainSettings(options);
        ASSERT_TRUE(library.IsValid()) << folder.Error().toStdString();
        QDir().mkpath(library.MusicFile(QString()));
        options.Set(gstrOrderAlbumsBy, QStringLiteral("Album"));
        options.Set(gblnShowAlbumCoverFrames, true);
        options.Set(gblnMouseOverSound, true);
        options.Set(gblnMouseClickSound, false);
        options.Set(gblnAnimateCovers, false);
        options.Set(gstrActiveSkin, QStringLiteral("Pointer"));
        InvalidateSkinTable();
        // The folder is asked for after the active skin is set, so that the textures are saved for
        // the skin the page will use.
        QDir().mkpath(SkinFolder());
        SaveTexture(QStringLiteral("AlbumFrameTextureNew.bmp"), kNormal);
        SaveTexture(QStringLiteral("AlbumFrameTextureNew2.bmp"), kHover);
        SaveTexture(QStringLiteral("AlbumFrameTextureNew3.bmp"), kPressed);
        QFile wav(ProgramFile(QStringLiteral("focus.wav")));
        ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
        // Four bytes are no playable sound; the recorder notes the path and does not open the
        // file.
        wav.write("RIFF");
        wav.close();
        for (int a = 1; a <= 5; ++a)
            library.AddWithFile({.Title = QStringLiteral("Song %1").arg(a), .Album = QStringLiteral("Album %1").arg(a)},
                                QStringLiteral("A%1.mp3").arg(a));
        page = AlbumSelectedForm();
        page->resize(TwipsToPixels(13320), TwipsToPixels(8940));
        page->FillForAlbum({.artist = QStringLiteral("Band"),
                            .album = QStringLiteral("Album 5"),
                            .fileName = library.MusicFile(QStringLiteral("A5.mp3"))});
        page->ApplyAlbumSelectedSkin(false); // the frames take the skin's normal texture
        // Clears any place still remembered as lit; a move onto that place would otherwise not
        // count as entering it.
        page->ResetStripAlbumFrames();
        page->ResetGridAlbumFrames();
    }
    void TearDown() override { InvalidateSkinTable(); }
    // An ASSERT here leaves just this helper, not SetUp(). BMP keeps the colours exact, which the
    // equality checks on pixels rely on.
    void SaveTexture(const QString& name, const QColor& colour)
    {
        QImage texture(40, 40, QImage::Format_RGB32);
        texture.fill(colour);
        ASSERT_TRUE(texture.save(QDir(SkinFolder()).filePath(name), "BMP"));
    }
    // Needs a frame with a pixmap; a null one has no pixel to read.
    static QColor Look(const QLabel* frame) { return frame->pixmap().toImage().pixelColor(1, 1); }
    QList<QColor> StripLooks() const
    {
        return {Look(page->frmAlbum(1)), Look(page->frmAlbum(2)), Look(page->frmAlbum(3))};
    }

    testsupport::ScopedOptions options;
    testsupport::TempProgramFolder folder;
    // Built over folder, so it must stay declared after it; members are destroyed in reverse order
    // and the library goes first.
    testsupport::FixtureLibrary library{folder};
    testsupport::ReportCapture reports{kAnswerNo};
    frmAlbumSelected* page = nullptr;
};

} // namespace

TEST_F(AlbumPointerTest, HoverLightsOnePlaceAndSoundsOnlyWhenTheFrameOrCoverIsEntered)
{
    SoundRecorder sounds;
    ASSERT_EQ(page->lblAlbum(1)->text(), QStringLiteral("Album 1"));
    ASSERT_EQ(StripLooks(), (QList<QColor>{kNormal, kNormal, kNormal}));

    Move(page->picAlbum(1));
    EXPECT_EQ(StripLooks(), (QList<QColor>{kHover, kNormal, kNormal}));
    EXPECT_EQ(sounds.played, QStringList{ProgramFile(QStringLiteral("focus.wav"))});
    // Within one place nothing more happens: cover, frame and caption alike.
    for (QWidget* w : std::initializer_list<QWidget*>{page->picAlbum(1), page->frmAlbum(1), page->lblAlbum(1)})
        Move(w);
    EXPECT_EQ(sounds.played.size(), 1);

    Move(page->lblAlbum(2)); // a caption lights its frame without a sound
    EXPECT_EQ(StripLooks(), (QList<QColor>{kNormal, kHover, kNormal}));
    EXPECT_EQ(sounds.played.size(), 1);
    Move(page->frmAlbum(3));
    EXPECT_EQ(StripLooks(), (QList<QColor>{kNormal, kNormal, kHover}));
    EXPECT_EQ(sounds.played.size(), 2);
    // Passing false asks for the strip's lit place, true for the grid's; 0 means that none is lit.
    EXPECT_EQ(page->HoveredAlbum(false), 3);

    // The grid keeps its own memory: lighting it leaves the strip lit.
    Move(page->frmAllAlbum(4));
    EXPECT_EQ(page->HoveredAlbum(true), 4);
    EXPECT_EQ(Look(page->frmAllAlbum(4)), kHover);
    EXPECT_EQ(StripLooks(), (QList<QColor>{kNormal, kNormal, kHover}));
    EXPECT_EQ(sounds.played.size(), 3);

    // MouseOverSound off: the light moves all the same, silently.
    options.Set(gblnMouseOverSound, false);
    Move(page->picAlbum(2));
    EXPECT_EQ(StripLooks(), (QList<QColor>{kNormal, kHover, kNormal}));
    // The three sounds came from cover 1, strip frame 3 and grid frame 4; caption 2 and the move
    // with the option off added none.
    EXPECT_EQ(sounds.played.size(), 3);
}

TEST_F(AlbumPointerTest, ControlsAroundTheCoversClearOnlyTheirOwnSetsLight)
{
    // What a move onto the control must do to a lit strip and a lit grid; a false flag means that
    // the light has to stay.
    struct Case {
        QWidget* control;
        bool clearsStrip, clearsGrid;
    };
    const Case cases[] = {
        {page->lblAlbumTitle, true, false},  {page->lblArtist, true, false},
        {page->imgAlbumSelectedFrame, true, false}, {page->cmdMoreAlbums, true, false},
        {page->cmdMoreAlbums2, true, false}, {page->cmdAllPageDown, false, true},
        {page->cmdAllPageUp, false, true},   {page->picSelected, false, false},
        {page, false, false},                {page->lblArtistSmall, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        // Both sets are lit in each round, so a control that clears the wrong one is caught as
        // well as one that clears nothing.
        Move(page->frmAlbum(2));
        Move(page->frmAllAlbum(5));
        Move(c.control);
        EXPECT_EQ(page->HoveredAlbum(false), c.clearsStrip ? 0 : 2);
        EXPECT_EQ(page->HoveredAlbum(true), c.clearsGrid ? 0 : 5);
        EXPECT_EQ(Look(page->frmAlbum(2)), c.clearsStrip ? kNormal : kHover);
        EXPECT_EQ(Look(page->frmAllAlbum(5)), c.clearsGrid ? kNormal : kHover);
        // Some controls leave a light on, so both sets are darkened here for the next round to
        // light them anew.
        page->ResetStripAlbumFrames();
        page->ResetGridAlbumFrames();
    }
    // A reset with nothing lit loads nothing: a frame given another look
    // keeps it.
    page->frmAlbum(1)->setPixmap(QPixmap());
    Move(page->lblAlbumTitle);
    // The reset goes by the remembered place: with none lit it does not put the normal texture
    // back on every frame.
    EXPECT_TRUE(page->frmAlbum(1)->pixmap().isNull());
}

TEST_F(AlbumPointerTest, PressSinksCoverAndCaptionAndTheClickOpensTheAlbum)
{
    // At 15 twips to the pixel, 30 twips are 2 pixels.
    const int by = TwipsToPixels(30);
    QWidget* cover = page->picAlbum(2);
    // Taken before the first press: cover, caption and shadow should move, while the box and the
    // outside caption should stay.
    const QPoint coverAt = cover->pos(), captionAt = page->lblAlbum(2)->pos(),
                 shadowAt = page->lblAlbum2(2)->pos(), boxAt = page->picFrmAlbum(2)->pos(),
                 outsideAt = page->lblAlbumHid(2)->pos();

    Send(page->frmAlbum(2), QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(Look(page->frmAlbum(2)), kPressed);
    EXPECT_EQ(cover->pos(), coverAt + QPoint(by, by));
    EXPECT_EQ(page->lblAlbum(2)->pos(), captionAt + QPoint(by, by));
    EXPECT_EQ(page->lblAlbum2(2)->pos(), shadowAt + QPoint(by, by));
    EXPECT_EQ(page->picFrmAlbum(2)->pos(), boxAt);
    EXPECT_EQ(page->lblAlbumHid(2)->pos(), outsideAt);
    // A second press before the release does not push it further.
    Send(page->lblAlbum(2), QEvent::MouseButtonPress, Qt::LeftButton);
    // If each press added its offset to the current position, the cover would now stand at twice
    // the distance.
    EXPECT_EQ(cover->pos(), coverAt + QPoint(by, by));

    // Released off the control: back in place under the hover look, no album opened.
    Send(page->frmAlbum(2), QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(-20, -20));
    // The release point (-20, -20) is off the frame, so the press is undone but not taken as a
    // click, and Album 5 stays selected.
    EXPECT_EQ(cover->pos(), coverAt);
    EXPECT_EQ(page->lblAlbum(2)->pos(), captionAt);
    EXPECT_EQ(Look(page->frmAlbum(2)), kHover);
    EXPECT_EQ(page->CurrentSelection().album, QStringLiteral("Album 5"));

    // Right and middle presses on a frame, and a left press on the caption
    // outside the frame box, move nothing.
    const QPoint gridCoverAt = page->picAllAlbum(4)->pos();
    Send(page->frmAlbum(2), QEvent::MouseButtonPress, Qt::RightButton);
    Send(page->frmAlbum(2), QEvent::MouseButtonPress, Qt::MiddleButton);
    Send(page->lblAlbumHid(2), QEvent::MouseButtonPress, Qt::LeftButton);
    Send(page->lblAllAlbumHid(4), QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(cover->pos(), coverAt);
    EXPECT_EQ(page->picAllAlbum(4)->pos(), gridCoverAt);

    // A click on the frame opens the place's album.
    Click(page->frmAlbum(2));
    EXPECT_EQ(page->CurrentSelection().album, QStringLiteral("Album 2"));
    EXPECT_EQ(page->lblAlbumTitle->text(), QStringLiteral("Album 2"));
    EXPECT_EQ(cover->pos(), coverAt);
    // A click on a caption does too, also with the cover's flight.
    options.Set(gblnAnimateCovers, true);
    // The strip leaves out the selected album: with Album 2 open it lists 1, 3 and 4, so place 3
    // is now Album 4.
    ASSERT_EQ(page->lblAlbum(3)->text(), QStringLiteral("Album 4"));
    Click(page->lblAlbum(3));
    EXPECT_EQ(page->CurrentSelection().album, QStringLiteral("Album 4"));
    EXPECT_TRUE(page->picSelected->isVisibleTo(page));
    // No events are processed after the click, so the flight must have ended and hidden its
    // picture before the release was fully handled.
    EXPECT_FALSE(page->picAniAlbum->isVisibleTo(page));
}

TEST_F(AlbumPointerTest, GridFramesAndCaptionsPressAndOpenTheirAlbum)
{
    QString order = QStringLiteral("Album");
    DisplayAllAlbums(page->CurrentSelection().artist, order);
    ASSERT_TRUE(page->picAll->isVisibleTo(page));
    ASSERT_EQ(page->lblAllAlbum(4)->text(), QStringLiteral("Album 4"));
    const QPoint coverAt = page->picAllAlbum(4)->pos();
    Send(page->lblAllAlbum(4), QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(page->picAllAlbum(4)->pos(), coverAt + QPoint(TwipsToPixels(30), TwipsToPixels(30)));
    EXPECT_EQ(Look(page->frmAllAlbum(4)), kPressed);
    Send(page->lblAllAlbum(4), QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(page->picAllAlbum(4)->pos(), coverAt);
    EXPECT_EQ(page->CurrentSelection().album, QStringLiteral("Album 4"));
    EXPECT_TRUE(page->picSelected->isVisibleTo(page));

    // A right press on a grid caption opens the caption look menu, not the
    // press; on a frame nothing.
    options.Set(gblnShowMenus, true);
    // Opening Album 4 went back to the selected view, so the grid has to be shown again for the
    // right presses.
    DisplayAllAlbums(page->CurrentSelection().artist, order);
    testsupport::LookMenuScope menus;
    const QPoint firstAt = page->picAllAlbum(1)->pos();
    Send(page->frmAllAlbum(1), QEvent::MouseButtonPress, Qt::RightButton);
    // Menus are switched on here, so a count of 0 shows that the frame itself offers none.
    EXPECT_EQ(menus.menusOpened, 0);
    Send(page->lblAllAlbum(1), QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_EQ(menus.menusOpened, 1);
    EXPECT_EQ(page->picAllAlbum(1)->pos(), firstAt);
}
