#include "player/browse/frmArtists.h"

#include "player/browse/BrowseState.h"

#include <QKeyEvent>

frmArtists::frmArtists(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmArtists"));
    gfrmArtists = this;
}

frmArtists::~frmArtists()
{
    if (gfrmArtists == this)
        gfrmArtists = nullptr;
}

void frmArtists::buildControls() {}
void frmArtists::ScrollArtists(int, std::optional<int>) {}
void frmArtists::Form_Load() {}
void frmArtists::cmdArtist_Click(int) {}
void frmArtists::cmdArtist_MouseDown(int, Qt::MouseButton) {}
void frmArtists::cmdPageDown_Click() {}
void frmArtists::cmdPageUp_Click() {}
void frmArtists::cmdPageDown_MouseDown(Qt::MouseButton) {}
void frmArtists::cmdPageUp_MouseDown(Qt::MouseButton) {}
void frmArtists::sldArtists_Change() {}
void frmArtists::sldArtists_Scroll() {}
void frmArtists::Form_KeyPress(int) {}
void frmArtists::Form_KeyUp(int, Qt::KeyboardModifiers) {}
void frmArtists::Form_MouseMove() {}
void frmArtists::showButtonMenu(SkinnedButton*, bool) {}
void frmArtists::keyPressEvent(QKeyEvent* event) { QWidget::keyPressEvent(event); }
void frmArtists::keyReleaseEvent(QKeyEvent* event) { QWidget::keyReleaseEvent(event); }
void frmArtists::mouseMoveEvent(QMouseEvent* event) { QWidget::mouseMoveEvent(event); }
void frmArtists::paintEvent(QPaintEvent* event) { QWidget::paintEvent(event); }

void PopulateArtists(bool) {}
void ApplyArtistsScrollbar() {}
void ApplyArtistsSkin(bool) {}
void LoadArtistsDefaultFont() {}
