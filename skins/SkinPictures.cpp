/*
 * Loads the active skin's pictures by trying to decode each candidate in turn, so a file that
 * exists but cannot be decoded gives way to the next format.
 */
#include "skins/SkinPictures.h"

#include "skins/SkinPaths.h"

#include <QBitmap>
#include <QColor>

QPixmap FirstLoadablePicture(const QStringList& candidates)
{
    for (const QString& path : candidates) {
        QPixmap picture;
        if (!path.isEmpty() && picture.load(path))
            return picture;
    }
    return {};
}

QPixmap SkinPicture(const QString& baseName)
{
    return FirstLoadablePicture(SkinPictureCandidates(baseName));
}

QPixmap NewBadgePicture()
{
    QPixmap badge(SkinFile(QStringLiteral("New.bmp")));
    // The badge's magenta is its transparent colour.
    if (!badge.isNull())
        badge.setMask(badge.createMaskFromColor(QColor(255, 0, 255)));
    return badge;
}
