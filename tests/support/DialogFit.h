#pragma once
// A message or question as the shared dialog shows it: whether every line of
// it shows, with a picture saved for review.
#include "common/frmErrorMessage.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QString>

namespace testsupport {

// Fills the dialog with the message (as a plain message, or as a question
// with Yes and No), saves its picture as gallery/<picture>.png and tells
// whether the whole text stands in its label.
inline bool ShowsWhole(const QString& message, const QString& title, bool question, const QString& picture)
{
    frmErrorMessage dialog;
    if (question) {
        dialog.FillQuestion(message, title);
    } else {
        ErrorMessageArgs args;
        args.message = message;
        args.title = title;
        args.icon = 1;
        dialog.FillMessage(args);
    }
    dialog.grab().save(QDir(OutputFolder(QStringLiteral("gallery"))).filePath(picture + QStringLiteral(".png")));
    const QLabel* label = dialog.lblMessage;
    return label->heightForWidth(label->width()) <= label->height();
}

} // namespace testsupport
