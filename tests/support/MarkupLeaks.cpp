/*
 * Searches a widget tree for marker text that Qt would take as markup, and converts tooltips to
 * their displayed text. Escaped text passes because "&lt;b&gt;" does not contain the marker "<b>".
 */
#include "tests/support/MarkupLeaks.h"

#include <QLabel>
#include <QTextDocumentFragment>
#include <QWidget>

namespace testsupport {

QStringList MarkupLeaks(const QWidget* root, const QString& marker)
{
    QStringList leaks;
    // findChildren leaves out the widget it is called on, so root is added by hand.
    QList<const QWidget*> widgets{root};
    for (const QWidget* child : root->findChildren<QWidget*>())
        widgets.append(child);
    for (const QWidget* widget : widgets) {
        const QString tip = widget->toolTip();
        if (tip.contains(marker))
            leaks << widget->objectName() + QStringLiteral(": tooltip ") + tip;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            // AutoText labels decide by content, so Qt's own guess is repeated here.
            const bool rich = label->textFormat() == Qt::RichText
                              || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            if (rich && label->text().contains(marker))
                leaks << widget->objectName() + QStringLiteral(": label ") + label->text();
        }
    }
    return leaks;
}

QString ShownToolTip(const QString& toolTip)
{
    return Qt::mightBeRichText(toolTip) ? QTextDocumentFragment::fromHtml(toolTip).toPlainText() : toolTip;
}

} // namespace testsupport
