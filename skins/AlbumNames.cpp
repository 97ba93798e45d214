#include "skins/AlbumNames.h"

#include "common/Database.h"
#include "common/Globals.h"
#include "common/LibraryNames.h"
#include "common/PlayerSettings.h"

#include <QLocale>
#include <QWidget>

#include <cmath>

namespace {

// The platform's general numeric test: blanks around, a sign, a decimal
// point are all accepted ("1999", "1.50", "-123", " 12 ").
bool ReadsAsNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value); // "inf" and "nan" are words, not numbers
}

QDateTime ParseDateAdded(const QString& text)
{
    const QString t = text.trimmed();
    for (const auto format : {Qt::ISODateWithMs, Qt::ISODate}) {
        QDateTime dt = QDateTime::fromString(t, format);
        if (dt.isValid())
            return dt;
    }
    const QDate d = QDate::fromString(t, Qt::ISODate);
    if (d.isValid())
        return QDateTime(d, QTime(0, 0));
    // Older libraries may hold dates in the US form.
    for (const char* f : {"M/d/yyyy h:mm:ss AP", "M/d/yyyy H:mm:ss", "M/d/yyyy"}) {
        QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    return {};
}

} // namespace

QString StripYearFromAlbum(const QString& album)
{
    const QString t = album.trimmed();
    const qsizetype n = t.size();
    if (n < 6)
        return album;
    if (t.at(n - 1) != QLatin1Char(')'))
        return album;
    if (!ReadsAsNumber(t.mid(n - 5, 4)))
        return album;
    if (t.at(n - 6) != QLatin1Char('('))
        return album;
    QString out = t.left(n - 6);
    while (!out.isEmpty() && out.back() == QLatin1Char(' '))
        out.chop(1);
    return out;
}

bool IsNewByDateAdded(const QString& dateAdded, const QDate& today, int days)
{
    if (dateAdded.trimmed().isEmpty())
        return false;
    const QDateTime added = ParseDateAdded(dateAdded);
    if (!added.isValid())
        return false;
    // Calendar arithmetic as the stored dates read (wall-clock days), so a
    // daylight-saving change inside the window does not move the boundary.
    const QDate day = added.date();
    const double dayFraction = double(added.time().msecsSinceStartOfDay()) / 86400000.0;
    const double diffDays = double(day.daysTo(today)) - dayFraction;
    return diffDays < double(days);
}

void ShowAlbumNewIndicator(const QString& artist, const QString& album, QWidget* badge, const QDate& today)
{
    if (!badge)
        return;
    badge->setVisible(false);
    const QString table = LibraryTableSql(gstrCurrentMusicLibrary);
    if (!gblnDisplayNew || table.isEmpty())
        return;
    auto query = [&](const char* column) {
        return GetRecordset(QStringLiteral("SELECT DateAdded FROM ") + table + QStringLiteral(" WHERE ")
                                + QLatin1String(column) + QStringLiteral(" = ? AND Album = ?"),
                            Db::Libraries, {artist, album});
    };
    auto rs = query("Artist");
    if (!rs || rs->RecordCount() == 0)
        rs = query("BandName");
    if (!rs)
        return;
    for (const QVariantList& row : rs->Rows()) {
        const QVariant v = row.value(0);
        // An empty or unreadable date is not new; the album's other songs still count.
        if (!v.isNull() && IsNewByDateAdded(v.toString(), today, gintDisplayNewDays)) {
            badge->setVisible(true);
            return;
        }
    }
}
