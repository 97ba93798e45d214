// The button widget's behaviour: kinds and option groups, files that cannot
// be read, sounds, pointer, and the face cache.
#include "platform/ButtonApi.h"
#include "platform/ButtonImages.h"
#include "platform/ButtonRenderer.h"
#include "platform/SkinnedButton.h"
#include "platform/WinColor.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QBuffer>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace {

// A left click as the user gives it (press and release inside the button).
void UserClick(QWidget* w)
{
    // The point is the widget's own centre, so callers that resize first know where the click
    // lands. sendEvent runs the handlers before it returns, so a test can check values on the next
    // line with no event loop.
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    // On release the left button is named as the one that changed, but it no longer counts as
    // held, hence NoButton in the second place, where the press had LeftButton.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// Gives each test its own temporary folder and its own list of sounds played. The sound player is
// static, so one hook catches the sounds of whatever buttons a test creates.
class SkinnedButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The hook captures this fixture, while the static player would outlive it; TearDown
        // therefore has to take it out again, or a later button would append to a destroyed list.
        SkinnedButton::setSoundPlayer([this](const QString& path) { played.append(path); });
    }
    void TearDown() override { SkinnedButton::setSoundPlayer({}); }

    // Saves a picture of one colour; the suffix of the name picks the file format. Using a name
    // twice overwrites the first file and returns the same path, which the replaced-texture test
    // relies on.
    QString picture(const QString& name, QColor colour, QSize size = QSize(16, 16))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot
        // stand in a function that returns a string.
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // Writes the bytes as they are, whatever the suffix says, so a test can make a .jpg that is no
    // picture. The QFile closes on return, so the content is on disk before the path is used.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    QStringList played;
};

} // namespace

TEST_F(SkinnedButtonTest, OptionButtonsReleaseOthersOnlyInTheirContainer)
{
    QWidget form;
    // The form comes first so that it is destroyed last: locals go in reverse order, and a parent
    // destroyed before its children would delete these stack objects itself.
    QWidget navBar(&form);
    QWidget sortBar(&form);
    abmContainerSubclass(&navBar);
    abmContainerSubclass(&sortBar);
    SkinnedButton nav1(&navBar), nav2(&navBar), nav3(&navBar);
    // The container is the one named at subclassing, not the parent.
    SkinnedButton sort1(&form), sort2(&form);
    for (SkinnedButton* b : {&nav1, &nav2, &nav3})
        ASSERT_TRUE(abmButtonSubclassEx(&navBar, b, kButtonOption));
    for (SkinnedButton* b : {&sort1, &sort2})
        ASSERT_TRUE(abmButtonSubclassEx(&sortBar, b, kButtonOption));
    for (SkinnedButton* b : {&nav1, &nav2, &nav3, &sort1, &sort2})
        b->resize(80, 30);

    // Pressed before any navigation button is touched, sort1 acts as the witness: a release that
    // reached beyond its own container would bring it down to 0 by the checks at the end.
    abmSetValue(&sort1, 1);
    nav1.click();
    EXPECT_EQ(abmGetValue(&nav1), 1);
    nav2.click();
    EXPECT_EQ(abmGetValue(&nav1), 0);
    EXPECT_EQ(abmGetValue(&nav2), 1);
    // Pressing the pressed one keeps it pressed.
    nav2.click();
    EXPECT_EQ(abmGetValue(&nav2), 1);
    // A value set from code releases the others too.
    abmSetValue(&nav3, -1);
    // The value reads back as -1 and is not turned into 1, yet it counts as pressed, since nav2 is
    // released by it.
    EXPECT_EQ(abmGetValue(&nav3), -1);
    EXPECT_EQ(abmGetValue(&nav2), 0);
    // The other container was never touched.
    EXPECT_EQ(abmGetValue(&sort1), 1);
    EXPECT_EQ(abmGetValue(&sort2), 0);
    // Three and not five: sort1 and sort2 were registered with the other container.
    EXPECT_EQ(SkinnedButton::buttonsInContainer(&navBar).size(), 3);
}

TEST_F(SkinnedButtonTest, CheckButtonFlipsAndPushButtonDoesNot)
{
    SkinnedButton check, push;
    // With a null container the button belongs to no group, so the two kinds are tested without
    // any neighbours to release.
    ASSERT_TRUE(abmButtonSubclassEx(nullptr, &check, kButtonCheck));
    ASSERT_TRUE(abmButtonSubclassEx(nullptr, &push, kButtonPush));
    int clicks = 0;
    // No button state reads as -99, so a handler that never ran cannot be mistaken for one that
    // saw 0 or 1.
    int valueSeenInHandler = -99;
    QObject::connect(&check, &QAbstractButton::clicked, [&] {
        ++clicks;
        valueSeenInHandler = abmGetValue(&check);
    });
    check.resize(60, 30);

    UserClick(&check);
    EXPECT_EQ(abmGetValue(&check), 1);
    EXPECT_EQ(valueSeenInHandler, 1); // the handler sees the new state
    UserClick(&check);
    EXPECT_EQ(abmGetValue(&check), 0);
    EXPECT_EQ(clicks, 2);

    // A click leaves a push button at 0, whereas setting 1 from code holds; the pressed look of
    // such a button therefore comes from the program and not from the user's clicks.
    push.click();
    EXPECT_EQ(abmGetValue(&push), 0);
    abmSetValue(&push, 1); // a push button shown pressed by the program
    EXPECT_EQ(push.currentState(), ButtonState::Pressed);
}

TEST_F(SkinnedButtonTest, DisabledButtonIgnoresClicks)
{
    SkinnedButton check;
    abmButtonSubclassEx(nullptr, &check, kButtonCheck);
    check.resize(60, 30);
    abmSetEnabled(&check, 0);
    // sendEvent hands over the mouse events even to a disabled widget, so it is the widget's own
    // handling that has to drop them. An enabled check button would read 1 after this click.
    UserClick(&check);
    EXPECT_EQ(abmGetValue(&check), 0);
    EXPECT_EQ(check.currentState(), ButtonState::Disabled);
}

TEST_F(SkinnedButtonTest, UnreadableTextureLeavesTheTextureEmpty)
{
    SkinnedButton button;
    const QString good = picture("Texture.bmp", Qt::darkBlue);
    const QString broken = file("Broken.jpg", "not a picture");
    ASSERT_TRUE(abmSetTexture(&button, good));
    EXPECT_EQ(abmGetTexture(&button), good);
    // Three ways to fail: content that cannot be decoded, a file that does not exist, and no path
    // at all.
    for (const QString& bad : {broken, dir.filePath("Missing.gif"), QString()}) {
        // Set afresh in every round, so that the empty texture seen below comes from this bad path
        // and was not left over from the round before.
        ASSERT_TRUE(abmSetTexture(&button, good));
        // An empty path counts as a failure here, although it clears the texture. The picture
        // setter differs on both points: it reports success for an empty path and keeps the old
        // picture when a file is unreadable.
        EXPECT_FALSE(abmSetTexture(&button, bad));
        EXPECT_EQ(abmGetTexture(&button), QString()) << bad.toStdString();
    }
    // A design path with backslashes names the same file.
    QString windowsStyle = good;
    windowsStyle.replace('/', '\\');
    EXPECT_TRUE(abmSetTexture(&button, windowsStyle));
    // The path comes back in the spelling it was given, backslashes included; the conversion
    // serves the file access alone.
    EXPECT_EQ(abmGetTexture(&button), windowsStyle);
}

TEST_F(SkinnedButtonTest, AReplacedTextureFileIsDrawnAnew)
{
    // The skin editor copies a new picture over a skin's texture file; the
    // next skinning sets the same path again and must show the new picture.
    SkinnedButton button;
    button.resize(60, 30);
    abmSetSurface(&button, kSurfaceFlat);
    const QString path = picture("ButtonTextureRectangle.bmp", Qt::red);
    ASSERT_TRUE(abmSetTexture(&button, path));
    const QColor before = button.renderState(ButtonState::Normal).pixelColor(30, 15);

    // Same name, so the file is overwritten in place and the path handed to the button does not
    // change; the path alone cannot tell the old picture from the new one.
    picture("ButtonTextureRectangle.bmp", Qt::green);
    QFile replaced(path);
    ASSERT_TRUE(replaced.open(QIODevice::ReadWrite));
    // Both saves may fall within one tick of the file system's clock. Moving the time a minute
    // ahead makes sure the modification time differs. setFileTime needs an open file, and
    // ReadWrite opens it without truncating the new picture.
    ASSERT_TRUE(replaced.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    replaced.close();
    ASSERT_TRUE(abmSetTexture(&button, path));
    const QColor after = button.renderState(ButtonState::Normal).pixelColor(30, 15);
    // Comparing which channel leads, and not exact colours, keeps the check independent of any
    // shading the face puts over the texture.
    EXPECT_GT(before.red(), before.green());
    EXPECT_GT(after.green(), after.red());
}

TEST_F(SkinnedButtonTest, UnreadablePictureKeepsThePreviousOneAndAnEmptyPathRemovesIt)
{
    SkinnedButton button;
    const QString back = picture("Back.bmp", Qt::red);
    ASSERT_TRUE(abmSetPicture(&button, back));
    ASSERT_TRUE(abmSetPicturePressed(&button, back));
    EXPECT_FALSE(abmSetPicture(&button, dir.filePath("Nope.bmp")));
    EXPECT_FALSE(abmSetPicturePressed(&button, file("Bad.bmp", "BM")));
    EXPECT_EQ(abmGetPicture(&button), back);
    EXPECT_EQ(abmGetPicturePressed(&button), back);
    // Nothing was set for the mouse-over state, so it stays empty: it does not take over the
    // normal or the pressed picture.
    EXPECT_EQ(abmGetPictureMouseOver(&button), QString());

    // Screens take a picture away by setting an empty path.
    button.resize(40, 40);
    const QImage withPicture = button.renderState(ButtonState::Normal);
    EXPECT_TRUE(abmSetPicture(&button, QString()));
    EXPECT_EQ(abmGetPicture(&button), QString());
    // The normal and pressed pictures are stored apart, so clearing one leaves the other even
    // though both named the same file.
    EXPECT_EQ(abmGetPicturePressed(&button), back);
    // The getter alone would not show that the drawing let go of the picture; the changed image
    // does.
    EXPECT_NE(button.renderState(ButtonState::Normal), withPicture);
}

TEST_F(SkinnedButtonTest, PictureColourKeyIsTransparent)
{
    QImage image(8, 8, QImage::Format_RGB32);
    // BMP stores the colours without loss, so the background still equals the key exactly after
    // loading. The single green pixel shows that other colours stay as they are.
    image.fill(QColor(255, 0, 255));
    image.setPixelColor(4, 4, Qt::green);
    const QString path = dir.filePath("Keyed.bmp");
    ASSERT_TRUE(image.save(path));
    const QImage keyed = LoadButtonImage(path, qRgb(255, 0, 255));
    EXPECT_EQ(qAlpha(keyed.pixel(0, 0)), 0);
    EXPECT_EQ(keyed.pixelColor(4, 4), QColor(Qt::green));
}

TEST_F(SkinnedButtonTest, SoundsPlayOnlyWhenSwitchedOn)
{
    SkinnedButton button;
    button.resize(80, 30);
    button.show();
    // Four bytes are enough, as the setter accepts the file without decoding it and the recording
    // hook never plays it.
    const QString wav = file("focus.wav", "RIFF");
    ASSERT_TRUE(abmSetSoundMouseOver(&button, wav));
    ASSERT_TRUE(abmSetSoundDown(&button, wav));
    // A missing file is kept as given, like every other property.
    EXPECT_FALSE(abmSetSoundDown(&button, dir.filePath("gone.wav")));
    EXPECT_EQ(abmGetSoundDown(&button), dir.filePath("gone.wav"));
    // The failed call above replaced the stored path, so the existing file has to be put back
    // before the press sound is checked.
    ASSERT_TRUE(abmSetSoundDown(&button, wav));

    auto hoverAndPress = [&] {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&button, &enter);
        UserClick(&button);
        // Leaving ends the hover, so the next call starts with a fresh entry and can raise the
        // mouse-over sound again.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &leave);
    };
    hoverAndPress();
    EXPECT_TRUE(played.isEmpty());

    abmEnableSound(&button, kSoundMouseOver, 1);
    hoverAndPress();
    // Exactly one entry: the press in the same round adds nothing while its own switch is off.
    // Both sounds use the same file, so the switches and the count tell them apart, not the path.
    EXPECT_EQ(played, QStringList{wav});

    played.clear();
    abmEnableSound(&button, kSoundMouseOver, 0);
    abmEnableSound(&button, kSoundDown, 1);
    hoverAndPress();
    EXPECT_EQ(played, QStringList{wav});
}

TEST_F(SkinnedButtonTest, CursorTakesHotSpotFromTheFileElseAHand)
{
    // A 16x16 cursor with its hot spot at (3, 9): the header, one directory
    // entry and a PNG image as its data.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QByteArray png;
    {
        // The buffer lives in its own block so that it is closed before the size of the PNG is
        // written into the directory entry.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    QByteArray cur;
    QDataStream out(&cur, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise, and the cursor format is little-endian:
    // a hot spot x of 3 would be read back as 768.
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(2) << quint16(1);
    // The last number is where the image data starts: 6 bytes of header (three 16-bit values) and
    // 16 of entry (four single bytes, two 16-bit and two 32-bit values) make 22.
    out << quint8(16) << quint8(16) << quint8(0) << quint8(0) << quint16(3) << quint16(9) << quint32(png.size())
        << quint32(22);
    // Raw, because streaming the byte array would put a four-byte length before it and move the
    // PNG away from offset 22.
    out.writeRawData(png.constData(), int(png.size()));
    const QString hand = file("Hand.cur", cur);

    EXPECT_EQ(ReadCursorHotSpot(hand), QPoint(3, 9));
    EXPECT_FALSE(ReadCursorHotSpot(file("plain.bmp", "BM....")).has_value());

    SkinnedButton button;
    ASSERT_TRUE(abmSetCursor(&button, hand));
    EXPECT_EQ(abmGetCursor(&button), hand);
    // Checked first, so that a missing image plugin shows up as itself and not as a wrong pointer
    // shape below.
    ASSERT_FALSE(QImage(hand).isNull()); // read by Qt's icon/cursor plugin
    EXPECT_EQ(button.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(button.cursor().hotSpot(), QPoint(3, 9));
    // A file that cannot be read and no file at all are separate cases: the first gives the hand,
    // the second the arrow.
    abmSetCursor(&button, dir.filePath("Missing.cur"));
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    abmSetCursor(&button, QString());
    EXPECT_EQ(abmGetCursor(&button), QString());
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor); // the ordinary pointer
}

TEST_F(SkinnedButtonTest, StatesDrawDifferentlyAndShareCachedFaces)
{
    // The cache is shared by the whole process and earlier tests may have filled it; the exact
    // count below holds only from an empty start.
    ClearButtonFaceCache();
    SkinnedButton a(QStringLiteral("One")), b(QStringLiteral("Two"));
    for (SkinnedButton* button : {&a, &b}) {
        button->resize(120, 40);
        abmSetBackColor(button, WinRgb(30, 90, 200));
        abmSetSurface(button, kSurfaceGlass);
    }
    const QImage normal = a.renderState(ButtonState::Normal);
    const QImage hover = a.renderState(ButtonState::MouseOver);
    const QImage pressed = a.renderState(ButtonState::Pressed);
    EXPECT_NE(normal, hover);
    EXPECT_NE(normal, pressed);
    // Button a has drawn three states by now. This one has the same look and size as a's normal
    // face, so it must find that entry; if the caption were part of the key, the count would be 4.
    b.renderState(ButtonState::Normal);
    // Two buttons with one look and size share one face per state.
    EXPECT_EQ(ButtonFaceCacheCount(), 3);

    // The caption is drawn over the face: another caption, another image.
    EXPECT_NE(b.renderState(ButtonState::Normal), normal);
    // Every surface is its own finish.
    QList<QImage> faces;
    // A copy in which nothing but the surface number changes, so a difference between two faces
    // can only come from the surface. The faces carry no caption.
    ButtonLook look = a.look();
    for (int s = 0; s < kSurfaceCount; ++s) {
        look.surface = s;
        faces.append(RenderButtonFace(look, QSize(120, 40), ButtonState::Normal).toImage());
    }
    for (int i = 0; i < faces.size(); ++i)
        for (int j = i + 1; j < faces.size(); ++j)
            EXPECT_NE(faces[i], faces[j]) << "surfaces " << i << " and " << j;
}

TEST_F(SkinnedButtonTest, ShadowAndContainerColourReachThePixels)
{
    ButtonLook look;
    look.shape = kShapeRound;
    look.surface = kSurfaceFlat;
    look.backColor = WinRgb(0, 0, 200);
    look.backColorContainer = WinRgb(64, 0, 128);
    const QImage round = RenderButtonImage(look, QSize(60, 60), ButtonState::Normal, QString());
    // The circle is centred near (30, 30) with a radius of at most 30, while (1, 1) lies 29 pixels
    // off in both directions, about 41 away, and so shows the container's colour.
    EXPECT_EQ(round.pixelColor(1, 1), QColor(64, 0, 128)); // corner outside the circle
    EXPECT_EQ(round.pixelColor(30, 30), QColor(0, 0, 200));

    look.foreColor = WinRgb(255, 255, 255);
    const QImage plain = RenderButtonImage(look, QSize(60, 60), ButtonState::Normal, QStringLiteral("X"));
    look.textSetting.effect = AbmTextSetting::kEffectShadow;
    look.textSetting.use = true;
    look.textSetting.shadowDepth = 2;
    look.textSetting.shadowColor = WinRgb(255, 0, 0);
    const QImage shadowed = RenderButtonImage(look, QSize(60, 60), ButtonState::Normal, QStringLiteral("X"));
    // Red above 200 with blue below 60 can only be the shadow: the white caption is high in blue,
    // the face has no red, and the container colour has a red of 64.
    bool redFound = false;
    for (int y = 0; y < 60 && !redFound; ++y)
        for (int x = 0; x < 60 && !redFound; ++x)
            redFound = shadowed.pixelColor(x, y).red() > 200 && shadowed.pixelColor(x, y).blue() < 60;
    EXPECT_TRUE(redFound);
    EXPECT_NE(plain, shadowed);
}

// The message box's buttons: a white caption on a red glass face reads
// black, and its black shadow two pixels off would smear the letters; a
// shadow that stands apart from the caption drawn is kept.
TEST_F(SkinnedButtonTest, AShadowInTheCaptionsOwnColourIsLeftOut)
{
    struct Case {
        qint64 face, caption, shadow;
        bool shadowDrawn;
    };
    // The first row shows that the shadow is compared with the caption as drawn, not as set. The
    // last shows that close is enough: yellow and pale yellow differ by 224 in blue alone, and the
    // shadow is still left out.
    const Case cases[] = {
        {WinRgb(255, 0, 0), WinRgb(255, 255, 255), 0, false},   // the caption turns black
        {WinRgb(0, 0, 96), WinRgb(255, 255, 255), 0, true},     // white on navy keeps it
        {WinRgb(0, 0, 96), WinRgb(255, 255, 0), WinRgb(255, 255, 224), false},
    };
    for (const Case& c : cases) {
        ButtonLook look;
        look.surface = kSurfaceGlass;
        look.backColor = c.face;
        look.foreColor = c.caption;
        look.font.height = 9;
        look.font.weight = 1000;
        look.font.faceName = QStringLiteral("Arial");
        // Drawn before the shadow settings go into the same look, so the two images are equal
        // exactly when the shadow was left out.
        const QImage plain = RenderButtonImage(look, QSize(81, 33), ButtonState::Normal, QStringLiteral("OK"));
        look.textSetting.use = true;
        look.textSetting.effect = AbmTextSetting::kEffectShadow;
        look.textSetting.shadowDepth = 2;
        look.textSetting.shadowColor = c.shadow;
        const QImage shadowed = RenderButtonImage(look, QSize(81, 33), ButtonState::Normal, QStringLiteral("OK"));
        EXPECT_EQ(plain != shadowed, c.shadowDrawn) << std::hex << c.face << " " << c.caption;
    }
}
