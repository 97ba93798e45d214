/*
 * Copies libraries from an older libraries file into the current database, after the operator
 * agrees. The older tables are listed, those whose row counts already match are passed over, and
 * the others are emptied and refilled one at a time, each in its own transaction. One column table
 * drives the look-up of the older fields, the INSERT text and the conversion of values, so these
 * three stay in step. Events run between tables and between rows, which is how a cancel reaches
 * gblnCancelBuild while the copy is under way.
 */
#include "configurator/library/LibraryTransfer.h"

#include "configurator/library/BuildView.h"
#include "configurator/library/LibraryTables.h"

#include "common/Database.h"
#include "common/ErrorReport.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/ProgramContext.h"
#include "common/SqlText.h"
#include "common/TextHelpers.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

// The columns of a new row and the older column each one is taken from.
enum class Form { Text, Number, Date };
// The order of the entries matters: the INSERT's column names, its "?" marks and the bound values
// all follow it. Adding a column here is enough to have it copied, but a source name the older
// table lacks makes the whole table fail.
struct TransferColumn {
    const char* target;
    const char* source;
    Form form;
};
constexpr TransferColumn kColumns[] = {
    {"Album", "Album", Form::Text},
    {"Artist", "Artist", Form::Text},
    {"Title", "Title", Form::Text},
    {"BandName", "BandName", Form::Text},
    {"Duration", "Duration", Form::Text},
    {"Seconds", "Seconds", Form::Number},
    {"Track", "Track", Form::Number},
    {"SongYear", "SongYear", Form::Text},
    {"SongDecade", "SongDecade", Form::Text},
    {"CDYear", "SongYear", Form::Text}, // the older tables carry no CD year
    {"Genre", "Genre", Form::Text},
    {"Rating", "Rating", Form::Text},
    {"Compilation", "Compilation", Form::Text},
    {"CommentTitle", "CommentTitle", Form::Text},
    {"CommentText", "CommentText", Form::Text},
    {"FileName", "FileName", Form::Text},
    {"FileDateTimeLow", "FileDateTimeLow", Form::Number},
    {"FileDateTimeHigh", "FileDateTimeHigh", Form::Number},
    {"DateAdded", "DateAdded", Form::Text},
    {"LastUpdated", "LastUpdated", Form::Text},
    {"HasLyrics", "HasLyrics", Form::Text},
    {"FileLength", "FileLength", Form::Number},
    {"TimesPlayed", "TimesPlayed", Form::Number},
    {"LastDateTimePlayed", "LastDateTimePlayed", Form::Date},
    {"Display", "Display", Form::Text},
};

// Gives dates one sortable text form whatever type the driver returned: a date with time becomes
// "2004-03-05T14:07:09" (fractions of a second are dropped), a plain date "2004-03-05". Anything
// else keeps its own text, trimmed but not checked to be a date.
QString DateValueText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    return value.toString().trimmed();
}

QVariant TransferValue(const QVariant& value, Form form)
{
    switch (form) {
    case Form::Text: return NullToStringConfigurator(value);
    case Form::Number: {
        // A missing number becomes 0, which keeps the invalid QVariant free to mean "not a number"
        // to the caller.
        if (value.isNull() || !value.isValid())
            return qint64{0};
        const auto number = NullToNumberConfigurator(value);
        if (!number)
            return {}; // refused below: a number column must not get text
        // Whole values are stored as integers: 215.0 becomes 215, while 3.5 stays a double. The
        // bound lies below the largest qint64 (about 9.22e18), so the cast cannot overflow.
        if (std::nearbyint(*number) == *number && std::fabs(*number) < 9.0e18)
            return static_cast<qint64>(*number);
        return *number;
    }
    // An empty date is passed on as an invalid value and does not stop the copy, because
    // TransferMusicLibrary rejects invalid values in Number columns alone.
    case Form::Date: return value.isNull() || !value.isValid() ? QVariant() : QVariant(DateValueText(value));
    }
    return {};
}

QString InsertSql(const QString& quotedName)
{
    // Both lists grow in the same loop, so there is exactly one mark for each column. The text is
    // the same for every row, and the caller builds it once per table.
    QStringList names;
    QStringList marks;
    for (const TransferColumn& c : kColumns) {
        names.append(QString::fromLatin1(c.target));
        marks.append(QStringLiteral("?"));
    }
    return QStringLiteral("INSERT INTO ") + quotedName + QStringLiteral(" (") + names.join(QStringLiteral(", "))
           + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString ProgressText(const QString& name, qint64 row, qint64 rows)
{
    return QStringLiteral("Automatically Transferring ") + name + QStringLiteral(" - Record #") + QString::number(row)
           + QStringLiteral(" of ") + QString::number(rows);
}

// Rows of an older table of any name (quoted, so the name cannot change
// the statement); -1 when they cannot be counted.
qint64 OlderRowCount(const QString& name)
{
    const auto rs = GetRecordset(QStringLiteral("SELECT Count(*) FROM ") + QuoteIdentifier(name), kPreviousLibrariesDB,
                                 {}, false);
    // The answer is -1 and not 0, so that the caller's test for a nonzero count also names a table
    // that could not be read.
    if (!rs || !rs->IsOpen() || rs->RecordCount() == 0)
        return -1;
    return rs->Rows().front().value(0).toLongLong();
}

// The notice for older libraries whose names cannot be library names.
QString NotTransferredMessage(const QStringList& names)
{
    return QStringLiteral("These Music Libraries could not be transferred because their names may only hold letters, "
                          "digits and \"_\":\n\n")
           + names.join(QStringLiteral("\n")) + QStringLiteral("\n\nThey remain in the previous version's file.");
}

} // namespace

QString PreviousLibrariesFile(const QString& programFolder)
{
    const QDir dir(programFolder);
    // The first file found wins, so the oldest one is considered only when the newer is absent. A
    // folder of that name does not count.
    for (const char* name : {kPreviousLibrariesDBFile, kOldestLibrariesDBFile}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

std::optional<QStringList> GetPreviousMusicLibraries()
{
    const QString sql = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    const auto rs = GetRecordset(sql, kPreviousLibrariesDB, {}, false);
    if (!rs || !rs->IsOpen()) {
        ShowErrorMessage(UnexpectedFatalErrorMessage(), QStringLiteral("frmStartUp"),
                         QStringLiteral("GetPreviousMusicLibraries"), 0,
                         LastDatabaseError() + QStringLiteral(" - SQL: ") + sql);
        // Nothing means the listing failed and was reported; a file without usable tables gives an
        // empty list instead, and the transfer then ends quietly.
        return std::nullopt;
    }
    QStringList names;
    for (const QVariantList& row : rs->Rows()) {
        const QString name = row.value(0).toString();
        if (!IsReservedTableName(name))
            names.append(name);
    }
    // SQLite's ORDER BY name normally puts capitals before small letters; this sort lists "abba"
    // ahead of "Beatles".
    names.sort(Qt::CaseInsensitive);
    return names;
}

TransferOutcome TransferMusicLibrary(const QString& name)
{
    if (!IsValidLibraryName(name))
        return TransferOutcome::Failed;
    const QString quoted = QuoteIdentifier(name);
    const auto older = GetRecordset(QStringLiteral("SELECT * FROM ") + quoted, kPreviousLibrariesDB, {}, false);
    if (!older || !older->IsOpen())
        return TransferOutcome::Failed;
    // Field positions are looked up once, in kColumns order, before the transaction begins.
    // SongYear's position appears twice, as it also feeds CDYear. sources[i] must keep belonging
    // to kColumns[i], which the copy loop relies on.
    std::vector<int> sources;
    for (const TransferColumn& c : kColumns) {
        const int index = older->FieldIndex(QString::fromLatin1(c.source));
        if (index < 0)
            return TransferOutcome::Failed; // an older column is missing: nothing changes
        sources.push_back(index);
    }

    BuildView& view = CurrentBuildView();
    // The DELETE belongs to the same transaction as the inserts, so a return without Commit brings
    // the emptied table's former rows back. The older rows were read beforehand, so a failed read
    // never reaches this point.
    DbTransaction transaction(Db::Libraries);
    if (!transaction.IsActive() || !ExecuteSQLCommand(QStringLiteral("DELETE FROM ") + quoted, Db::Libraries))
        return TransferOutcome::Failed;

    const QString insert = InsertSql(quoted);
    const qint64 rows = older->RecordCount();
    qint64 number = 0;
    for (const QVariantList& row : older->Rows()) {
        view.ProcessEvents();
        // The flag can change during ProcessEvents just above, so it is tested before each row.
        // Committing here also makes the DELETE final: a cancel after 40 of 150 rows leaves those
        // 40, not the table's earlier content.
        if (gblnCancelBuild) {
            transaction.Commit(); // the rows copied so far stay
            return TransferOutcome::Cancelled;
        }
        ++number;
        view.ShowWindow();
        view.SetStatus(ProgressText(name, number, rows));
        SqlParams values;
        for (size_t i = 0; i < std::size(kColumns); ++i) {
            const QVariant value = TransferValue(row.value(sources[i]), kColumns[i].form);
            if (kColumns[i].form == Form::Number && !value.isValid())
                return TransferOutcome::Failed; // rolled back: the table keeps its rows
            values.append(value);
        }
        if (!ExecuteSQLCommand(insert, Db::Libraries, values))
            return TransferOutcome::Failed;
    }
    if (!transaction.Commit())
        return TransferOutcome::Failed;
    view.SetStatus(QStringLiteral("Ready..."));
    return TransferOutcome::Copied;
}

void TransferPreviousMusicLibraries()
{
    BuildView& view = CurrentBuildView();
    // Returns the window and the build flag to idle. The paths that end on a cancel clear the flag
    // alone, as the window has left its busy state by then.
    const auto finish = [&view] {
        view.LeaveTransferBusyState();
        gblnBuildInProgress = false;
    };
    if (PreviousLibrariesFile(ProgramFolder()).isEmpty()) {
        finish();
        return;
    }
    if (AskQuestion(QStringLiteral("Velmora has detected a previous version of the program. \n\nWould you like to "
                                   "automatically transfer all of the existing Music Libraries to the new version?"),
                    QStringLiteral("Previous Version Detected"))
        != kAnswerYes) {
        finish();
        return;
    }
    const auto names = GetPreviousMusicLibraries();
    if (!names) {
        finish();
        return;
    }
    QStringList refused;
    for (const QString& name : *names) {
        // Set before events run, so that whatever they start already sees a build in progress.
        gblnBuildInProgress = true;
        view.ProcessEvents();
        if (gblnCancelBuild) {
            gblnBuildInProgress = false; // the window has already gone back to idle
            return;
        }
        if (!IsValidLibraryName(name)) {
            // Such a table could never be used as a library here; one that
            // holds songs is named to the operator rather than left behind
            // in the older file unannounced.
            if (OlderRowCount(name) != 0)
                refused.append(name);
            continue;
        }
        // Equal counts are taken as already transferred, without comparing contents. A table that
        // cannot be counted is taken as 0, so a library missing here whose older table is empty
        // compares 0 with 0 and is not created.
        const qint64 current = CountLibraryRows(name, kLibrariesDB).value_or(0);
        const qint64 previous = CountLibraryRows(name, kPreviousLibrariesDB).value_or(0);
        if (current == previous)
            continue;
        // A false result is normal for a table that already holds rows. With 120 current and 150
        // older rows CreateMusicLibrary leaves the table alone, and TransferMusicLibrary then
        // deletes the 120 and copies the 150.
        if (name.trimmed() != QLatin1String("MusicLibrary1") && !name.trimmed().isEmpty())
            CreateMusicLibrary(name);
        view.EnterTransferBusyState();
        // Cancelled alone ends the loop; after Failed the next library is still tried.
        if (TransferMusicLibrary(name) == TransferOutcome::Cancelled) {
            gblnBuildInProgress = false;
            return;
        }
    }
    finish();
    if (!refused.isEmpty())
        ShowErrorMessage({.message = NotTransferredMessage(refused),
                          .icon = MessageIcon::Information,
                          .title = QStringLiteral("Music Library NOT Transferred")});
}
