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
