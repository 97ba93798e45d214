#pragma once
// Checks of what a patron reads on a screen: every caption whole inside its
// box and clear of the boxes and buttons beside it, and every text far
// enough in colour from what lies behind it.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace testsupport {

// An album name longer than the now-playing captions hold at their design
// size: they set it smaller or end it in an ellipsis.
inline QString LongAlbumName()
{
    return QStringLiteral("Tides Of The Northern Harbour: The Complete Recordings From The Lighthouse Sessions, "
                          "With The Harbour Choir And The Brass Band Of The Next Town, Volumes One To Four, "
                          "Remastered");
}

// The room a label's text takes with the label's font and word wrap.
inline QSize CaptionSize(const QLabel& label)
{
    const QFontMetrics metrics(label.font());
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    const int flags = int(label.alignment()) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0);
    return metrics.boundingRect(QRect(0, 0, room.width(), 100000), flags, label.text()).size();
}

// The labels shown inside `root` whose text is drawn.
inline std::vector<const QLabel*> ShownCaptions(const QWidget& root)
{
    std::vector<const QLabel*> labels;
    for (const QLabel* label : root.findChildren<QLabel*>())
        if (label->isVisibleTo(&root) && !label->text().trimmed().isEmpty() && label->pixmap().isNull())
            labels.push_back(label);
    return labels;
}

// The rectangle (in `root`'s coordinates) where the label draws its text.
inline QRect CaptionRect(const QWidget& root, const QLabel& label)
{
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    const QSize need = CaptionSize(label).boundedTo(room.size());
    const QRect drawn = QStyle::alignedRect(label.layoutDirection(), label.alignment(), need, room);
    return QRect(label.mapTo(&root, drawn.topLeft()), drawn.size());
}

// Widgets that hide a caption drawn under them or over them: boxes, lists,
// buttons and pictures.
inline bool CoversText(const QWidget& widget)
{
    if (const auto* picture = qobject_cast<const QLabel*>(&widget))
        return !picture->pixmap().isNull();
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QComboBox*>(&widget)
           || qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractScrollArea*>(&widget);
}

// One line per check box or option button shown in `root` whose caption is
// wider or taller than the room beside its box.
inline QStringList CutBoxCaptions(const QWidget& root)
{
    QStringList faults;
    for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        const bool check = qobject_cast<const QCheckBox*>(button);
        if (!button->isVisibleTo(&root) || button->text().isEmpty() || (!check && !qobject_cast<const QRadioButton*>(button)))
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room = button->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
        const QSize need = QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text());
        if (need.width() > room.width() || need.height() > room.height())
            faults << QStringLiteral("%1 \"%2\" needs %3x%4 in %5x%6")
                          .arg(button->objectName(), button->text())
                          .arg(need.width())
                          .arg(need.height())
                          .arg(room.width())
                          .arg(room.height());
    }
    return faults;
}

// One line per caption that is cut (wider or taller than its box) or that
// a box, list or button covers; empty when every caption reads whole.
inline QStringList CutCaptions(const QWidget& root)
{
    QStringList faults = CutBoxCaptions(root);
    std::vector<const QWidget*> covers;
    for (const QWidget* widget : root.findChildren<QWidget*>())
        if (widget->isVisibleTo(&root) && CoversText(*widget))
            covers.push_back(widget);
    for (const QLabel* label : ShownCaptions(root)) {
        const QRect room = label->contentsRect();
        const QSize need = CaptionSize(*label);
        const QString name = label->objectName() + QStringLiteral(" \"") + label->text() + QLatin1Char('"');
        if (need.width() > room.width() || need.height() > room.height()) {
            faults << QStringLiteral("%1 needs %2x%3 in %4x%5")
                          .arg(name)
                          .arg(need.width())
                          .arg(need.height())
                          .arg(room.width())
                          .arg(room.height());
            continue;
        }
        const QRect text = CaptionRect(root, *label);
        for (const QWidget* cover : covers) {
            if (cover->isAncestorOf(label))
                continue;
            const QRect box(cover->mapTo(&root, QPoint(0, 0)), cover->size());
            if (box.intersects(text))
                faults << QStringLiteral("%1 is under %2").arg(name, cover->objectName());
        }
    }
    return faults;
}

// A caption's black copy a few pixels off, drawn under the caption itself.
inline bool IsShadowCopy(const QLabel& label, const std::vector<const QLabel*>& shown)
{
    const QObjectList& siblings = label.parentWidget()->children();
    for (const QLabel* other : shown) {
        if (other == &label || other->parentWidget() != label.parentWidget() || other->text() != label.text())
            continue;
        const QPoint offset = label.pos() - other->pos();
        if (std::abs(offset.x()) <= 4 && std::abs(offset.y()) <= 4
            && siblings.indexOf(other) > siblings.indexOf(&label))
            return true;
    }
    return false;
}

// WCAG's relative luminance and contrast ratio.
inline double Luminance(const QColor& colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

inline double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// One line per text whose colour stands less than `minimum` from what lies
// behind it: a label against the screen drawn without its captions (its
// shadow copy aside, at the median of the pixels behind the text), a text
// box or list against its own base colour. Switched-off (disabled) texts
// are left out.
inline QStringList FaintTexts(QWidget& root, double minimum = 4.5)
{
    QStringList faults;
    const std::vector<const QLabel*> shown = ShownCaptions(root);
    std::vector<const QLabel*> labels;
    std::vector<QLabel*> hidden;
    for (const QLabel* label : shown) {
        auto* l = const_cast<QLabel*>(label);
        l->ensurePolished();
        hidden.push_back(l);
        // Greyed captions of switched-off controls need no contrast (WCAG
        // leaves inactive controls out).
        if (!IsShadowCopy(*label, shown) && label->isEnabled())
            labels.push_back(label);
    }
    // The colours before the labels are hidden (hiding re-polishes nothing).
    std::vector<QColor> fronts;
    for (const QLabel* label : labels)
        fronts.push_back(label->palette().color(label->foregroundRole()));
    for (QLabel* l : hidden)
        l->setVisible(false);
    const QImage behind = root.grab().toImage();
    for (QLabel* l : hidden)
        l->setVisible(true);
    const qreal scale = behind.devicePixelRatio();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const QRect text = CaptionRect(root, *labels[i]);
        std::vector<QRgb> pixels;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                if (behind.rect().contains(int(x * scale), int(y * scale)))
                    pixels.push_back(behind.pixel(int(x * scale), int(y * scale)));
        if (pixels.empty())
            continue;
        std::vector<double> lights;
        for (const QRgb p : pixels)
            lights.push_back(Luminance(QColor(p)));
        std::nth_element(lights.begin(), lights.begin() + long(lights.size() / 2), lights.end());
        const double median = lights[lights.size() / 2];
        const double lf = Luminance(fronts[i]);
        const double ratio = (std::max(lf, median) + 0.05) / (std::min(lf, median) + 0.05);
        if (ratio < minimum)
            faults << QStringLiteral("%1 \"%2\" %3 on luminance %4: %5:1")
                          .arg(labels[i]->objectName(), labels[i]->text(), fronts[i].name())
                          .arg(median, 0, 'f', 3)
                          .arg(ratio, 0, 'f', 2);
    }
    for (QWidget* box : root.findChildren<QWidget*>()) {
        if (!box->isVisibleTo(&root) || !box->isEnabled())
            continue;
        if (!qobject_cast<QLineEdit*>(box) && !qobject_cast<QComboBox*>(box)
            && !qobject_cast<QAbstractScrollArea*>(box))
            continue;
        box->ensurePolished();
        const QColor text = box->palette().color(QPalette::Text);
        const QColor base = box->palette().color(QPalette::Base);
        if (const double ratio = Contrast(text, base); ratio < minimum)
            faults << QStringLiteral("%1 text %2 on %3: %4:1")
                          .arg(box->objectName(), text.name(), base.name())
                          .arg(ratio, 0, 'f', 2);
    }
    return faults;
}

// Whether `font` leaves more room after the ink of "/" than a quarter of
// its width: a path in it reads with a gap after every separator.
inline bool SlashGapIn(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(QLatin1Char('/'));
    return advance - metrics.tightBoundingRect(QStringLiteral("/")).right() > advance / 4;
}

// One line per shown label, text box or list cell holding a path (a word
// that starts with "/") whose font leaves a gap after each "/".
inline QStringList GappedPaths(const QWidget& root)
{
    QStringList faults;
    const auto check = [&](const QString& name, const QString& text, const QFont& font) {
        static const QRegularExpression path(QStringLiteral("(^|\\s)/\\S"));
        if (text.contains(path) && SlashGapIn(font))
            faults << QStringLiteral("%1 \"%2\" in %3").arg(name, text, font.toString());
    };
    for (const QLabel* label : ShownCaptions(root))
        check(label->objectName(), label->text(), label->font());
    for (const QLineEdit* box : root.findChildren<QLineEdit*>())
        if (box->isVisibleTo(&root))
            check(box->objectName(), box->text(), box->font());
    for (const QTreeWidget* list : root.findChildren<QTreeWidget*>()) {
        if (!list->isVisibleTo(&root))
            continue;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = list->topLevelItem(row);
            for (int column = 0; column < item->columnCount(); ++column)
                check(list->objectName(), item->text(column),
                      item->data(column, Qt::FontRole).isValid() ? item->font(column) : list->font());
        }
    }
    return faults;
}

} // namespace testsupport
