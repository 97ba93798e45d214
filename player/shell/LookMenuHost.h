#pragma once
// The hand-over to the in-place look editor menus. A screen that offers a
// look menu on a button or a label describes the element; the look menus,
// when built, register a LookMenuEngine and add their entries to the
// screen's popup (a button's menu may already hold the screen's own
// entries, such as a track button's song entries) or show a label's menu.
// Without an engine the screen shows only its own entries.
#include <QList>
#include <QString>

class QLabel;
class QMenu;
class QPoint;
class QWidget;

struct ButtonLookRequest {
    QWidget* button = nullptr;
    QString captionKey;    // the skin key of its caption; "" when it has none
    QString textureKey;    // control name (and index) + "TextureFile"
    bool noText = false;   // the text entries are left out
    int titleIndex = 0;    // 1..8 for the album page's track buttons, else 0
};

struct LabelLookRequest {
    QLabel* label = nullptr;
    QString keyPrefix;        // e.g. "frmAlbumSelectedArtistLabel"; the property word follows
    QList<QLabel*> group;     // the labels that take the same look (shadows included)
};

class LookMenuEngine {
public:
    virtual ~LookMenuEngine() = default;
    // Appends the look entries to the button's popup before it is shown.
    virtual void AddButtonLookItems(QMenu& menu, const ButtonLookRequest& request) = 0;
    // After the popup closed: carries out a recorded choice (copy to all).
    virtual void FinishButtonMenu(const ButtonLookRequest& request) = 0;
    virtual void ShowLabelLookMenu(const LabelLookRequest& request, const QPoint& globalPos) = 0;
};
