#pragma once
// Loading the active skin's pictures: the first of several candidate files
// that decodes, and the NEW badge.
#include <QPixmap>
#include <QString>
#include <QStringList>

// The first candidate that loads; a null picture when none does.
QPixmap FirstLoadablePicture(const QStringList& candidates);
// The first of base.bmp, base.jpg, base.gif in the active skin that loads.
QPixmap SkinPicture(const QString& baseName);
// The skin's "New.bmp" with its magenta made transparent; null when missing.
QPixmap NewBadgePicture();
