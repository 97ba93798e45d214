// A statement's values made ready to bind (declared with the data layer).
#include "common/Database.h"

#include <QDate>
#include <QDateTime>
#include <QStringEncoder>

namespace {

// The bytes stored for a value that is neither a number nor a string.
QByteArray OtherValueBytes(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QByteArray: return v.toByteArray();
    // Seconds are the finest unit kept, and no time zone is written.
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8();
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    default: return v.toString().toUtf8();
    }
}

} // namespace

// Goes over the values twice: once to size the buffer, once to pack. Numbers lie in the field
// itself; text and blobs lie in m_bytes, and their field holds offset and length.
PackedParams::PackedParams(const SqlParams& params)
{
    qsizetype textUnits = 0;
    for (const QVariant& v : params)
        if (v.typeId() == QMetaType::QString)
            textUnits += static_cast<const QString*>(v.constData())->size();
    Reserve(params.size(), textUnits);
    for (const QVariant& v : params) {
        // A null still takes up a field, so fields and parameters stay in the same order and
        // number.
        if (!v.isValid() || v.isNull()) {
            m_fields.emplace_back();
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort: AddInteger(v.toLongLong()); break;
        // The bits are kept, so a value above 9223372036854775807 is carried as a negative number:
        // 18446744073709551615 becomes -1.
        case QMetaType::ULongLong:
        case QMetaType::ULong: AddInteger(static_cast<qint64>(v.toULongLong())); break;
        case QMetaType::Double:
        case QMetaType::Float: {
            Field f;
            f.kind = Kind::Real;
            f.real = v.toDouble();
            m_fields.push_back(f);
            break;
        }
        case QMetaType::QString: AddText(*static_cast<const QString*>(v.constData())); break;
        default:
            AddBytes(v.typeId() == QMetaType::QByteArray ? Kind::Blob : Kind::Text, OtherValueBytes(v));
            break;
        }
    }
}

// Reserves the worst case for the strings only. Dates and blobs can still make m_bytes grow and
// move, which does no harm because fields hold offsets, not pointers.
void PackedParams::Reserve(qsizetype values, qsizetype textUnits)
{
    m_fields.reserve(static_cast<std::size_t>(values));
    m_bytes.reserve(QStringEncoder(QStringEncoder::Utf8).requiredSpace(textUnits));
}

// Grows the buffer to the worst case, encodes straight into it and cuts off the rest. Example:
// with 10 bytes packed, "é" gets offset 10 and length 2, and the buffer ends at 12 bytes.
void PackedParams::AddText(QStringView text)
{
    Field f;
    f.kind = Kind::Text;
    f.offset = m_bytes.size();
    QStringEncoder utf8(QStringEncoder::Utf8);
    m_bytes.resize(f.offset + utf8.requiredSpace(text.size()));
    // Taken after the resize, which may move the buffer.
    char* const begin = m_bytes.data() + f.offset;
    f.length = utf8.appendToBuffer(begin, text) - begin;
    m_bytes.truncate(f.offset + f.length);
    m_fields.push_back(f);
}

void PackedParams::AddBytes(Kind kind, const QByteArray& bytes)
{
    Field f;
    f.kind = kind;
    f.offset = m_bytes.size();
    f.length = bytes.size();
    m_bytes.append(bytes);
    m_fields.push_back(f);
}

void PackedParams::AddInteger(qint64 value)
{
    Field f;
    f.kind = Kind::Integer;
    f.integer = value;
    m_fields.push_back(f);
}
