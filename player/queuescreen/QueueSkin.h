#pragma once
// The active skin on the queue screen.
#include <QString>
#include <QStringList>

// The picture each background target takes from a skin folder: the form
// ("Background2"), then the two panels ("Background"). A pass per format,
// .bmp, then .jpg when any target lacked a .bmp, then .gif when any lacked a
// .jpg; a later pass replaces what an earlier one found. Empty: the target
// keeps its picture.
QStringList QueueBackgroundFiles(const QString& skinFolder);

// Colours and fonts of the "Song(s) Remaining In Queue" caption and the
// count (the look menus run it after a change).
void ApplyQueueCountLabels();

// Applies fonts, colours, background and button pictures; `subClass` is
// true at the screen's first load.
void ApplyQueueSkin(bool subClass);
