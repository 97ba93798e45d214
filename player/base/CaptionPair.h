#pragma once
// Small helpers the screens' now-playing views share.
#include <QLabel>
#include <QString>
#include <QWidget>

#include <initializer_list>

// Caption pairs: a caption and its shadow twin always get the same text;
// a doubled "&" of a prepared caption shows as one.
void SetCaptionPair(QLabel* label, QLabel* shadow, const QString& text);
// The same for a caption that may be too long for its box (an album name):
// set smaller, then ended in an ellipsis. Whoever needs the name reads it
// from the model, not from the label.
void FitCaptionPair(QLabel* label, QLabel* shadow, const QString& text);
// A prepared caption as a plain-text label shows it: "&&" as one "&".
QString PlainCaption(const QString& text);
// Shows or hides every widget given; empty pointers are skipped.
void SetShown(std::initializer_list<QWidget*> widgets, bool visible);
