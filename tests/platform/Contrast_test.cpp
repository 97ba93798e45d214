#include "platform/Contrast.h"

#include <gtest/gtest.h>

TEST(Contrast, RatiosFollowWcag)
{
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01); // the usual 4.5:1 grey
}

TEST(Contrast, TextKeepsItsColourOnlyWhenItReads)
{
    const QColor navy(20, 27, 45), cream(0xF4, 0xF1, 0xEA), gold(0xE9, 0xB9, 0x49);
    struct Case {
        QColor wanted, background, skinText, expected;
    };
    const Case cases[] = {
        {Qt::black, Qt::white, cream, Qt::black},               // reads: kept
        {Qt::black, navy, cream, cream},                          // the search entry on Classic
        {Qt::black, navy, QColor(), Qt::white},                   // no skin colour: the stronger of black and white
        {Qt::white, QColor(0xF0, 0xE0, 0x80), cream, Qt::black}, // the skin's colour is as pale: black
        {Qt::white, gold, navy, navy},
    };
    for (const Case& c : cases) {
        const QColor got = LegibleTextColor(c.wanted, c.background, c.skinText);
        EXPECT_EQ(got, c.expected) << c.background.name().toStdString();
        EXPECT_GE(ContrastRatio(got, c.background), kMinimumContrast) << c.background.name().toStdString();
    }
}

// The message boxes' white, yellow and cyan texts keep their colours over a
// skin's picture, light or dark: a plate under each is as dark as the
// picture needs, and not there where the text reads already.
TEST(Contrast, APlateUnderATextIsTheLeastThatLetsItRead)
{
    const QColor texts[] = {Qt::white, QColor(255, 255, 0), QColor(0, 255, 255), Qt::black, QColor(0, 0, 128)};
    const QColor backgrounds[] = {Qt::white, QColor(0xF4, 0xF1, 0xEA), QColor(0x90, 0xA0, 0xB0), QColor(20, 27, 45),
                                  Qt::black};
    for (const QColor& text : texts)
        for (const QColor& background : backgrounds) {
            const std::string what = text.name().toStdString() + " on " + background.name().toStdString();
            const QColor plate = PlateUnderText(text, background);
            EXPECT_EQ(plate.rgb() & 0xFFFFFF, IsLightText(text) ? 0x000000u : 0xFFFFFFu) << what;
            EXPECT_GE(ContrastRatio(text, ThroughPlate(plate, background)), kPlateContrast) << what;
            if (ContrastRatio(text, background) >= kPlateContrast) {
                EXPECT_EQ(plate.alpha(), 0) << what;
                continue;
            }
            QColor lighter = plate;
            lighter.setAlpha(plate.alpha() - 1);
            EXPECT_LT(ContrastRatio(text, ThroughPlate(lighter, background)), kPlateContrast) << what;
        }
}
