#include "player/browse/frmGenres.h"

#include "player/browse/BrowseState.h"

#include <QKeyEvent>

frmGenres::frmGenres(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGenres"));
    gfrmGenres = this;
}

frmGenres::~frmGenres()
{
    if (gfrmGenres == this)
        gfrmGenres = nullptr;
}

void frmGenres::buildControls() {}
void frmGenres::setButtonText(int, const QString&, const QString&) {}
void frmGenres::ScrollGenres(int) {}
void frmGenres::cmdGenre_Click(int) {}
void frmGenres::ApplyButtonSettingsToGenreButtons(QAbstractButton*) {}
void frmGenres::ApplyButtonSettingsToPageButtons(QAbstractButton*) {}
void frmGenres::Form_Load() {}
void frmGenres::cmdGenre_MouseDown(int, Qt::MouseButton) {}
void frmGenres::cmdGenrePageDown_Click() {}
void frmGenres::cmdGenrePageUp_Click() {}
void frmGenres::cmdGenrePageDown_MouseDown(Qt::MouseButton) {}
void frmGenres::cmdGenrePageUp_MouseDown(Qt::MouseButton) {}
void frmGenres::sldArtists_Change() {}
void frmGenres::sldArtists_Scroll() {}
void frmGenres::Form_KeyUp(int, Qt::KeyboardModifiers) {}
void frmGenres::Form_MouseMove() {}
void frmGenres::keyReleaseEvent(QKeyEvent* event) { QWidget::keyReleaseEvent(event); }
void frmGenres::mouseMoveEvent(QMouseEvent* event) { QWidget::mouseMoveEvent(event); }
void frmGenres::paintEvent(QPaintEvent* event) { QWidget::paintEvent(event); }

void ApplyGenresSkin(bool) {}
void LoadGenresDefaultFont() {}
void ApplyGenresBackground() {}
void SetUpGenrePaging(bool) {}
void ApplyGenreButtonLook(bool) {}
