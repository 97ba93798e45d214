/*
 * Keeps one shared set of dialog functions that the editing code calls in place of Qt's static
 * functions, and a remembered colour for each form. The set starts as Qt's own dialogs and can be
 * swapped while the program runs; readers get a reference to it, so their next call uses the new
 * functions. The colour is stored on the form itself as a Qt property and so goes away with the
 * form.
 */
#include "skins/SkinDialogs.h"
#include "common/DialogParent.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kDialogColorProperty = "velmoraDialogColor";

SkinDialogs QtDialogs()
{
    SkinDialogs d;
    d.chooseColor = [](QWidget* parent, const QColor& initial) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, DialogParent(parent));
        if (!c.isValid())
            return std::nullopt;
        return c;
    };
    d.chooseFont = [](QWidget* parent, const QFont& initial) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, initial, DialogParent(parent));
        if (!ok)
            return std::nullopt;
        return f;
    };
    d.chooseFile = [](QWidget* parent, const QString& folder, const QString& filter) -> std::optional<QString> {
        const QString f = QFileDialog::getOpenFileName(DialogParent(parent), QString(), folder, filter);
        if (f.isEmpty())
            return std::nullopt;
        return f;
    };
    return d;
}

SkinDialogs& Dialogs()
{
    static SkinDialogs dialogs = QtDialogs();
    return dialogs;
}

} // namespace

SkinDialogs SetSkinDialogs(SkinDialogs dialogs)
{
    // Copied before the shared set is overwritten below, so that passing it back later restores
    // the old dialogs.
    SkinDialogs previous = Dialogs();
    // An empty member falls back to Qt's dialog: a stub may replace just one, and a
    // default-constructed set brings back Qt's three.
    const SkinDialogs qt = QtDialogs();
    if (!dialogs.chooseColor)
        dialogs.chooseColor = qt.chooseColor;
    if (!dialogs.chooseFont)
        dialogs.chooseFont = qt.chooseFont;
    if (!dialogs.chooseFile)
        dialogs.chooseFile = qt.chooseFile;
    Dialogs() = std::move(dialogs);
    return previous;
}

const SkinDialogs& CurrentSkinDialogs()
{
    return Dialogs();
}

QColor FormDialogColor(const QWidget* form)
{
    if (!form)
        return Qt::black;
    const QVariant v = form->property(kDialogColorProperty);
    return v.isValid() ? v.value<QColor>() : QColor(Qt::black);
}

void SetFormDialogColor(QWidget* form, const QColor& colour)
{
    if (form)
        form->setProperty(kDialogColorProperty, colour);
}
