// Skinning the player's 267 buttons from the Skins table: the cold pass
// (rows read into memory, buttons made 3-D buttons) as at start-up, and the
// warm pass of a re-skin. For reference, the cost of one LIKE query per
// button, as the skin code would pay without the in-memory rows.
#include "bench/ClassicSkinBench.h"
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "platform/SkinnedButton.h"
#include "skins/SkinButton.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinTable.h"

#include <QElapsedTimer>
#include <QTextStream>
#include <QWidget>

#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    benchskin::ClassicSkinRun run(argc, argv);
    if (!run.Ready())
        return 1;
    QTextStream& out = run.out;

    constexpr int kButtons = 267;
    // A fully edited skin: eight stored properties for every button.
    {
        DbTransaction t(kSkinsDB);
        for (int i = 1; i <= kButtons; ++i) {
            const QString key = QStringLiteral("cmdButton%1").arg(i);
            for (const char* prop : {"TextColor", "TextColorMouseOver", "TextColorPressed", "Font", "FontSize",
                                     "BorderWidth", "Shape", "Style"}) {
                const QString value = QLatin1String(prop) == QLatin1String("Font") ? QStringLiteral("Arial")
                                                                                     : QString::number(i % 3 + 1);
                WriteSkinSetting(gstrActiveSkin, key + QLatin1String(prop), value);
            }
        }
        t.Commit();
    }

    QWidget form;
    std::vector<std::unique_ptr<SkinnedButton>> buttons;
    for (int i = 0; i < kButtons; ++i) {
        auto b = std::make_unique<SkinnedButton>(QStringLiteral("Button %1").arg(i + 1), &form);
        b->setObjectName(QStringLiteral("cmdButton"));
        b->resize(180, 44);
        buttons.push_back(std::move(b));
    }
    auto pass = [&](bool subclass) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kButtons; ++i)
            SkinButton(&form, buttons[size_t(i)].get(), subclass, i + 1, 0, 1, 12);
        return timer.nsecsElapsed() / 1e6;
    };

    InvalidateSkinTable();
    const double cold = pass(true);
    double warm = 0;
    constexpr int kWarmRuns = 5;
    for (int r = 0; r < kWarmRuns; ++r)
        warm += pass(false);
    warm /= kWarmRuns;

    QElapsedTimer timer;
    timer.start();
    for (int i = 1; i <= kButtons; ++i)
        GetRecordset(QStringLiteral("SELECT * FROM Skins WHERE SkinName = ? AND SettingName LIKE ?"), kSkinsDB,
                     {gstrActiveSkin, QStringLiteral("%cmdButton%1%").arg(i)});
    const double perButtonQueries = timer.nsecsElapsed() / 1e6;

    out << "skin_buttons: " << kButtons << " buttons, " << ActiveSkinRows().size() << " skin rows\n";
    out << "  cold pass (rows read, buttons subclassed): " << QString::number(cold, 'f', 1) << " ms\n";
    out << "  warm pass (re-skin), mean of " << kWarmRuns << ": " << QString::number(warm, 'f', 1) << " ms\n";
    out << "  reference: one LIKE query per button:     " << QString::number(perButtonQueries, 'f', 1) << " ms\n";
    return 0;
}
