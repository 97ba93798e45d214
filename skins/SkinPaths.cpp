/*
 * Builds the paths of skin files below the program folder. Skin names and skin file names pass
 * through one check, and a refused name travels on as an empty path: a skin name that fails gives
 * an empty folder, which in turn gives an empty file path. The active skin is read from
 * gstrActiveSkin at each call, so no path is kept when the skin changes.
 */
#include "skins/SkinPaths.h"

#include "common/ProgramContext.h"
#include "skins/SkinGlobals.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString FileInFolder(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || !IsSafePathComponent(name))
        return {};
    const QString path = QDir(folder).filePath(name);
    // A safe component cannot leave its folder; the check keeps it so if the
    // rule above ever widens.
    const QString base = QDir::cleanPath(QDir(folder).absolutePath()) + QLatin1Char('/');
    // The slash at the end of base matters: without it a sibling folder such as Skins2 would pass
    // as lying inside Skins.
    if (!QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(base))
        return {};
    return path;
}

QString ProgramFile(const QString& relativePath)
{
    QString rel = relativePath;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // QDir::filePath returns an absolute path unchanged, so a leading slash would drop the program
    // folder.
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return QDir(ProgramFolder()).filePath(rel);
}

QString SkinFolderOf(const QString& skinName)
{
    return FileInFolder(QDir(ProgramFolder()).filePath(QStringLiteral("Skins")), skinName);
}

QString SkinFolder()
{
    return SkinFolderOf(gstrActiveSkin);
}

QString SkinFile(const QString& fileName)
{
    return FileInFolder(SkinFolder(), fileName);
}

QStringList SkinPictureCandidates(const QString& baseName)
{
    QStringList out;
    for (const char* ext : {".bmp", ".jpg", ".gif"}) {
        const QString path = SkinFile(baseName + QLatin1String(ext));
        if (!path.isEmpty())
            out << path;
    }
    return out;
}

QString FindSkinPicture(const QString& baseName)
{
    for (const QString& path : SkinPictureCandidates(baseName)) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

bool IsThumbKey(const QString& key)
{
    if (key.size() == 1)
        return key.at(0).isLetterOrNumber();
    static const QRegularExpression decade(QStringLiteral("^(\\d{2}|\\d{4})'?s$"));
    return decade.match(key).hasMatch();
}

QString SkinThumbPicture(const QString& key, bool pressed)
{
    const QString suffix = pressed ? QStringLiteral("_pr.bmp") : QStringLiteral(".bmp");
    if (IsThumbKey(key)) {
        const QString path = SkinFile(key + suffix);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    // Only the key's own picture is tested for existence; this fallback path comes back whether or
    // not the file is there.
    return SkinFile(QStringLiteral("Button") + suffix);
}
