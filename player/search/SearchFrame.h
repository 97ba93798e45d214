#pragma once
// What both search screens share of their skin step: the frame shape that
// takes the artist screen's frame colour, and the keyboard's set-up texts.
#include <QString>

class QFrame;
class QWidget;

// The frame shape frmMain around the whole screen, below every control.
QFrame* MakeSearchFrame(QWidget* form);
// Gives the frame the border colour of the artist screen's frame and shows
// it; without an artist screen the frame keeps its colour.
void ShowSearchFrame(QFrame* frame);
// The status text after the counter-th button of the keyboard's skin step:
// one, two, three dots, then none, and round again.
QString SearchSetUpProgressText(int counter);
