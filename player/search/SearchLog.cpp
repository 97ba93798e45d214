/*
 * Formats one log entry per search and appends it to a text file in the program folder. LogSearch
 * ties the two steps together and uses gblnSearchLogFailed to report only the first failure.
 */
#include "player/search/SearchLog.h"

#include "common/ErrorReport.h"
#include "common/ProgramContext.h"
#include "common/SqlText.h"
#include "player/search/SearchState.h"

#include <QDir>
#include <QFile>
#include <QLocale>

QString SearchLogEntry(const QDateTime& when, const QString& typed, int count)
{
    // The C locale keeps the AM/PM text the same whatever language the system uses.
    const QString stamp = QLocale::c().toString(when, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Search Performed ") + stamp + QStringLiteral(" For: '") + StripControlChars(typed) +
           QStringLiteral("'") + crlf + QString::number(count) + QStringLiteral(" Songs Found") + crlf +
           QStringLiteral("-----------------------------") + crlf + crlf;
}

bool AppendSearchLog(const QString& path, const QString& entry)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = entry.toUtf8();
    // write may only fill a buffer, so the flush is needed to notice a disk that refuses the data.
    return file.write(bytes) == bytes.size() && file.flush();
}

void LogSearch(const QDateTime& when, const QString& typed, int count)
{
    const QString path = QDir(ProgramFolder()).filePath(QStringLiteral("SearchLog.txt"));
    // The append is tried on every search, even after a failure, so logging resumes once the file
    // is writable.
    if (AppendSearchLog(path, SearchLogEntry(when, typed, count)) || gblnSearchLogFailed)
        return;
    // Set before the message appears, so a search logged while it is open stays silent.
    gblnSearchLogFailed = true;
    ShowErrorMessage({.message = QStringLiteral("The search log \"SearchLog.txt\" cannot be written. Searches go on "
                                                "without it."),
                      .module = QStringLiteral("modSearch"),
                      .procedure = QStringLiteral("LogSearch"),
                      .icon = MessageIcon::Information,
                      .fatal = false});
}
