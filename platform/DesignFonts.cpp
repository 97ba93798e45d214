#include "platform/DesignFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

namespace {

constexpr const char* kTahoma = "Tahoma";
constexpr const char* kTahomaFiles[] = {"tahoma.ttf", "tahomabd.ttf"};

bool HasTahoma()
{
    return QFontDatabase::families().contains(QLatin1String(kTahoma), Qt::CaseInsensitive);
}

// Whether "/" leaves more than a quarter of its advance blank after its ink;
// the design faces leave a pixel at most, Wine's Tahoma Bold over a third.
bool SlashLeavesAGap(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(QLatin1Char('/'));
    return advance - metrics.tightBoundingRect(QStringLiteral("/")).right() > advance / 4;
}

} // namespace

QStringList DesignFontFolders()
{
    return {QStringLiteral("/usr/share/wine/fonts"), QStringLiteral("/usr/share/fonts/truetype/wine"),
            QStringLiteral("/usr/local/share/wine/fonts")};
}

QString LoadDesignFonts(const QStringList& folders)
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    if (!HasTahoma()) {
        for (const QString& folder : folders) {
            int added = 0;
            for (const char* file : kTahomaFiles) {
                const QString path = QDir(folder).filePath(QLatin1String(file));
                if (QFileInfo(path).isFile() && QFontDatabase::addApplicationFont(path) >= 0)
                    ++added;
            }
            if (added > 0)
                break;
        }
    }
    // Without the faces the narrowest installed sans keeps most captions
    // inside their boxes (the plain fallback is wider than Tahoma).
    if (!HasTahoma())
        QFont::insertSubstitutions(QLatin1String(kTahoma),
                                   {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans")});
    return QFontInfo(QFont(QLatin1String(kTahoma))).family();
}

QFont DesignWindowFont()
{
    QFont font{QString::fromLatin1(kTahoma)};
    font.setPointSizeF(8.25);
    return font;
}

QFont PathFont(const QFont& font)
{
    if (!font.bold() || !SlashLeavesAGap(font))
        return font;
    QFont regular = font;
    regular.setBold(false);
    return regular;
}
