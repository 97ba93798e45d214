#pragma once
// A screen's plain buttons built from a table: each row names the member it
// fills, the control's name, caption and place, and the handler of its click.
#include "platform/SkinnedButton.h"
#include "player/base/ShellWidgets.h"

#include <QLatin1String>
#include <QObject>
#include <QRect>

template <class Form>
struct ButtonRow {
    SkinnedButton* Form::*button;
    const char* name;
    const char* caption;
    QRect twips; // left, top, width, height
    void (Form::*click)();
};

// Makes each row's button on `parent`, wires its click to `form` and fills
// the row's member.
template <class Form, class Rows>
void AddButtonRows(Form* form, QWidget* parent, const Rows& rows)
{
    for (const ButtonRow<Form>& row : rows) {
        SkinnedButton* button = MakeButton(parent, QLatin1String(row.name), QLatin1String(row.caption), row.twips);
        QObject::connect(button, &SkinnedButton::clicked, form, row.click);
        form->*row.button = button;
    }
}
