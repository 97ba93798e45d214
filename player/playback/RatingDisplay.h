#pragma once
// The rating of the song playing, in the now-playing model.
#include <QString>
#include <QVariant>

// Reads the Rating of the current library's row for the file into the model;
// a file without a row shows 0.
void GetRatings(const QString& fileName);
// The rating column's value as shown: a number, 0 for Null or empty text.
QString RatingText(const QVariant& rating);
