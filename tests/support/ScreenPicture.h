#pragma once
// A screen's review picture: the screen drawn where the main window's host
// frames it on a black 1024 x 768 window, saved under test-output/player.
#include "platform/Twips.h"
#include "player/base/ScreenRegistry.h"
#include "tests/support/TestPaths.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

inline void SaveScreenPicture(QWidget& form, const QString& name)
{
    QImage shot(1024, 768, QImage::Format_RGB32);
    shot.fill(Qt::black);
    QPainter painter(&shot);
    const QRect host(TwipsToPixels(kScreenHostLeftTwips), TwipsToPixels(1620), TwipsToPixels(kScreenHostWidthTwips),
                     TwipsToPixels(kScreenHostHeightTwips));
    painter.setClipRect(host);
    form.show();
    painter.drawImage(host.topLeft(), form.grab().toImage());
    painter.end();
    EXPECT_TRUE(shot.save(OutputFolder(QStringLiteral("player")) + QLatin1Char('/') + name + QStringLiteral(".png")));
}

} // namespace testsupport
