#pragma once
// The look of a skin made on the Skins page. Its folder brings the pictures;
// the operator chooses one colour (the scroll-bar, queue and history
// colour). Every other colour row the Classic skin has is derived from that
// colour and from the skin's own background picture, so that each text reads
// on what lies behind it (at least WCAG's 4.5:1) and the frame keeps one
// colour on every screen and across restarts.
#include "skins/ClassicPalette.h"

#include <QColor>
#include <QString>

#include <utility>
#include <vector>

// What the skin's background pictures (Background and Background2, as
// .jpg, .bmp or .gif) show behind a text: the colours of an 8 x 8 grid of
// their areas; empty when the folder has neither picture.
std::vector<QColor> SkinBackdrop(const QString& skinFolder);

// The palette of a new skin from the chosen colour, on the backdrop (no
// backdrop stands for the skin's own dark background).
classicskin::Palette NewSkinPalette(const QColor& chosen, const std::vector<QColor>& backdrop);

// Every row of the new skin: DefaultFont, ScrollbarColor (the chosen
// colour) and the derived colours.
std::vector<std::pair<QString, QString>> NewSkinRows(const QString& defaultFont, const QColor& chosen,
                                                     const std::vector<QColor>& backdrop);

// Writes the rows for the skin in one transaction; false when it failed
// (nothing is written then).
bool WriteNewSkinRows(const QString& skin, const std::vector<std::pair<QString, QString>>& rows);
