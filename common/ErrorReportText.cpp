/*
 * Gathers facts about the running program, lays them out with the error's own details as a plain
 * text report, and bolds labels in a text box showing it. Labels and values are built as two
 * separate lists and paired by position, so a row added to one must be added to the other at the
 * same place and under the same condition.
 */
#include "common/ErrorReportText.h"

#include "common/Database.h"
#include "common/ProgramContext.h"
#include "common/SystemInfo.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

ErrorReportFacts CurrentErrorReportFacts()
{
    ErrorReportFacts facts;
    facts.configurator = IsConfigurator();
    facts.application = ProgramDisplayName();
    facts.version = ProgramVersionText();
    facts.operatingSystem = GetOSVersion();
    if (!facts.configurator)
        facts.screenResolution = GetScreenResolution();
    facts.mdacVersion = GetMDACVersion();
    return facts;
}

QStringList ErrorReportLabels(bool configurator)
{
    QStringList labels{QStringLiteral("Application:"), QStringLiteral("Version:"), QStringLiteral("Operating System:")};
    if (!configurator)
        labels << QStringLiteral("Screen Resolution:");
    labels << QStringLiteral("MDAC Version:") << QStringLiteral("Module:") << QStringLiteral("Procedure:")
           << QStringLiteral("Error Number:") << QStringLiteral("Error Description:");
    if (configurator)
        labels << QStringLiteral("Code Line:");
    return labels;
}

QString BuildErrorReportText(const ErrorReportFacts& facts, const QString& module, const QString& procedure,
                             const QVariant& number, const QVariant& description, const QString& codeLine)
{
    QStringList values{facts.application, facts.version, facts.operatingSystem};
    if (!facts.configurator)
        values << facts.screenResolution;
    values << facts.mdacVersion << module << procedure << number.toString() << description.toString();
    // Last value, matching the "Code Line:" label that ErrorReportLabels adds last.
    if (facts.configurator)
        values << (codeLine.isEmpty() ? QStringLiteral("0") : codeLine);

    // Both layouts have nine rows: the player has 3 + 1 resolution + 5, the Configurator 3 + 5 + 1
    // code line.
    const QStringList labels = ErrorReportLabels(facts.configurator);
    QStringList lines;
    for (qsizetype i = 0; i < labels.size(); ++i)
        lines << labels[i] + QLatin1Char(' ') + values[i];
    return lines.join(QLatin1Char('\n'));
}

void BoldErrorLabel(QTextEdit* box, const QString& label)
{
    if (!box || label.isEmpty())
        return;
    const QString text = box->toPlainText();
    const qsizetype at = text.indexOf(label, 0, Qt::CaseSensitive);
    if (at < 0)
        return;
    // The extra 1 takes in the blank after the label: "Version:" found at 21 gives 21 + 8 + 1 =
    // 30. The minimum keeps the selection inside the text when the label ends it.
    const qsizetype end = std::min<qsizetype>(at + label.size() + 1, text.size());
    QTextCursor cursor(box->document());
    cursor.setPosition(int(at));
    cursor.setPosition(int(end), QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Merging changes the weight alone and keeps the font and colour already there.
    cursor.mergeCharFormat(bold);
}
