// "Apply This Button's Settings To All Similar Buttons" on the keyboard's
// largest group: the look of Cancel copied onto the 37 keys, Clear,
// Backspace, Enter and Space (41 buttons, 13 Skins rows each, written in
// one transaction). Median of several runs on the classic skin.
#include "bench/ClassicSkinBench.h"
#include "common/Database.h"
#include "player/looks/ButtonLookMenu.h"
#include "platform/SkinnedButton.h"
#include "player/search/frmSearch.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinTable.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

int main(int argc, char** argv)
{
    benchskin::ClassicSkinRun run(argc, argv);
    if (!run.Ready())
        return 1;
    QTextStream& out = run.out;

    frmSearch form;
    const looks::ButtonMenuTable& table = SearchLooks();
    const looks::LookGroup& keys = table.groups.front();
    const qsizetype targets = looks::GroupButtons(&form, keys).size();

    constexpr int kRuns = 9;
    std::vector<double> runs;
    for (int r = 0; r < kRuns; ++r) {
        QElapsedTimer timer;
        timer.start();
        looks::ApplyToGroup(&form, table, form.cmdCancel, keys);
        runs.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(runs.begin(), runs.end());
    out << "look_group_copy: " << targets << " buttons, " << targets * 13 << " Skins rows a copy\n";
    out << "  median of " << kRuns << ": " << QString::number(runs[kRuns / 2], 'f', 1) << " ms (min "
        << QString::number(runs.front(), 'f', 1) << ", max " << QString::number(runs.back(), 'f', 1) << ")\n";
    return 0;
}
