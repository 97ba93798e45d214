/*
 * Wraps the shared open-file prompt with the start folder and name filter for cover pictures.
 */
#include "player/shell/LocalPicturePicker.h"

#include "player/base/Prompts.h"
#include "skins/SkinPaths.h"

QString ChooseLocalCoverPicture(QWidget* parent)
{
    // A prompt that returns no value becomes an empty string.
    return ChooseOpenFile(parent, {.title = QString(),
                                   .folder = ProgramFile(QStringLiteral("Images")),
                                   .filter = QStringLiteral("Pictures (*.bmp *.jpg *.gif)")})
        .value_or(QString());
}
