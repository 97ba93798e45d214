/*
 * Turns the server's version file into a VersionFileInfo, decides whether it offers something
 * newer and builds the texts shown to the operator. ParseVersionFile comes first; OffersNewVersion
 * then accepts only a readable result without ErrorMsg whose version is later than the running
 * one. The functions keep no state between calls.
 */
#include "player/startup/UpdateVersionFile.h"

#include "common/Version.h"

#include <QVersionNumber>
#include <QXmlStreamReader>

#include <cmath>

namespace {

constexpr qsizetype kMaxVersionFile = 64 * 1024;
constexpr QChar kLF(u'\n');

// Control characters other than LF go, so a server's CR/LF texts show as
// plain lines.
QString KeepLineFeedsOnly(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Tabs and carriage returns are dropped, not replaced: "a", CR, LF, tab, "b" becomes "a",
        // LF, "b".
        if (u == 10 || (u > 31 && u != 127))
            out.append(c);
    }
    return out;
}

} // namespace

VersionFileInfo ParseVersionFile(const QByteArray& answer)
{
    VersionFileInfo info;
    if (answer.trimmed().isEmpty() || answer.size() > kMaxVersionFile)
        return info;
    QXmlStreamReader xml(answer);
    int depth = 0;
    bool sawRoot = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // A DTD gives the default result, whose readable is false, so no version is offered.
        if (token == QXmlStreamReader::DTD)
            return VersionFileInfo{};
        if (token == QXmlStreamReader::StartElement) {
            // depth is 1 at the root and 2 at its children. Reading or skipping a child also
            // consumes its end tag, so the loop never sees that tag and the branch must lower
            // depth itself. The root's own end tag brings it back to 0.
            ++depth;
            if (depth == 1) {
                sawRoot = true;
                continue;
            }
            if (depth != 2) {
                xml.skipCurrentElement();
                --depth;
                continue;
            }
            const auto name = xml.name();
            if (name == QLatin1String("ErrorMsg")) {
                info.hasErrorMsg = true;
                xml.skipCurrentElement();
            } else if (name == QLatin1String("CurrentVersion")) {
                // Text inside nested elements is included. If the element occurs twice, the last
                // one wins.
                info.currentVersion = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (name == QLatin1String("ReleaseDate")) {
                info.releaseDate = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (name == QLatin1String("NewFeatures")) {
                info.newFeatures = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else {
                xml.skipCurrentElement();
            }
            --depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // A document that breaks off or is malformed is rejected as a whole, even when CurrentVersion
    // was already read.
    if (xml.hasError() || !sawRoot)
        return VersionFileInfo{};
    info.readable = true;
    // ErrorMsg overrides the rest wherever it stands among the children, which is why the fields
    // are cleared only after the loop.
    if (info.hasErrorMsg) {
        info.currentVersion.clear();
        info.releaseDate.clear();
        info.newFeatures.clear();
    }
    return info;
}

QString RunningVersionText()
{
    return VersionText();
}

bool IsNewerVersion(const QString& server, const QString& running)
{
    qsizetype suffix = 0;
    const QVersionNumber serverVersion = QVersionNumber::fromString(server.trimmed(), &suffix);
    // suffix is where the number ended, so trailing text rejects the version: "8.2.0" stops at 5
    // of 5 characters and passes, "8.2.0-beta" stops at 5 of 10 and does not.
    if (serverVersion.isNull() || suffix != server.trimmed().size())
        return false;
    return QVersionNumber::compare(serverVersion, QVersionNumber::fromString(running)) > 0;
}

bool OffersNewVersion(const VersionFileInfo& info, const QString& running)
{
    return info.readable && !info.hasErrorMsg && IsNewerVersion(info.currentVersion, running);
}

QString NewVersionQuestion(const VersionFileInfo& info)
{
    QString text = QStringLiteral("A new version, ") + info.currentVersion +
                   QStringLiteral(", is available for download.") + kLF +
                   QStringLiteral("This version was released on ") + info.releaseDate + QStringLiteral(".");
    // The whole paragraph is left out for blank features, so its heading never stands alone.
    if (!info.newFeatures.trimmed().isEmpty())
        text += QString(kLF) + kLF + QStringLiteral("Some of the new features in this version include: ") +
                kLF + KeepLineFeedsOnly(info.newFeatures) + kLF;
    text += QString(kLF) + kLF + QStringLiteral("Would you like to download this latest version?") + kLF +
            kLF + kLF +
            QStringLiteral("(Once the new version is downloaded, you will need to quit Velmora before you "
                           "can install it successfully.)");
    return text;
}

QString DownloadingText(const QString& version, const QString& folder)
{
    return QStringLiteral("Downloading Setup File For Version ") + version + QStringLiteral(" To: ") + kLF +
           folder + QStringLiteral("...");
}

QString DownloadSuccessQuestion(const QString& version, const QString& folder)
{
    return QStringLiteral("The setup file for version ") + version +
           QStringLiteral(" was successfully downloaded to:") + kLF + kLF + folder + kLF + kLF +
           QStringLiteral("Would you like to quit Velmora so you can install the new version now?");
}

QString GetFileNameFromURL(const QString& address)
{
    const qsizetype slash = address.lastIndexOf(QLatin1Char('/'));
    // "/files/Setup.zip" gives "Setup.zip"; an address ending in "/" gives an empty text, which
    // the caller has to handle.
    return slash < 0 ? address : address.mid(slash + 1);
}

double DownloadProgressStep(qint64 contentLength)
{
    // Also keeps the division below away from zero.
    if (contentLength <= 0)
        return 0.0;
    // For 3000000 bytes one chunk is 0.03413 percent; scaling by 10000, rounding to 341 and
    // scaling back gives 0.0341.
    return std::round(1024.0 / double(contentLength) * 100.0 * 10000.0) / 10000.0;
}
