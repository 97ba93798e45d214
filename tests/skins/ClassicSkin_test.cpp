/*
 * Checks the picture, cursor and sound encoders by decoding their output again, then the Classic
 * skin art produced by GenerateClassicSkinArt. The art is generated once into a temporary folder
 * that the ClassicSkinTest cases share, and they only read from it. The delivery test goes through
 * the names the screens and a skin update need, while two further tests save pictures for a person
 * to look at. The button test copies the art into its own program folder first, because the skin
 * has to be active there.
 */
#include "SkinTestSupport.h"

#include "platform/ButtonApi.h"
#include "platform/ButtonImages.h"
#include "platform/SkinnedButton.h"
#include "skins/ClassicSkinArt.h"
#include "skins/SkinButton.h"
#include "skins/SkinFileFormats.h"
#include "tests/support/TestPaths.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

namespace {

// Decodes from memory and lets the content decide the format, since a byte array has no file
// extension to go by. The frame count is taken before read() moves the reader on.
QImage ReadBack(const QByteArray& bytes, int* frames = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    if (frames)
        *frames = reader.imageCount();
    return reader.read();
}

} // namespace

TEST(SkinFileFormats, GifRoundTripsStillAndAnimated)
{
    // A gradient with more than 255 colours and a transparent corner.
    QImage img(120, 60, QImage::Format_ARGB32);
    // The colour follows from the position, so the expected value can be worked out: at (60, 30)
    // red is 60 * 2 = 120 and green is 30 * 4 = 120. A GIF palette holds 256 colours at most,
    // which is why the checks below allow a difference of 12.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
            img.setPixel(x, y, qRgba(x * 2, y * 4, 255 - x, 255));
    // Pixels 0 to 4 in both directions get alpha 0, so the probe at (1, 1) lies well inside the
    // transparent corner.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            img.setPixel(x, y, 0);
    const QImage back = ReadBack(EncodeGif({{img, 0}}));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), img.size());
    EXPECT_EQ(qAlpha(back.pixel(1, 1)), 0);
    const QColor mid = back.pixelColor(60, 30);
    EXPECT_NEAR(mid.red(), 120, 12);
    EXPECT_NEAR(mid.green(), 120, 12);

    // Noise forces the LZW table past 4096 codes.
    QImage noise(200, 200, QImage::Format_RGB32);
    // A fixed seed gives the same noise on every run; the unsigned arithmetic wraps at 32 bits,
    // which is well defined.
    quint32 seed = 1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            seed = seed * 1103515245u + 12345u;
            // The masks leave 8 reds, 8 greens and 4 blues, at most 256 colours together. That
            // fits a GIF palette, so the check below can ask for the exact colour instead of a
            // near one.
            noise.setPixel(x, y, qRgb((seed >> 16) & 0xE0, (seed >> 8) & 0xE0, seed & 0xC0));
        }
    const QImage noisy = ReadBack(EncodeGif({{noise, 0}}));
    ASSERT_FALSE(noisy.isNull());
    EXPECT_EQ(noisy.pixel(150, 170) & 0xFFFFFF, noise.pixel(150, 170) & 0xFFFFFF);

    int frames = 0;
    QImage red(10, 10, QImage::Format_RGB32), blue(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    // The third frame repeats the first one, so the count of 3 also shows that equal pictures are
    // not merged. Only the count matters here; the decoded picture is dropped.
    ReadBack(EncodeGif({{red, 5}, {blue, 5}, {red, 5}}), &frames);
    EXPECT_EQ(frames, 3);
}

TEST(SkinFileFormats, IconsCursorsAndSound)
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    // The temporary painter is destroyed at the end of the statement, which finishes the drawing
    // before img is encoded. The square covers pixels 8 to 23, so (16, 16) is green and (1, 1)
    // stays transparent.
    QPainter(&img).fillRect(8, 8, 16, 16, Qt::green);
    const QImage icon = ReadBack(EncodeIcon({img}));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixelColor(16, 16), QColor(Qt::green));
    EXPECT_EQ(qAlpha(icon.pixel(1, 1)), 0);

    QTemporaryDir dir;
    const QString cur = dir.filePath(QStringLiteral("Hand.cur"));
    // The two coordinates differ, so a writer or reader that swapped x and y would be noticed.
    ASSERT_TRUE(WriteCursor(cur, img, QPoint(13, 2)));
    EXPECT_EQ(ReadCursorHotSpot(cur), QPoint(13, 2));
    EXPECT_FALSE(LoadButtonImage(cur).isNull());

    const QByteArray wav = EncodeWav({0.0f, 0.5f, -1.0f}, 44100);
    EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
    // A 44 byte header is followed by three samples of 16 bits, which is 3 * 2 = 6 bytes.
    EXPECT_EQ(wav.size(), 44 + 6);
    // The third sample starts at 44 + 2 * 2 = 48 with its low byte first. Full negative scale is
    // -32767, the mirror of the positive limit, and not -32768.
    EXPECT_EQ(qint16(quint8(wav[48]) | (quint8(wav[49]) << 8)), -32767);
}

// Holds the generated art for the whole suite. GoogleTest builds a new fixture object for each
// test, so the folder and the result are static; a test that changed them would affect the ones
// after it.
class ClassicSkinTest : public SkinTest {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        result = new SkinArtResult(GenerateClassicSkinArt(dir->path()));
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the generated files from disk, so this waits
        // until the last test of the suite has run.
        delete result;
        delete dir;
    }
    static QString Path(const QString& rel) { return dir->filePath(rel); }
    static inline QTemporaryDir* dir = nullptr;
    static inline SkinArtResult* result = nullptr;
};

TEST_F(ClassicSkinTest, EveryFileTheScreensReadIsDelivered)
{
    // The names of the failed files are joined into the message, so one run shows them all.
    EXPECT_TRUE(result->failed.isEmpty()) << result->failed.join(QLatin1Char(' ')).toStdString();
    QStringList needed = {
        QStringLiteral("focus.wav"), QStringLiteral("ImageNotFound.jpg"), QStringLiteral("Images/ImageNotFound.jpg"),
        QStringLiteral("Images/Hand.cur"), QStringLiteral("Images/Info.ico"), QStringLiteral("Images/Error.ico"),
        QStringLiteral("Images/Question.ico"), QStringLiteral("Images/OptionCheck.bmp"),
        QStringLiteral("Images/Screensaver1.gif"), QStringLiteral("Images/ThumbsUp.bmp"),
        QStringLiteral("Images/ThumbsDown.bmp"), QStringLiteral("Images/1ThumbUp.gif"),
        QStringLiteral("Images/3ThumbsDown.gif"), QStringLiteral("Images/Velmora256.bmp"),
        QStringLiteral("Images/Kestro256.bmp"), QStringLiteral("Images/PopularSongs256.bmp"),
        QStringLiteral("Images/NewSongs.bmp"), QStringLiteral("Images/OptionsSkins.bmp")};
    for (const char* name : {"Background.bmp", "Background.jpg", "Background2.bmp", "Background2.jpg",
                             "Background3.bmp", "Button.bmp", "Button_pr.bmp", "ButtonTextureRectangle.bmp",
                             "ButtonTexture.bmp", "SliderBackground.bmp", "EQ1.bmp", "EQ9.bmp", "Logo.gif",
                             "LogoAni.gif", "Top20.gif", "NowPlaying.gif", "ON.bmp", "OFF.bmp", "Back.bmp",
                             "Back2.bmp", "New.bmp", "New2.bmp", "PageUp.bmp", "PageUp2.bmp", "PageDown2.bmp",
                             "PageLeft.bmp", "PageRight2.bmp", "PageUpSmall.bmp", "PageDownSmall2.bmp",
                             "PlaySmall.bmp", "PauseSmall2.bmp", "RestartSmall.bmp", "NextSongSmall2.bmp",
                             "Mute.bmp", "Mute2.bmp", "Minimize.bmp", "Minimize2.bmp", "RemoveSong.bmp",
                             "AlbumFrameTextureNew.bmp", "AlbumFrameTextureNew2.bmp", "AlbumFrameTextureNew3.bmp",
                             "AlbumFrameTextureNewSq.bmp", "AlbumFrameTextureBigNew.bmp",
                             "AlbumFrameTextureBigNew2.bmp", "A.bmp", "Z_pr.bmp", "0.bmp", "9_pr.bmp",
                             "1960's.bmp", "1980's_pr.bmp"})
        needed << QStringLiteral("Skins/Classic/") + QLatin1String(name);
    // The 91 files a skin update copies from a graphical-items folder: the
    // Classic folder can serve as one.
    QStringList update = {QStringLiteral("Logo.gif"), QStringLiteral("Background.jpg"), QStringLiteral("ButtonTexture.bmp"),
                          QStringLiteral("Button.bmp"), QStringLiteral("Button_pr.bmp"), QStringLiteral("SliderBackground.jpg"),
                          QStringLiteral("AlbumFrameTextureNew.bmp"), QStringLiteral("AlbumFrameTextureNew2.bmp"),
                          QStringLiteral("AlbumFrameTextureNew3.bmp"), QStringLiteral("AlbumFrameTextureNewSq.bmp")};
    for (const char* c : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
        update << QLatin1String(c) + QStringLiteral(".bmp") << QLatin1String(c) + QStringLiteral("_pr.bmp");
    for (char c = 'A'; c <= 'Z'; ++c)
        update << QString(QLatin1Char(c)) + QStringLiteral(".bmp") << QString(QLatin1Char(c)) + QStringLiteral("_pr.bmp");
    for (int b = 1; b <= 9; ++b)
        update << QStringLiteral("EQ%1.jpg").arg(b);
    // 10 single names, 10 digits and 26 letters with two pictures each, and 9 equaliser pictures:
    // 10 + 20 + 52 + 9 = 91. The count guards the list itself against a lost or added name.
    EXPECT_EQ(update.size(), 91);
    for (const QString& name : update)
        needed << QStringLiteral("Skins/Classic/") + name;
    for (const QString& rel : needed) {
        const QString path = Path(rel);
        // A missing file ends the test here, while a picture that does not decode is only recorded
        // and the loop goes on. Sound files are checked for existence alone.
        ASSERT_TRUE(QFileInfo(path).isFile()) << rel.toStdString();
        if (!rel.endsWith(QLatin1String(".wav"))) {
            QImageReader reader(path);
            reader.setDecideFormatFromContent(true);
            EXPECT_FALSE(reader.read().isNull()) << rel.toStdString();
        }
    }
    QImageReader logo(Path(QStringLiteral("Skins/Classic/LogoAni.gif")));
    EXPECT_GT(logo.imageCount(), 1);
    EXPECT_EQ(ReadCursorHotSpot(Path(QStringLiteral("Images/Hand.cur"))), QPoint(13, 1));
}

TEST_F(ClassicSkinTest, RendersTheSkinForReview)
{
    // Contact sheet of every still picture of the skin.
    const QString out = testsupport::OutputFolder(QStringLiteral("skins"));
    QDir().mkpath(out);
    std::vector<std::pair<QString, QImage>> pictures;
    for (const QString& rel : result->written) {
        // Sounds cannot be drawn, and the .jpg files under Skins are left out; those in other
        // folders stay on the sheet.
        if (rel.endsWith(QLatin1String(".wav")) || (rel.startsWith(QLatin1String("Skins")) && rel.endsWith(QLatin1String(".jpg"))))
            continue;
        QImageReader reader(Path(rel));
        reader.setDecideFormatFromContent(true);
        QImage img = reader.read();
        if (!img.isNull())
            pictures.emplace_back(QFileInfo(rel).fileName(), img);
    }
    const int cell = 150, cols = 10;
    // Rounds up, so a last row that is only partly filled still gets its space: 23 pictures give
    // (23 + 9) / 10 = 3 rows.
    const int rows = int((pictures.size() + cols - 1) / cols);
    QImage sheet(cols * cell, rows * (cell + 16), QImage::Format_RGB32);
    sheet.fill(QColor(60, 60, 66));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Each cell is 150 wide and 166 high, the extra 16 being for the name. Picture 12 stands
        // in column 2 of row 1, so its box starts at (304, 170) and is 142 pixels wide and high.
        const QRect box(int(i % cols) * cell + 4, int(i / cols) * (cell + 16) + 4, cell - 8, cell - 8);
        const QImage& img = pictures[i].second;
        // Fits the picture into the box but enlarges it to twice its size at most: one of 16 by 16
        // is drawn at 32 by 32, not 142 by 142.
        const QSize fit = img.size().scaled(box.size(), Qt::KeepAspectRatio).boundedTo(img.size() * 2);
        p.drawImage(QRect(box.center() - QPoint(fit.width() / 2, fit.height() / 2), fit), img);
        p.setPen(Qt::white);
        p.drawText(QRect(box.left(), box.bottom() + 2, box.width(), 14), Qt::AlignCenter, pictures[i].first);
    }
    // Painting must be finished before the sheet is saved.
    p.end();
    EXPECT_TRUE(sheet.save(out + QStringLiteral("/classic-pictures.png")));
    EXPECT_TRUE(QImage(Path(QStringLiteral("Skins/Classic/Background.bmp"))).save(out + QStringLiteral("/classic-background.png")));
}

TEST_F(ClassicSkinTest, SkinnedButtonsForReview)
{
    // The Classic skin over a private program folder, with its rows seeded.
    for (const SkinArtItem& item : ClassicSkinItems()) {
        // Copies go to the private folder, so the shared art stays as generated. The parent folder
        // is made first because QFile::copy does not create it.
        const QString target = folder->FilePath(item.relativePath);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(Path(item.relativePath), target);
    }
    ASSERT_TRUE(SeedClassicSkinRows());
    ASSERT_TRUE(SeedClassicSkinRows()); // again: rows already there are kept
    options.Set(gstrActiveSkin, QStringLiteral("Classic"));
    // Comes after the rows are seeded and the skin is chosen, and before the first setting is
    // read, so that the read below is answered from the new rows.
    InvalidateSkinTable();
    EXPECT_EQ(ReadActiveSkinSetting(QStringLiteral("RectBorderWidth")), QStringLiteral("1"));

    QWidget form;
    form.resize(700, 260);
    form.setAutoFillBackground(true);
    QPalette pal = form.palette();
    pal.setBrush(QPalette::Window, QPixmap(folder->FilePath(QStringLiteral("Skins/Classic/Background2.bmp"))));
    form.setPalette(pal);
    const QStringList captions = {QStringLiteral("Browse By Artist Name"), QStringLiteral("Genres/ Decades"),
                                  QStringLiteral("NOW PLAYING"), QStringLiteral("TOP 20")};
    // The buttons have two owners, the vector and their Qt parent. They are declared after form
    // and so destroyed before it; each one then leaves its parent's child list, and form does not
    // delete it a second time.
    std::vector<std::unique_ptr<SkinnedButton>> buttons;
    for (int i = 0; i < captions.size(); ++i) {
        auto b = std::make_unique<SkinnedButton>(captions[i], &form);
        b->setObjectName(QStringLiteral("cmdNav"));
        // Places the four buttons in two columns and two rows: i = 3 lands at x = 20 + 340 = 360
        // and y = 20 + 60 = 80.
        b->setGeometry(20 + (i % 2) * 340, 20 + (i / 2) * 60, 300, 46);
        SkinButton(&form, b.get(), true, i + 1, i == 3 ? 1 : 0, 2, 14);
        buttons.push_back(std::move(b));
    }
    auto back = std::make_unique<SkinnedButton>(&form);
    back->setObjectName(QStringLiteral("cmdBack5"));
    back->setGeometry(20, 160, 70, 70);
    SkinButton(&form, back.get(), true, std::nullopt, 3, 3, 0, 0, 0);
    abmSetPicture(back.get(), folder->FilePath(QStringLiteral("Skins/Classic/Back.bmp")));
    auto page = std::make_unique<SkinnedButton>(&form);
    page->setObjectName(QStringLiteral("cmdPageDown"));
    page->setGeometry(110, 155, 80, 80);
    SkinButton(&form, page.get(), true, std::nullopt, 3, 0, 0);
    abmSetPicture(page.get(), folder->FilePath(QStringLiteral("Skins/Classic/PageDown.bmp")));
    EXPECT_EQ(abmGetTexture(buttons[0].get()), folder->FilePath(QStringLiteral("Skins/Classic/ButtonTextureRectangle.bmp")));
    // The number keeps red in its lowest byte: red 0xF8, green 0xDE and blue 0x94 make the gold.
    EXPECT_EQ(abmGetForeColorMouseOver(buttons[0].get()), 0x94DEF8); // the skin's gold, not the built-in yellow

    // An option screen's check button, ticked: its tick is keyed on the
    // white interior, so no key colour may show around it.
    auto check = std::make_unique<SkinnedButton>(&form);
    check->setObjectName(QStringLiteral("chkOption"));
    check->setGeometry(560, 170, 40, 40);
    SkinOptionCheckButton(&form, check.get(), true);
    SetButtonValue(check.get(), true);
    const QImage ticked = check->renderState(ButtonState::Pressed, QSize(40, 40));
    int magenta = 0;
    // The mask drops the alpha byte, so a magenta pixel is found whatever its opacity. Counting
    // them all lets a failure show how many came through.
    for (int y = 0; y < ticked.height(); ++y)
        for (int x = 0; x < ticked.width(); ++x)
            magenta += (ticked.pixel(x, y) & 0xFFFFFF) == 0xFF00FF;
    EXPECT_EQ(magenta, 0);

    // A grab shows the buttons as they stand, with no pointer over them. The mouse-over state and
    // the ticked button are therefore rendered apart and drawn into free places of the copy.
    QImage shot = form.grab().toImage();
    QPainter p(&shot);
    p.drawImage(QPoint(220, 170), buttons[0]->renderState(ButtonState::MouseOver, QSize(300, 46)));
    p.drawImage(QPoint(620, 170), ticked);
    p.end();
    EXPECT_TRUE(shot.save(testsupport::OutputFolder(QStringLiteral("skins")) + QStringLiteral("/classic-buttons.png")));
}
