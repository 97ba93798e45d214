// The Search navigation button: returns the keyboard screen to search mode
// (another area may have left it asking for a password or a name), restores
// the search options and the last search target, then shows it.
#include "player/shell/Navigation.h"

#include "common/PlayerSettings.h"
#include "platform/ButtonApi.h"
#include "player/search/SearchState.h"
#include "player/shell/KeyboardScreen.h"
#include "player/shell/ScreenInterface.h"
#include "player/shell/ScreenRegistry.h"
#include "skins/SkinTable.h"

#include <QLabel>
#include <QLineEdit>

namespace {

const QString kSearch = QStringLiteral("frmSearch");

void SetShownOnSearch(const QStringList& controls, bool visible)
{
    for (const QString& name : controls)
        if (QWidget* control = ScreenControl(kSearch, name))
            control->setVisible(visible);
}

bool IsPressed(const QString& control, int index)
{
    QWidget* form = Screen(kSearch);
    if (!form)
        return false;
    for (QWidget* button : form->findChildren<QWidget*>(control))
        if (button->property("Index").toInt() == index)
            return abmGetValue(button) != 0;
    return false;
}

void Press(const QString& control, int index)
{
    QWidget* form = Screen(kSearch);
    if (!form)
        return;
    for (QWidget* button : form->findChildren<QWidget*>(control))
        if (button->property("Index").toInt() == index)
            abmSetValue(button, 1);
}

void SetHeaders(const QString& text)
{
    for (const QString& name : {QStringLiteral("lblHeader"), QStringLiteral("lblHeader2")})
        if (auto* label = qobject_cast<QLabel*>(ScreenControl(kSearch, name)))
            label->setText(text);
}

} // namespace

void ShowSearchScreen()
{
    QWidget* form = Screen(kSearch);
    if (!form || !form->isHidden())
        return;
    gintKeyboardMode = 1;
    gstrSearchSortBy = QStringLiteral("Artist");
    if (auto* text = qobject_cast<QLineEdit*>(ScreenControl(kSearch, QStringLiteral("txtSearch")))) {
        text->clear();
        text->setEchoMode(QLineEdit::Normal);
    }
    KeyboardScreen* keyboard = ScreenOf<KeyboardScreen>();
    if (keyboard)
        keyboard->ClearEntry();

    SetShownOnSearch({QStringLiteral("fraRatings"), QStringLiteral("cmdAnyRating"), QStringLiteral("cmdNewSongs"),
                      QStringLiteral("txtNewDays"), QStringLiteral("cmdWithLyrics"), QStringLiteral("cmdWholeWord"),
                      QStringLiteral("picSearchType"), QStringLiteral("picSearchFor")},
                     true);
    SetShownOnSearch({QStringLiteral("cmdCancel")}, false);

    if (!IsPressed(QStringLiteral("cmdType"), 1) && !IsPressed(QStringLiteral("cmdType"), 2) &&
        !IsPressed(QStringLiteral("cmdType"), 3))
        Press(QStringLiteral("cmdType"), 1);

    if (IsPressed(QStringLiteral("cmdSearchFor"), 2)) {
        gblnSearchTitles = false;
        SetHeaders(QStringLiteral("Enter All Or Part Of The Artist Name To Search For:"));
        if (keyboard)
            keyboard->SelectSearchTarget(2);
    } else {
        gblnSearchTitles = true;
        SetHeaders(QStringLiteral("Enter All Or Part Of The Song Title To Search For:"));
        if (keyboard)
            keyboard->SelectSearchTarget(1);
        if (!IsPressed(QStringLiteral("cmdSearchFor"), 1))
            Press(QStringLiteral("cmdSearchFor"), 1);
    }

    const QString caption = ReadActiveSkinSetting(QStringLiteral("cmdEnterCaption"));
    if (QWidget* enter = ScreenControl(kSearch, QStringLiteral("cmdEnter")))
        abmSetCaption(enter, caption.isEmpty() ? QStringLiteral("Search") : caption);

    ShowScreen(kSearch);
}
