#pragma once
// Drawing of skinned buttons: the face (shape, surface, border, texture and
// state tint) is cached program-wide per look, size and state, since a screen
// holds dozens of buttons that share one look; picture and caption are drawn
// on top per button.
#include "platform/ButtonLook.h"
#include "platform/SkinnedButton.h"

#include <QImage>
#include <QPainterPath>
#include <QPixmap>
#include <QString>

// Outline of a shape inside rect (shape numbers of ButtonLook).
QPainterPath ButtonShapePath(int shape, const QRectF& rect, int roundness);

// The caption as shown: "&&" becomes "&", a lone "&" (a mnemonic) vanishes.
QString DisplayCaption(const QString& caption);

// The caption font of a look (face, height as points, weight, italic).
QFont ButtonFont(const AbmFont& font);

// The font, set smaller (down to 8 pixels or 6 points) until the text laid
// out with the flags fits the box.
QFont FitCaptionFont(QFont font, const QRectF& box, int flags, const QString& text);

// The face without picture and caption; cached.
QPixmap RenderButtonFace(const ButtonLook& look, QSize size, ButtonState state, qreal devicePixelRatio = 1.0);

// The whole button: face, picture and caption.
QImage RenderButtonImage(const ButtonLook& look, QSize size, ButtonState state, const QString& caption,
                         qreal devicePixelRatio = 1.0);

// Number of faces in the program-wide cache (for tests and benchmarks) and
// emptying it.
int ButtonFaceCacheCount();
void ClearButtonFaceCache();
