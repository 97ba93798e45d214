/*
 * Derives a skin's colours from one chosen colour and its background pictures, and stores them as
 * rows of the Skins table. SkinBackdrop samples the pictures, NewSkinPalette turns the samples and
 * the chosen colour into a palette, NewSkinRows turns that into named texts, and WriteNewSkinRows
 * stores them. The caller passes the result of one step to the next; NewSkinRows builds the
 * palette itself. Text colours go through Readable, which shifts their lightness until they
 * contrast enough with every sampled colour.
 */
#include "player/options/NewSkinLook.h"

#include "common/Database.h"
#include "platform/Contrast.h"
#include "platform/WinColor.h"
#include "skins/ClassicSkinArt.h"

#include <QDir>
#include <QImage>

#include <algorithm>

namespace {

QColor WithLightness(const QColor& colour, double lightness)
{
    const QColor hsl = colour.toHsl();
    // Qt reports a hue of -1 for greys, which fromHslF would reject as out of range; 0 does as
    // well there, since a grey has no saturation.
    return QColor::fromHslF(std::max(0.0f, hsl.hslHueF()), hsl.hslSaturationF(),
                            float(std::clamp(lightness, 0.0, 1.0)))
        .toRgb();
}

// A little above the minimum, so that the colour still reads once it is
// stored as a whole-number Windows colour.
constexpr double kTargetContrast = kMinimumContrast + 0.1;

// True for an empty list. NewSkinPalette adds its deep colour to the list first, so there is
// always something to test against.
bool ReadsOn(const QColor& text, const std::vector<QColor>& backgrounds)
{
    return std::all_of(backgrounds.begin(), backgrounds.end(),
                       [&](const QColor& back) { return ContrastRatio(text, back) >= kTargetContrast; });
}

// The colour with its lightness stepped away from the backgrounds (up on a
// dark skin, down on a light one) until it reads on every one of them.
QColor Readable(const QColor& colour, const std::vector<QColor>& backgrounds, bool lighter)
{
    double lightness = colour.toHsl().lightnessF();
    // Fifty steps of 0.02 cover the whole lightness range from any start, and WithLightness holds
    // the excess at 0 or 1. The first pass tries the colour unshifted, so one that already reads
    // keeps its lightness.
    for (int step = 0; step <= 50; ++step) {
        const QColor candidate = WithLightness(colour, lightness);
        if (ReadsOn(candidate, backgrounds))
            return candidate;
        lightness += lighter ? 0.02 : -0.02;
    }
    // The steps have reached the end of the range by now, so white or black is as far as this
    // direction goes.
    return lighter ? QColor(Qt::white) : QColor(Qt::black);
}

// The share belongs to the first colour: 1 gives a, 0 gives b, and 0.75 is three quarters a.
QColor Mix(const QColor& a, const QColor& b, double share)
{
    return QColor::fromRgbF(float(a.redF() * share + b.redF() * (1 - share)),
                            float(a.greenF() * share + b.greenF() * (1 - share)),
                            float(a.blueF() * share + b.blueF() * (1 - share)));
}

} // namespace

std::vector<QColor> SkinBackdrop(const QString& skinFolder)
{
    std::vector<QColor> colours;
    const QDir folder(skinFolder);
    for (const char* name : {"Background2", "Background"}) {
        for (const char* extension : {".jpg", ".bmp", ".gif"}) {
            // A file that is missing or cannot be decoded gives a null image, and the next
            // extension is tried. The first one that loads ends the search for that name.
            const QImage picture(folder.filePath(QLatin1String(name) + QLatin1String(extension)));
            if (picture.isNull())
                continue;
            // Smooth scaling blends the pixels of each area into one colour. A picture of any size
            // adds 64 colours, so two pictures count equally in the average taken later.
            const QImage grid = picture.scaled(8, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            for (int y = 0; y < grid.height(); ++y)
                for (int x = 0; x < grid.width(); ++x)
                    colours.emplace_back(grid.pixel(x, y));
            break;
        }
    }
    return colours;
}

classicskin::Palette NewSkinPalette(const QColor& chosen, const std::vector<QColor>& backdrop)
{
    double light = 0;
    for (const QColor& colour : backdrop)
        light += RelativeLuminance(colour);
    // The mean luminance decides between light and dark: 128 samples adding up to 12.8 give 0.1, a
    // dark skin. Testing for an empty backdrop first avoids dividing by zero.
    const bool dark = backdrop.empty() || light / double(backdrop.size()) < 0.18;
    const double chosenLightness = chosen.toHsl().lightnessF();
    classicskin::Palette p;
    // The deep colour is the chosen hue near black or near white. On a dark skin a lightness of
    // 0.5 becomes 0.10, while 0.04 stays as it is. It must be set first, because the mixes and the
    // list of backgrounds below use it.
    p.deep = WithLightness(chosen, dark ? std::min(0.10, chosenLightness) : std::max(0.92, chosenLightness));
    p.mid = chosen;
    p.high = Mix(chosen, p.deep, 0.5);
    p.edge = Mix(chosen, p.deep, 0.75);
    std::vector<QColor> behind = backdrop;
    behind.push_back(p.deep);
    p.text = Readable(dark ? QColor(0xF4, 0xF1, 0xEA) : QColor(0x16, 0x16, 0x16), behind, dark);
    p.gold = Readable(chosen, behind, dark);
    // Moves the gold 0.15 further from the backgrounds, then checks it again. The gold must be
    // final before this and goldDeep are derived from it.
    p.goldLight = Readable(WithLightness(p.gold, p.gold.toHsl().lightnessF() + (dark ? 0.15 : -0.15)), behind, dark);
    p.goldDeep = WithLightness(p.gold, p.gold.toHsl().lightnessF() * 0.7);
    // Half a turn round the colour circle, wrapped to stay below 1: a hue of 0.7 becomes 1.2 and
    // then 0.2.
    const QColor opposite = QColor::fromHslF(std::fmod(std::max(0.0f, chosen.toHsl().hslHueF()) + 0.5f, 1.0f), 0.7f,
                                             dark ? 0.6f : 0.35f);
    p.cyan = Readable(opposite, behind, dark);
    p.muted = Readable(Mix(p.text, p.deep, 0.6), behind, dark);
    return p;
}

std::vector<std::pair<QString, QString>> NewSkinRows(const QString& defaultFont, const QColor& chosen,
                                                     const std::vector<QColor>& backdrop)
{
    const classicskin::Palette palette = NewSkinPalette(chosen, backdrop);
    std::vector<std::pair<QString, QString>> rows = {{QStringLiteral("DefaultFont"), defaultFont}};
    // The palette's own DefaultFont row is skipped because the caller's font already heads the
    // list; keeping both would let the later one win when the rows are written.
    for (auto& [name, value] : SkinRowsOfPalette(palette)) {
        if (name == QLatin1String("DefaultFont"))
            continue;
        // The queue's rows stand on the chosen colour itself.
        if (name == QLatin1String("QueueTextColor"))
            value = QString::number(ToWinColor(LegibleTextColor(palette.text, chosen, palette.text)));
        rows.emplace_back(name, value);
    }
    return rows;
}

// Existing settings of the skin are overwritten and those not in the rows stay as they are. The
// conflict clause relies on SkinName and SettingName being unique together in the table.
bool WriteNewSkinRows(const QString& skin, const std::vector<std::pair<QString, QString>>& rows)
{
    DbTransaction transaction(kSkinsDB);
    for (const auto& [name, value] : rows) {
        // Returning here leaves the transaction without a Commit, so the rows already inserted are
        // not kept.
        if (!ExecuteSQLCommand(QStringLiteral("INSERT INTO Skins (SkinName, SettingName, SettingValue) VALUES (?, ?, ?) "
                                              "ON CONFLICT(SkinName, SettingName) DO UPDATE SET "
                                              "SettingValue = excluded.SettingValue"),
                               kSkinsDB, {skin, name, value}))
            return false;
    }
    return transaction.Commit();
}
