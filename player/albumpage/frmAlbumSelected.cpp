#include "player/albumpage/frmAlbumSelected.h"

#include "platform/SkinnedButton.h"

#include <QLabel>

frmAlbumSelected::frmAlbumSelected(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAlbumSelected"));
}

frmAlbumSelected::~frmAlbumSelected() = default;

QString frmAlbumSelected::SlotFileName(int slot) const
{
    return slot >= 1 && slot <= 8 ? m_slotFiles.at(static_cast<size_t>(slot - 1)) : QString();
}

void frmAlbumSelected::SetSlotFileName(int slot, const QString& fileName)
{
    if (slot >= 1 && slot <= 8)
        m_slotFiles.at(static_cast<size_t>(slot - 1)) = fileName;
}

void frmAlbumSelected::cmdTitle_Click(int) {}
void frmAlbumSelected::cmdPlay_Click() {}
void frmAlbumSelected::cmdAddToTop_Click() {}
void frmAlbumSelected::cmdPlayNow_Click() {}
void frmAlbumSelected::cmdPlayAlbum_Click() {}
void frmAlbumSelected::cmdPageDown_Click() {}
void frmAlbumSelected::cmdPageUp_Click() {}
void frmAlbumSelected::cmdOrderBy_Click() {}
void frmAlbumSelected::cmdViewAllTitles_Click() {}
void frmAlbumSelected::ScrollList(const QString&) {}
void frmAlbumSelected::ScrollListToLetter(int) {}
void frmAlbumSelected::Form_KeyPress(int) {}
void frmAlbumSelected::ReturnToBrowseScreen() {}
void frmAlbumSelected::ShowAlbum(int) {}
void frmAlbumSelected::RenderTrackSlot(int, int) {}
void frmAlbumSelected::ReleaseTrackButtons() {}
void frmAlbumSelected::SetCommentWidth(int) {}
