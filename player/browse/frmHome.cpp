#include "player/browse/frmHome.h"

#include "player/browse/BrowseState.h"

#include <QKeyEvent>

frmHome::frmHome(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmHome"));
    gfrmHome = this;
}

frmHome::~frmHome()
{
    if (gfrmHome == this)
        gfrmHome = nullptr;
}

void frmHome::buildControls() {}
void frmHome::Form_Load() {}
void frmHome::cmdFrame_Click(int) {}
void frmHome::cmdPopularSong_Click(int) {}
void frmHome::cmdNewSong_Click(int) {}
void frmHome::cmdPopularArtist_Click(int) {}
void frmHome::cmdPlay_Click() {}
void frmHome::cmdAddToTop_Click() {}
void frmHome::cmdPlayNow_Click() {}
void frmHome::cmdGoToArtist_Click() {}
void frmHome::Form_KeyUp(int, Qt::KeyboardModifiers) {}
void frmHome::Form_MouseMove() {}
void frmHome::selectSong(int, int) {}
void frmHome::queueAction(int) {}
QWidget* frmHome::panelOfTab(int) const { return nullptr; }
void frmHome::keyReleaseEvent(QKeyEvent* event) { QWidget::keyReleaseEvent(event); }
void frmHome::mouseMoveEvent(QMouseEvent* event) { QWidget::mouseMoveEvent(event); }
void frmHome::paintEvent(QPaintEvent* event) { QWidget::paintEvent(event); }

void ApplyHomeSkin(bool) {}
void ApplyHomeBackgrounds() {}
void SkinHomeTabs(bool) {}
void SkinHomeActionButtons(bool) {}
QString HomeWelcomeText(int major, int minor, int revision)
{
    QString version = QStringLiteral("%1.%2").arg(major).arg(minor);
    if (revision != 0)
        version += QStringLiteral(".%1").arg(revision);
    return QStringLiteral("Welcome To Velmora ") + version;
}
