// Renders every shape x surface x border effect, with and without texture and
// text shadow, into PNG sheets for review by eye, plus the sliders.
#include "platform/ButtonRenderer.h"
#include "platform/Slider.h"
#include "platform/WinColor.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// Draws buttons and sliders into PNG files to be judged by eye; the checks in code cover little
// more than that the files are saved and that a button's states and caption change its picture.
// Sheet makes one picture per shape, with a row for each surface and a column for each state or
// effect. Each cell starts from BaseLook, is changed by its column's edit function and is then
// drawn by RenderButtonImage. The second test places its buttons by hand, as on a player's screen,
// and adds two sliders.
constexpr QSize kCell(176, 56);
constexpr int kGap = 10;
// Width of the strip at the left that holds the row names; the columns begin to the right of it.
constexpr int kLabel = 86;

const QColor kBackdrop(18, 20, 26);

// A fine carbon-weave texture, made here so the gallery needs no files.
QString MakeTexture(const QString& folder)
{
    QImage tex(64, 64, QImage::Format_RGB32);
    QPainter p(&tex);
    p.fillRect(tex.rect(), QColor(34, 38, 46));
    for (int y = 0; y < 64; y += 8) {
        for (int x = 0; x < 64; x += 8) {
            // Neighbouring squares alternate like a weave: at x 0, y 0 the sum is even and the
            // shading runs across, at x 8, y 0 it is odd and runs down.
            const bool across = ((x + y) / 8) % 2 == 0;
            QLinearGradient g(x, y, across ? x + 8 : x, across ? y : y + 8);
            g.setColorAt(0, QColor(62, 68, 80));
            g.setColorAt(0.5, QColor(40, 44, 54));
            g.setColorAt(1, QColor(22, 24, 30));
            p.fillRect(QRect(x, y, 8, 8), g);
        }
    }
    // Ends the painting before the image is written to the file.
    p.end();
    const QString path = folder + QStringLiteral("/carbon.png");
    tex.save(path);
    return path;
}

// Returns a look by value, so each button edits a copy of its own. The colours for mouse over and
// pressed differ from the normal ones, which lets the states be told apart on the sheet.
ButtonLook BaseLook(int shape, int surface, qint64 backColor)
{
    ButtonLook look;
    look.shape = shape;
    look.roundness = 12;
    look.surface = surface;
    look.backColor = backColor;
    look.font.faceName = QStringLiteral("Arial");
    look.font.height = 11;
    look.font.weight = 700;
    look.foreColor = WinRgb(255, 255, 255);
    look.foreColorMouseOver = WinRgb(255, 230, 120);
    look.foreColorPressed = WinRgb(140, 210, 255);
    look.backColorMouseOver = WinRgb(128, 128, 128);
    look.backColorPressed = WinRgb(0, 0, 255);
    look.highlightColor = WinRgb(128, 128, 128);
    look.useAntialiasing = true;
    return look;
}

// Changes only the text's settings, so it can be combined with ApplyBorderWidth on the same look.
void WithShadow(ButtonLook& look, int depth)
{
    look.textSetting.effect = AbmTextSetting::kEffectShadow;
    look.textSetting.shadowDepth = depth;
    look.textSetting.use = true;
    look.textSetting.shadowColor = 0;
}

struct Column {
    QString title;
    ButtonState state;
    std::function<void(ButtonLook&)> edit;
};

QImage Sheet(int shape, const QString& texture)
{
    // The first four columns leave the look as it is and differ only in state. The others change
    // the look, and the texture path is captured by value so that the functions hold their own
    // copy.
    const QList<Column> columns = {
        {"normal", ButtonState::Normal, [](ButtonLook&) {}},
        {"mouse over", ButtonState::MouseOver, [](ButtonLook&) {}},
        {"pressed", ButtonState::Pressed, [](ButtonLook&) {}},
        {"disabled", ButtonState::Disabled, [](ButtonLook&) {}},
        {"shadow low", ButtonState::Normal, [](ButtonLook& l) { WithShadow(l, 1); }},
        {"border thin", ButtonState::Normal, [](ButtonLook& l) { ApplyBorderWidth(l, 1); WithShadow(l, 2); }},
        {"border thick", ButtonState::Normal, [](ButtonLook& l) { ApplyBorderWidth(l, 3); WithShadow(l, 2); }},
        {"texture", ButtonState::Normal, [texture](ButtonLook& l) { l.texture = texture; WithShadow(l, 2); }},
        {"texture+border", ButtonState::MouseOver,
         [texture](ButtonLook& l) { l.texture = texture; ApplyBorderWidth(l, 2); WithShadow(l, 2); }},
    };
    const QList<qint64> palette = {WinRgb(36, 99, 214), WinRgb(200, 40, 60), WinRgb(30, 150, 110),
                                   WinRgb(120, 60, 200), WinRgb(60, 64, 72), WinRgb(230, 140, 20)};
    const int rows = kSurfaceCount;
    // Each column takes a cell and a gap, 186 pixels, so nine columns with the label strip and the
    // last gap make 86 + 1674 + 10 = 1770 pixels. The 30 pixels at the top are for the column
    // titles.
    QImage sheet(kLabel + columns.size() * (kCell.width() + kGap) + kGap, 30 + rows * (kCell.height() + kGap) + kGap,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kBackdrop);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(170, 176, 190));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    for (int c = 0; c < columns.size(); ++c)
        p.drawText(QRect(kLabel + kGap + c * (kCell.width() + kGap), 6, kCell.width(), 20), Qt::AlignCenter,
                   columns[c].title);
    for (int s = 0; s < rows; ++s) {
        // The same sum as in the sheet's height: row 0 starts at 40 and row 1 at 106.
        const int y = 30 + kGap + s * (kCell.height() + kGap);
        p.setPen(QColor(170, 176, 190));
        p.drawText(QRect(4, y, kLabel - 4, kCell.height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("surface %1").arg(s));
        for (int c = 0; c < columns.size(); ++c) {
            // Dividing by 4 gives the four state columns of a row one colour, so that only the
            // state differs between them. In row 0 columns 0 to 3 take colour 0, columns 4 to 7
            // colour 1 and column 8 colour 2; the remainder starts the palette again for later
            // rows.
            ButtonLook look = BaseLook(shape, s, palette[(s + c / 4) % palette.size()]);
            columns[c].edit(look);
            // A round button gets the short caption, as the player's back button has.
            const QString caption = shape == kShapeRound ? QStringLiteral("BACK") : QStringLiteral("Browse By Artist");
            p.drawImage(kLabel + kGap + c * (kCell.width() + kGap), y,
                        RenderButtonImage(look, kCell, columns[c].state, caption));
        }
    }
    return sheet;
}

} // namespace

TEST(ButtonGallery, EveryShapeSurfaceAndBorder)
{
    // The folder has to outlive the Sheet calls, because the looks carry only the path of the
    // texture in it.
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString texture = MakeTexture(temp.path());
    const QString out = testsupport::OutputFolder(QStringLiteral("gallery"));
    QDir().mkpath(out);
    for (int shape : {kShapeRectangle, kShapeRoundRectangle, kShapeRound}) {
        const QImage sheet = Sheet(shape, texture);
        // The shape's number is part of the name, so the three sheets do not overwrite each other.
        const QString file = out + QStringLiteral("/buttons-shape%1.png").arg(shape);
        ASSERT_TRUE(sheet.save(file)) << file.toStdString();
    }
}

TEST(ButtonGallery, JukeboxScreenSample)
{
    // A strip as the player's screens use them: navigation group, text
    // buttons with the skins' default look, a round back button.
    QImage canvas(900, 260, QImage::Format_ARGB32_Premultiplied);
    QLinearGradient bg(0, 0, 0, canvas.height());
    bg.setColorAt(0, QColor(24, 28, 40));
    bg.setColorAt(1, QColor(8, 9, 14));
    QPainter p(&canvas);
    p.fillRect(canvas.rect(), bg);
    const QStringList nav = {"Browse By Artist Name", "Browse By CD Cover", "Genres/ Decades"};
    for (int i = 0; i < nav.size(); ++i) {
        ButtonLook look = BaseLook(kShapeRoundRectangle, kSurfaceGlass, WinRgb(28, 80, 180));
        ApplyBorderWidth(look, 1);
        WithShadow(look, 2);
        look.foreColorPressed = WinRgb(255, 210, 80);
        // Steps of 290 with buttons 270 wide leave gaps of 20; the third ends at 870, inside the
        // canvas of 900. The first is drawn pressed, like the page the patron is on.
        p.drawImage(20 + i * 290, 20, RenderButtonImage(look, QSize(270, 64), i == 0 ? ButtonState::Pressed : ButtonState::Normal, nav[i]));
    }
    const int surfaces[] = {kSurfaceGlass, kSurfaceChrome, kSurfaceBrushed, kSurfaceGel, kSurfaceNeon, kSurfacePillow};
    const qint64 colours[] = {WinRgb(20, 20, 24), WinRgb(90, 96, 110), WinRgb(150, 150, 160), WinRgb(210, 30, 90),
                              WinRgb(0, 200, 255), WinRgb(250, 170, 30)};
    const QStringList captions = {"Now Playing", "Top 20", "Lyrics", "Play Now", "Queue", "Search"};
    for (int i = 0; i < 6; ++i) {
        // The remainders by 2 and by 3 run through all six pairs of shape and border width: button
        // 0 is rounded without a border, button 3 a rectangle without one, button 5 a rectangle
        // with width 2.
        ButtonLook look = BaseLook(i % 2 ? kShapeRectangle : kShapeRoundRectangle, surfaces[i], colours[i]);
        ApplyBorderWidth(look, i % 3);
        WithShadow(look, 1 + i % 2);
        p.drawImage(20 + i * 145, 110, RenderButtonImage(look, QSize(130, 48), ButtonState::Normal, captions[i]));
    }
    ButtonLook back = BaseLook(kShapeRound, kSurfaceGlass, WinRgb(200, 30, 40));
    ApplyBorderWidth(back, 3);
    WithShadow(back, 2);
    // The three states are kept as images because they are first compared and then drawn on the
    // canvas.
    const QImage backNormal = RenderButtonImage(back, QSize(64, 64), ButtonState::Normal, "BACK");
    const QImage backOver = RenderButtonImage(back, QSize(64, 64), ButtonState::MouseOver, "BACK");
    const QImage backPressed = RenderButtonImage(back, QSize(64, 64), ButtonState::Pressed, "BACK");
    // Each state draws differently, or the patron sees no response.
    EXPECT_NE(backNormal, backOver);
    EXPECT_NE(backNormal, backPressed);
    // Look, size and state are equal on both sides, so only the caption can make the difference.
    EXPECT_NE(RenderButtonImage(back, QSize(64, 64), ButtonState::Normal, "BACK"),
              RenderButtonImage(back, QSize(64, 64), ButtonState::Normal, QString())); // the caption shows
    p.drawImage(20, 180, backNormal);
    p.drawImage(100, 180, backOver);
    // Two small squares without a caption, normal and pressed, serve as a check box in its two
    // states.
    ButtonLook check = BaseLook(kShapeRectangle, kSurfaceSoft, WinRgb(255, 255, 255));
    ApplyBorderWidth(check, 1);
    check.backColorContainer = WinRgb(192, 192, 192);
    p.drawImage(190, 190, RenderButtonImage(check, QSize(40, 40), ButtonState::Normal, QString()));
    p.drawImage(240, 190, RenderButtonImage(check, QSize(40, 40), ButtonState::Pressed, QString()));

    // Sliders: volume, a vertical page slider with ticks.
    Slider volume(Qt::Horizontal);
    // The slider is never shown, so no layout gives it a size; it must be set before grab, which
    // takes the picture at that size.
    volume.resize(300, 34);
    volume.setRange(0, 100);
    volume.setValue(65);
    volume.setBackColor(WinRgb(16, 18, 24));
    Slider page(Qt::Vertical);
    page.resize(40, 80);
    page.setRange(1, 12);
    page.setValue(4);
    // Going from 1 to 12 takes 11 steps, the number given here.
    page.setTickCount(11);
    page.setTickColor(WinRgb(255, 255, 0));
    page.setBackColor(WinRgb(40, 40, 48));
    // grab draws a widget without it being on the screen, so the test opens no window.
    p.drawImage(320, 195, volume.grab().toImage());
    p.drawImage(650, 170, page.grab().toImage());
    // The painter has to let go of the canvas before it is saved.
    p.end();
    const QString out = testsupport::OutputFolder(QStringLiteral("gallery"));
    QDir().mkpath(out);
    ASSERT_TRUE(canvas.save(out + QStringLiteral("/jukebox-sample.png")));
}
