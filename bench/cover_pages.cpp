// Page turns of the twelve-cover browser over a 5,000-album library with a
// cover file per album: the median of ten arrow presses (press to the
// twelve covers drawn), against reading and scaling twelve covers cold,
// taken in turn pair after pair; the last line gives the median ratio.
#include "bench/RatioRuns.h"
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
constexpr int kTurnsPerPair = 10;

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

// Median milliseconds of ten page turns, each given the time a patron
// looks at a page (the prefetch finishes).
double TimeTurns(frmAlbums& albums)
{
    std::vector<double> turns;
    for (int n = 0; n < kTurnsPerPair; ++n) {
        QElapsedTimer clock;
        clock.start();
        albums.cmdPageDown_Click();
        albums.repaint();
        turns.push_back(clock.nsecsElapsed() / 1e6);
        albums.Prefetch().WaitForIdle();
    }
    return benchratio::Median(turns);
}

// Milliseconds of reading and scaling twelve covers no turn has touched.
double TimeColdDecodes(const std::vector<FixtureSong>& songs, size_t first)
{
    QElapsedTimer cold;
    cold.start();
    for (size_t i = first; i < first + 12; ++i)
        FindCover(songs.at(i).FileName, songs.at(i).Album, QSize(kCoverCacheSide, kCoverCacheSide));
    return cold.nsecsElapsed() / 1e6;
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

    // Cold covers come from the library's far end, which no turn reaches.
    std::vector<benchratio::Pair> pairs;
    const int count = benchratio::PairsFromArgs(argc, argv);
    for (int pair = 0; pair < count; ++pair) {
        const size_t first = size_t(kAlbums - 12 * (pair + 1));
        benchratio::Pair p;
        if (pair % 2 == 0) {
            p.a = TimeTurns(*albums);
            p.b = TimeColdDecodes(songs, first);
        } else {
            p.b = TimeColdDecodes(songs, first);
            p.a = TimeTurns(*albums);
        }
        std::printf("pair %d: page turn %.1f ms, twelve cover decodes %.1f ms\n", pair + 1, p.a, p.b);
        pairs.push_back(p);
    }
    const benchratio::Summary s = benchratio::Summarize(pairs);
    benchratio::PrintSpread(s);
    std::printf("page turn %.1f ms, twelve cover decodes %.1f ms, ratio %.2f\n", s.a, s.b, s.ratio);
    delete albums;
    CloseAllConnections();
    return 0;
}
