/*
 * Carries a cover search from the settings to a checked picture file, leaving the network transfer
 * to its callers. The address setting is made into a base by CoverServiceBase, CoverServiceRequest
 * appends the encoded query to it, and ParseCoverAnswer reads the XML that comes back.
 * UsableCandidateSize then judges a file already on disk. An empty URL means the service is off or
 * its address unusable, and it passes through the request step unchanged.
 */
#include "common/CoverService.h"

#include "common/OpenWebPage.h"
#include "common/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QXmlStreamReader>
#include <map>

namespace {

bool IsWellFormedWithoutDtd(const QByteArray& xml)
{
    // Walks the whole document before any value is taken from it, so a declaration that could
    // define entities is refused first.
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::DTD)
            return false;
    }
    return !reader.hasError();
}

} // namespace

CoverServiceSettings ReadCoverServiceSettings()
{
    CoverServiceSettings settings;
    settings.address = ReadSetting(QString::fromLatin1(kCoverServiceAddressSetting)).trimmed();
    const QString token = ReadSetting(QString::fromLatin1(kCoverServiceTokenSetting)).trimmed();
    if (!token.isEmpty())
        settings.token = token;
    return settings;
}

QUrl CoverServiceBase(const QString& addressSetting)
{
    const QString text = addressSetting.trimmed();
    if (text.isEmpty())
        return {};
    QUrl url(text, QUrl::StrictMode);
    if (!IsWebAddress(url))
        return {};
    // The request adds its own "?", so the base must not keep one. A host with "/?a=1" ends up
    // with the service path, while "/api?a=1" becomes "/api".
    url = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment); // also a lone "?"
    if (url.path().isEmpty() || url.path() == QLatin1String("/"))
        url.setPath(QString::fromLatin1(kCoverServicePath));
    return url;
}

QString URLEncode(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

QUrl CoverServiceRequest(const QUrl& base, const QString& token, const QString& artist, const QString& title,
                         const QString& type, int page)
{
    if (base.isEmpty())
        return {};
    QByteArray query = "t=" + QUrl::toPercentEncoding(QString::fromLatin1(kCoverAffiliateTag));
    query += "&dev-t=" + QUrl::toPercentEncoding(token);
    query += "&ArtistSearch=" + URLEncode(artist).toLatin1();
    query += "&mode=music&type=" + QUrl::toPercentEncoding(type);
    query += "&keywords=" + URLEncode(title).toLatin1();
    query += "&keyword-search=title&page=" + QByteArray::number(page) + "&f=xml";
    // The values are already escaped, so the text is taken as encoded and a "%26" inside an
    // artist's name stays data.
    return QUrl::fromEncoded(base.toEncoded() + '?' + query, QUrl::StrictMode);
}

std::optional<CoverAnswer> ParseCoverAnswer(const QByteArray& xml)
{
    if (xml.trimmed().isEmpty() || !IsWellFormedWithoutDtd(xml))
        return std::nullopt;
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement())
        return std::nullopt;

    CoverAnswer answer;
    bool inProducts = false;
    // Each turn handles one child of the root; the inner loop must use up that child to its end
    // tag, or the next turn would start inside it.
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        std::map<QString, QString> fields;
        QString ownText;
        while (!reader.atEnd()) {
            const auto token = reader.readNext();
            if (token == QXmlStreamReader::EndElement)
                break;
            if (token == QXmlStreamReader::Characters)
                ownText += reader.text();
            if (token == QXmlStreamReader::StartElement) {
                const QString field = reader.name().toString();
                // This also consumes the field's own end tag, so the EndElement that stops the
                // loop is the outer element's.
                const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                fields.emplace(field, text); // the first of a name counts
            }
        }
        if (name == QLatin1String("ErrorMsg"))
            answer.hasErrorMsg = true;
        if (name == QLatin1String("TotalPages")) {
            bool ok = false;
            const int pages = ownText.trimmed().toInt(&ok);
            // "12" gives 12, while "-3" and "many" both give 0.
            answer.totalPages = ok ? std::max(0, pages) : 0;
        }
        if (name == QLatin1String("Details"))
            inProducts = true;
        // The flag is never cleared: after the first Details, an element of another name also adds
        // a product, with empty strings for fields it lacks.
        if (inProducts) {
            CoverProduct product;
            product.name = fields[QStringLiteral("ProductName")];
            product.large = fields[QStringLiteral("ImageUrlLarge")];
            product.medium = fields[QStringLiteral("ImageUrlMedium")];
            product.small = fields[QStringLiteral("ImageUrlSmall")];
            answer.products.push_back(product);
        }
    }
    if (reader.hasError())
        return std::nullopt;
    return answer;
}

qint64 UsableCandidateSize(const QString& path, QImage* picture)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= 0)
        return 0;
    QImageReader reader(path);
    // The bytes decide the format, so a picture saved under the wrong extension still decodes.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        QFile::remove(path);
        return 0;
    }
    if (picture)
        *picture = image;
    // kCoverSizeThreshold is not applied here: a 200-byte file that decodes returns 200, and the
    // comparison is left to the caller.
    return info.size();
}
