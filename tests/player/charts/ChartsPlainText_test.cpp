// Album names, titles and artists are outside text: the charts screens show
// them as they stand, in labels and tooltips alike, never as markup (an
// album "<b>...</b><img src=...>" once showed bold text and a local picture
// in the Top 20 tooltips).
#include "player/charts/frmHistory.h"
#include "player/charts/frmTop20.h"

#include "ChartsTestSupport.h"
#include "platform/SkinnedButton.h"
#include "player/base/PlayerClock.h"
#include "player/charts/History.h"
#include "tests/support/MarkupLeaks.h"

#include <functional>
#include <memory>

using namespace chartstest;

namespace {

const QString kAlbum = QStringLiteral("<b>Bold</b> <img src=\"/etc/velmora.png\"> <font color=red>Red</font>");
const QString kArtist = QStringLiteral("<i>Artist</i>");
const QString kTitle = QStringLiteral("<b>Title</b> & <u>more</u>");

class ChartsPlainTextTest : public ChartsTest {};

TEST_F(ChartsPlainTextTest, OutsideTextIsNeverReadAsMarkup)
{
    auto song = testsupport::Song(kArtist, kTitle, kAlbum);
    song.FileName = QStringLiteral("/music/<b>file</b>.mp3");
    song.TimesPlayed = 5;
    ASSERT_TRUE(library.Add(song));
    {
        ScopedPlayerClock clock([] { return QDateTime(QDate(2024, 3, 1), QTime(20, 0)); });
        AddToHistory(song.Artist, song.Title, song.Album, song.FileName, 200, 1, QStringLiteral("1999"));
    }
    const struct {
        const char* screen;
        std::function<std::unique_ptr<QWidget>()> make;
    } screens[] = {
        {"frmTop20", [] { return std::make_unique<frmTop20>(); }},
        {"frmHistory", [] { return std::make_unique<frmHistory>(); }},
    };
    for (const auto& s : screens) {
        const auto form = s.make();
        EXPECT_EQ(testsupport::MarkupLeaks(form.get(), QStringLiteral("<b>")), QStringList()) << s.screen;
        EXPECT_EQ(testsupport::MarkupLeaks(form.get(), QStringLiteral("<i>")), QStringList()) << s.screen;
    }
    frmTop20 top20;
    EXPECT_TRUE(testsupport::ShownToolTip(top20.cmdTop20[0]->toolTip()).contains(QStringLiteral("<img src=")))
        << top20.cmdTop20[0]->toolTip().toStdString();
}

} // namespace
