#pragma once
// The colour, font and open-file dialogs of the look editors. Each form
// keeps the colour last chosen in its dialog, so the next colour dialog of
// that form starts there. Tests replace the dialogs with a stub.
#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

struct SkinDialogs {
    // Each answers nothing when the operator cancels.
    std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)> chooseColor;
    std::function<std::optional<QFont>(QWidget* parent, const QFont& initial)> chooseFont;
    std::function<std::optional<QString>(QWidget* parent, const QString& folder, const QString& filter)> chooseFile;
};

// The dialogs in use (Qt's own by default). Returns the previous set.
SkinDialogs SetSkinDialogs(SkinDialogs dialogs);
const SkinDialogs& CurrentSkinDialogs();

// The colour a form's dialog holds (black before its first use).
QColor FormDialogColor(const QWidget* form);
void SetFormDialogColor(QWidget* form, const QColor& colour);
