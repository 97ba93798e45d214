// Page turns of the twelve-cover browser over a 5,000-album library with a
// cover file per album: the median of 50 arrow presses (press to the twelve
// covers drawn), against reading and scaling twelve covers cold.
#include "common/Database.h"
#include "common/Globals.h"
#include "common/PlayerSettings.h"
#include "common/ProgramContext.h"
#include "player/browse/frmAlbums.h"
#include "skins/CoverCache.h"
#include "skins/CoverRendering.h"
#include "skins/SkinGlobals.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace testsupport;

namespace {

constexpr int kAlbums = 5000;
constexpr int kTurns = 50;

QByteArray CoverJpeg()
{
    QImage image(600, 600, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 600, 600);
    g.setColorAt(0, Qt::darkBlue);
    g.setColorAt(1, Qt::darkYellow);
    p.fillRect(image.rect(), g);
    for (int i = 0; i < 40; ++i)
        p.drawEllipse(QPoint(300, 300), i * 7, i * 7);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TempProgramFolder folder;
    FixtureLibrary library(folder);
    if (!folder.IsValid() || !library.IsValid())
        return 1;
    gstrCurrentMusicLibrary = library.Table();

    const QByteArray jpeg = CoverJpeg();
    std::vector<FixtureSong> songs;
    songs.reserve(kAlbums);
    for (int i = 0; i < kAlbums; ++i) {
        const QString artist = QStringLiteral("Artist %1").arg(i, 5, 10, QLatin1Char('0'));
        const QString album = QStringLiteral("Album %1").arg(i);
        const QString dir = folder.FilePath(QStringLiteral("Music/%1").arg(artist));
        QDir().mkpath(dir);
        QFile cover(dir + QLatin1Char('/') + album + QStringLiteral(".jpg"));
        if (!cover.open(QIODevice::WriteOnly) || cover.write(jpeg) != jpeg.size())
            return 1;
        FixtureSong song = Song(artist, QStringLiteral("Song"), album);
        song.FileName = dir + QStringLiteral("/01.mp3");
        songs.push_back(song);
    }
    if (!library.Add(songs))
        return 1;

    gblnAlbumCovers12 = true;
    gblnDisplayNew = true;
    gintDisplayNewDays = 14;
    gintCoverSortMode = 1;
    gblnSongsLoaded = false;
    auto* albums = new frmAlbums();
    albums->resize(888, 596);
    albums->show();
    albums->Prefetch().WaitForIdle();

    std::vector<double> turns;
    for (int n = 0; n < kTurns; ++n) {
        QElapsedTimer clock;
        clock.start();
        albums->cmdPageDown_Click();
        albums->repaint();
        turns.push_back(clock.nsecsElapsed() / 1e6);
        // A patron looks at a page for a while: the prefetch finishes.
        albums->Prefetch().WaitForIdle();
    }

    // Twelve covers of a page no turn has touched, read and scaled cold.
    QElapsedTimer cold;
    cold.start();
    for (int i = 0; i < 12; ++i) {
        const FixtureSong& song = songs.at(size_t(4000 + i));
        FindCover(song.FileName, song.Album, QSize(kCoverCacheSide, kCoverCacheSide));
    }
    const double decodes = cold.nsecsElapsed() / 1e6;

    const double turn = Median(turns);
    std::printf("page turn %.1f ms, twelve cover decodes %.1f ms, ratio %.2f\n", turn, decodes,
                decodes > 0 ? turn / decodes : 0.0);
    delete albums;
    CloseAllConnections();
    return 0;
}
