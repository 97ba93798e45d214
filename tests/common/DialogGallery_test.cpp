// Renders the shared windows for review by eye: the error dialog of both
// programs as report, plain message and question, the help window and the
// balloon tip.
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/ProgramContext.h"
#include "common/cToolTip.h"
#include "common/frmErrorMessage.h"
#include "common/frmHelp.h"
#include "platform/SkinnedButton.h"
#include "platform/Twips.h"
#include "tests/support/ReadableText.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A picture that is not one flat colour.
bool HasContent(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

void Save(QWidget& widget, const QString& name)
{
    const QImage image = widget.grab().toImage();
    ASSERT_TRUE(HasContent(image)) << name.toStdString();
    const QString path = QDir(testsupport::OutputFolder("gallery")).filePath(name + ".png");
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

ErrorMessageArgs Report()
{
    ErrorMessageArgs args;
    args.message = UnexpectedFatalErrorMessage();
    args.module = "modQueue";
    args.procedure = "AddSongToQueue";
    args.number = 5;
    args.description = "Invalid procedure call or argument";
    return args;
}

ErrorMessageArgs Notice()
{
    ErrorMessageArgs args;
    args.message = "This song is already in the queue.";
    args.title = "For Your Information...";
    args.icon = 2;
    return args;
}

} // namespace

TEST(DialogGallery, ErrorDialogInBothPrograms)
{
    testsupport::ScopedOptions options;
    for (VelmoraProgram program : {VelmoraProgram::Player, VelmoraProgram::Configurator}) {
        SetCurrentProgram(program);
        options.Set(gblnUseSkins, program == VelmoraProgram::Configurator);
        const QString prefix = program == VelmoraProgram::Player ? "player" : "configurator";
        {
            frmErrorMessage dialog;
            dialog.FillMessage(Report());
            Save(dialog, prefix + "-error-report");
        }
        {
            frmErrorMessage dialog;
            dialog.FillMessage(Notice());
            Save(dialog, prefix + "-message");
            // The message fits its label: no line is cut off.
            const QLabel* label = dialog.lblMessage;
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->sizeHint().height();
            EXPECT_LE(needed, label->height()) << prefix.toStdString();
        }
        {
            frmErrorMessage dialog;
            dialog.FillQuestion("Clicking this button will erase all of your playback statistics and empty your "
                                "Top 20 list. \nThis cannot be undone.\n\nAre you sure you would like to clear "
                                "your Top 20 list?",
                                "Clear Top 20");
            Save(dialog, prefix + "-question");
            // The box closes up under the whole message: Yes and No stand
            // just below it, with no empty error-text area between.
            const QLabel* label = dialog.lblMessage;
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << prefix.toStdString();
            EXPECT_LE(dialog.cmdYes->y() - label->geometry().bottom(), 30) << prefix.toStdString();
            EXPECT_LE(dialog.height() - dialog.cmdYes->geometry().bottom(), 30) << prefix.toStdString();
            // The same dialog then showing a report has its design size again.
            dialog.ResetToDesign();
            EXPECT_EQ(dialog.cmdYes->y(), TwipsToPixels(5820));
        }
    }
    SetCurrentProgram(VelmoraProgram::Player);
}

// A skin whose background is a small tile, as the cover browser repeats
// it, dark or light: every text of the message, the question and the
// report reads against what the dialog draws behind it, in both programs
// (on a light tile the white, yellow and cyan texts once could not be read).
TEST(DialogGallery, MessagesReadOverASmallTiledSkinBackground)
{
    testsupport::ScopedOptions options;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct {
        const char* name;
        QColor ground, stripe;
    } tiles[] = {
        {"tiled-skin", QColor(20, 27, 45), QColor(52, 64, 98)},
        {"light-tile", QColor(0xF4, 0xF1, 0xEA), QColor(255, 255, 255)},
    };
    SetProgramFolder(folder.path());
    for (const auto& t : tiles) {
        const QString skin = QString::fromLatin1(t.name);
        ASSERT_TRUE(QDir(folder.path()).mkpath("Skins/" + skin));
        QImage tile(100, 80, QImage::Format_RGB32);
        tile.fill(t.ground);
        {
            QPainter p(&tile);
            p.setPen(QPen(t.stripe, 6));
            p.drawLine(0, 80, 100, 0);
        }
        ASSERT_TRUE(tile.save(QDir(folder.path()).filePath("Skins/" + skin + "/Background.bmp")));
        options.Set(gstrActiveSkin, skin);
        for (VelmoraProgram program : {VelmoraProgram::Player, VelmoraProgram::Configurator}) {
            SetCurrentProgram(program);
            const QString prefix = program == VelmoraProgram::Player ? "player" : "configurator";
            for (const char* kind : {"message", "question", "error-report"}) {
                const QString name = prefix + "-" + kind + "-" + skin;
                frmErrorMessage dialog;
                if (QLatin1String(kind) == QLatin1String("message"))
                    dialog.FillMessage(Notice());
                else if (QLatin1String(kind) == QLatin1String("question"))
                    dialog.FillQuestion("Save the marks you set before closing?", "Velmora Synchronized Lyrics");
                else
                    dialog.FillMessage(Report());
                Save(dialog, name);
                const QStringList faint = testsupport::FaintTexts(dialog);
                EXPECT_TRUE(faint.isEmpty()) << name.toStdString() << ": " << faint.join("; ").toStdString();
            }
        }
    }
    SetCurrentProgram(VelmoraProgram::Player);
    SetProgramFolder({});
}

TEST(DialogGallery, HelpWindowAndBalloonTip)
{
    // The shipped help pages, as the program folder holds them.
    SetProgramFolder(testsupport::SourceFolder(QStringLiteral("assets/static")));
    for (bool main : {true, false}) {
        gblnMainHelpPage = main;
        frmHelp help;
        Save(help, main ? "help-window-configurator" : "help-window-player");
    }
    gblnMainHelpPage = false;
    SetProgramFolder({});

    QWidget control;
    control.resize(200, 40);
    for (int style : {1, 0}) {
        cToolTip tip;
        tip.setStyle(style);
        tip.setIcon(1);
        tip.setTitle("Early Train");
        tip.setTipText("Blue Lake - Night Songs (2004)\nTrack 4, 3:41");
        tip.setBackColor(0xE1FFFF);
        tip.Create(&control);
        ASSERT_NE(tip.tipWindow(), nullptr);
        Save(*tip.tipWindow(), style == 1 ? "balloon-tip" : "rectangle-tip");
    }
}
