#pragma once
// Caption pairs of the queue screen: a label and its text-shadow twin (the
// twin named like it with a "2"), written together.
#include <QLabel>
#include <QString>

class QWidget;

struct LabelPair {
    QLabel* Text = nullptr;
    QLabel* Shadow = nullptr;

    // A caption in caption form ("&&" for "&"), shown as text.
    void SetCaption(const QString& caption) const;
    QString Caption() const;
    void SetVisible(bool visible) const;
    bool IsVisible() const;
    // The text's colour (a Windows colour number); the shadow keeps its own.
    void SetTextColour(qint64 winColour) const;
};

// Makes the pair at a twips rectangle; the shadow lies one pixel right and
// down, under the text. `index` >= 0 marks an array member.
LabelPair MakeLabelPair(QWidget* parent, const QString& name, const QRect& twips, const QString& caption,
                        double pointSize, bool bold, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                        int index = -1);
