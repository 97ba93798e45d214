/*
 * Gathers facts about the screen, the operating system and the program and turns them into text.
 * The screen size is reduced to one of three classes, which GetScreenResolution also stores in the
 * shared gintResolutionClass. For the operating system, collecting and wording are kept apart:
 * ReadOsFacts asks the files and the kernel, while FormatOSVersion depends only on the struct it
 * is given and can be run on made-up facts.
 */
#include "common/SystemInfo.h"

#include "common/Version.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QStringList>

#include <sys/utsname.h>

namespace {

// os-release is KEY=value lines, values optionally quoted.
QHash<QString, QString> ParseOsRelease(const QString& text)
{
    QHash<QString, QString> values;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        // The test below skips a line without "=" (-1) as well as one with an empty key (0).
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || eq <= 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        // The length test matters for a value that is a single quote mark, which would otherwise
        // match itself as both opening and closing quote.
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
            && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        value.replace(QLatin1String("\\\""), QLatin1String("\""));
        // A key that occurs twice keeps its last value.
        values.insert(line.left(eq), value);
    }
    return values;
}

} // namespace

int ResolutionClassFor(int widthPixels, int heightPixels)
{
    // Both sides must fit: 640 x 600 falls into class 800, and 1280 x 480 into class 1024.
    if (widthPixels <= 640 && heightPixels <= 480)
        return 640;
    if (widthPixels <= 800 && heightPixels <= 600)
        return 800;
    return 1024;
}

QString ResolutionClassText(int resolutionClass)
{
    switch (resolutionClass) {
    case 640: return QStringLiteral("640x480");
    case 800: return QStringLiteral("800x600");
    default: return QStringLiteral("1024x768");
    }
}

QString GetScreenResolution()
{
    int width = 1024;
    int height = 768;
    // Without a GUI application or a screen the 1024 x 768 defaults stand, which gives class 1024.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            width = screen->geometry().width();
            height = screen->geometry().height();
        }
    }
    gintResolutionClass = ResolutionClassFor(width, height);
    return ResolutionClassText(gintResolutionClass);
}

OsFacts ReadOsFacts()
{
    OsFacts facts;
    // The first file that opens ends the search, even if it turns out to be empty.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            facts.osRelease = QString::fromUtf8(file.read(64 * 1024));
            break;
        }
    }
    utsname names{};
    if (uname(&names) == 0) {
        facts.kernelName = QString::fromLocal8Bit(names.sysname);
        facts.kernelRelease = QString::fromLocal8Bit(names.release);
        facts.kernelBuild = QString::fromLocal8Bit(names.version);
    }
    return facts;
}

QString FormatOSVersion(const OsFacts& facts)
{
    const QHash<QString, QString> release = ParseOsRelease(facts.osRelease);
    QString name = release.value(QStringLiteral("PRETTY_NAME"));
    if (name.isEmpty())
        name = release.value(QStringLiteral("NAME"));
    if (name.isEmpty() && facts.kernelName.isEmpty())
        return QStringLiteral("Linux (Unknown)");
    // The kernel name then appears twice, as in "Linux,  Kernel Linux 6.1.0".
    if (name.isEmpty())
        name = facts.kernelName;

    QString text = name;
    const QString version = release.value(QStringLiteral("VERSION_ID"));
    if (!version.isEmpty())
        text += QStringLiteral(",  Version ") + version;
    if (!facts.kernelRelease.isEmpty())
        text += QStringLiteral(",  Kernel ") + facts.kernelName + QLatin1Char(' ') + facts.kernelRelease;
    if (!facts.kernelBuild.isEmpty())
        text += QStringLiteral(",  Build ") + facts.kernelBuild;
    return text;
}

QString GetOSVersion() { return FormatOSVersion(ReadOsFacts()); }

QString ProgramVersionText()
{
    return VersionText();
}
