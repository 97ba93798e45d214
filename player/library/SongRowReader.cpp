#include "player/library/SongRowReader.h"

#include <QVariant>

#include <sqlite3.h>

#include <charconv>
#include <cstdint>
#include <cstring>

namespace songrows {

const QStringList& SongColumns()
{
    static const QStringList columns = {
        QStringLiteral("Title"),    QStringLiteral("Artist"),      QStringLiteral("Album"),
        QStringLiteral("BandName"), QStringLiteral("Duration"),    QStringLiteral("Seconds"),
        QStringLiteral("SongYear"), QStringLiteral("CDYear"),      QStringLiteral("FileName"),
        QStringLiteral("Track"),    QStringLiteral("Rating"),      QStringLiteral("Compilation"),
        QStringLiteral("DateAdded"), QStringLiteral("LastUpdated"), QStringLiteral("Display")};
    return columns;
}

QString ToText(std::string_view bytes)
{
    // Plain ASCII, most library text, widens as it is; only other text
    // needs decoding.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ULL)
            return QString::fromUtf8(bytes.data(), qsizetype(n));
    }
    for (; i < n; ++i)
        if (p[i] >= 0x80)
            return QString::fromUtf8(bytes.data(), qsizetype(n));
    return QString::fromLatin1(bytes.data(), qsizetype(n));
}

bool IsHidden(const QString& display) { return display.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0; }

ColumnBytes ColumnReader::Read(sqlite3_stmt* stmt, int col)
{
    // One call for the column's value, then plain reads of it: the
    // connections are opened without their own mutex and used by one
    // thread, so the value needs no protection.
    sqlite3_value* value = sqlite3_column_value(stmt, col);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return {{}, true, false};
    case SQLITE_TEXT: {
        // The bytes as stored: asking for text would copy each value only
        // to end it with a zero.
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
        return {{bytes ? bytes : "", size_t(sqlite3_value_bytes(value))}, false, true};
    }
    case SQLITE_INTEGER: {
        // The decimal text the data layer gives for a whole number.
        std::string& text = m_numbers[size_t(col) % m_numbers.size()];
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_value_int64(value)).ptr;
        text.assign(digits, end);
        return {text, false, false};
    }
    case SQLITE_FLOAT: {
        std::string& text = m_numbers[size_t(col) % m_numbers.size()];
        text = QVariant(sqlite3_value_double(value)).toString().toStdString();
        return {text, false, false};
    }
    default: {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return {{bytes ? bytes : "", size_t(sqlite3_value_bytes(value))}, false, false};
    }
    }
}

std::optional<size_t> SongRowReader::Read(sqlite3_stmt* stmt)
{
    ColumnBytes columns[cCount];
    columns[cDisplay] = m_reader.Read(stmt, cDisplay);
    if (Hidden(columns[cDisplay]))
        return std::nullopt;
    for (int c = 0; c < cCount; ++c)
        if (kFieldOf[c] != kNotKept)
            columns[c] = m_reader.Read(stmt, c);
    return Read(columns);
}

std::optional<size_t> SongRowReader::Read(const ColumnBytes* columns)
{
    if (Hidden(columns[cDisplay]))
        return std::nullopt;
    SongCache::Row row;
    for (int c = 0; c < cCount; ++c) {
        const SongCache::Field f = kFieldOf[c];
        if (f == kNotKept)
            continue;
        row.at[f] = c == cTitle || c == cFileName ? Unique(columns[c])
                                                  : Shared(columns[c], c, c == cDateAdded || c == cLastUpdated);
    }
    m_cache.AppendRow(row);
    return m_cache.size() - 1;
}

bool SongRowReader::Hidden(const ColumnBytes& display)
{
    if (!display.isText)
        return IsHidden(QString::fromUtf8(display.bytes.data(), qsizetype(display.bytes.size())));
    return display.bytes.size() == 1 && (display.bytes[0] == 'N' || display.bytes[0] == 'n');
}

SongCache::TextId SongRowReader::Unique(const ColumnBytes& column) { return m_cache.AddText(ToText(column.bytes)); }

SongCache::TextId SongRowReader::Shared(const ColumnBytes& column, int col, bool trimmed)
{
    if (column.isNull)
        return 0;
    const std::string_view bytes = column.bytes;
    // Songs of an album arrive together: most texts repeat the row before.
    Last& last = m_last[size_t(col)];
    if (last.valid && last.bytes == bytes)
        return last.id;
    TextIds& ids = trimmed ? m_trimmedIds : m_ids;
    auto found = ids.find(bytes);
    if (found == ids.end()) {
        QString text = ToText(bytes);
        const SongCache::TextId id = m_cache.AddText(trimmed ? text.trimmed() : std::move(text));
        found = ids.emplace(std::string(bytes), id).first;
    }
    // The map's nodes stay where they are: its key outlives the statement's bytes.
    last.bytes = found->first;
    last.id = found->second;
    last.valid = true;
    return last.id;
}

Statement Prepare(sqlite3* db, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        raw = nullptr;
    }
    return Statement(raw, sqlite3_finalize);
}

} // namespace songrows
