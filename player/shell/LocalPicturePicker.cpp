#include "player/shell/LocalPicturePicker.h"
#include "common/DialogParent.h"

#include "skins/SkinPaths.h"

#include <QFileDialog>

namespace {

LocalPictureChooser& Chooser()
{
    static LocalPictureChooser chooser;
    return chooser;
}

} // namespace

QString ChooseLocalCoverPicture(QWidget* parent)
{
    if (Chooser())
        return Chooser()(parent);
    return QFileDialog::getOpenFileName(DialogParent(parent), QString(), ProgramFile(QStringLiteral("Images")),
                                        QStringLiteral("Pictures (*.bmp *.jpg *.gif)"));
}

ScopedLocalPictureChooser::ScopedLocalPictureChooser(LocalPictureChooser chooser) : m_previous(Chooser())
{
    Chooser() = std::move(chooser);
}

ScopedLocalPictureChooser::~ScopedLocalPictureChooser() { Chooser() = std::move(m_previous); }
