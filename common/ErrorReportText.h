#pragma once
// The text of an error report as the error dialog shows it and copies it to
// the clipboard: one "Label: value" line per row, lines joined by a single
// line feed, none after the last.
#include <QString>
#include <QStringList>
#include <QVariant>

class QTextEdit;

// The system lines of a report.
struct ErrorReportFacts {
    bool configurator = false; // the Configurator's layout (no resolution line, a code line)
    QString application;       // "Velmora" or "Velmora Configurator"
    QString version;           // major.minor.revision
    QString operatingSystem;   // GetOSVersion
    QString screenResolution;  // GetScreenResolution (player only)
    QString mdacVersion;       // GetMDACVersion
};

// The facts of the running program; updates gintResolutionClass in the player.
ErrorReportFacts CurrentErrorReportFacts();

// The labels in report order, without the blank that follows each in the text.
QStringList ErrorReportLabels(bool configurator);

// Builds the report. The Configurator's code line is "0" when empty.
QString BuildErrorReportText(const ErrorReportFacts& facts, const QString& module, const QString& procedure,
                             const QVariant& number, const QVariant& description, const QString& codeLine = {});

// Makes the first occurrence of the label, and the character after it, bold
// in the box. A label that does not occur changes nothing.
void BoldErrorLabel(QTextEdit* box, const QString& label);
