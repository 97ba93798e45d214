/*
 * Builds the decorative border of a search screen and recolours it when shown. MakeSearchFrame
 * creates it once with a default colour; ShowSearchFrame later takes over the artist screen's
 * colour, if that screen exists.
 */
#include "player/search/SearchFrame.h"
#include "platform/Twips.h"
#include "platform/WinColor.h"
#include "player/base/ScreenInterface.h"
#include "player/shell/ArtistsScreen.h"

#include <QFrame>

namespace {

constexpr qint64 kDesignBorder = 0xFF8080;

void SetBorder(QFrame* frame, qint64 colour)
{
    // Keeps the colour number readable from the widget, as the style sheet holds only its
    // converted name.
    frame->setProperty("borderColor", colour);
    frame->setStyleSheet(QStringLiteral("QFrame { border: 3px solid %1; background: transparent; }")
                             .arg(FromWinColor(colour).name()));
}

} // namespace

QFrame* MakeSearchFrame(QWidget* form)
{
    auto* frame = new QFrame(form);
    frame->setObjectName(QStringLiteral("frmMain"));
    frame->setGeometry(TwipsRect(360, 75, 12405, 8790));
    // The frame spans the screen, so clicks on it must pass through to the form.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetBorder(frame, kDesignBorder);
    frame->lower();
    return frame;
}

void ShowSearchFrame(QFrame* frame)
{
    if (!frame)
        return;
    if (const ArtistsScreen* artists = ScreenOf<ArtistsScreen>())
        SetBorder(frame, artists->NowPlayingFrameBorderColor());
    frame->show();
    // Lowered again so that controls stay above it.
    frame->lower();
}

QString SearchSetUpProgressText(int counter)
{
    return QStringLiteral("Please Wait... Setting Up Search Screen") + QString(counter % 4, QLatin1Char('.'));
}
