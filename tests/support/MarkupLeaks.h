#pragma once
// Where a screen would read outside text (tags, file names, album names)
// as markup: a label that interprets rich text and shows the marker, or a
// tooltip that holds the marker unescaped (Qt shows a tooltip that looks
// like markup as rich text). Tests fill a screen with text holding the
// marker ("<b>Bold</b>") and expect no leak.
#include <QString>
#include <QStringList>

class QWidget;

namespace testsupport {

// "objectName: what leaks" for each widget under `root` (itself included).
QStringList MarkupLeaks(const QWidget* root, const QString& marker);

// The text a tooltip shows when it is displayed.
QString ShownToolTip(const QString& toolTip);

} // namespace testsupport
