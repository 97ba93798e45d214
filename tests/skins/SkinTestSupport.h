#pragma once
// Shared fixture of the skin tests: a private program folder whose active
// skin "Test" has a folder of its own, and helpers to write skin rows and
// small pictures.
#include "common/Database.h"
#include "common/ProgramContext.h"
#include "common/SettingsStore.h"
#include "skins/SkinGlobals.h"
#include "skins/SkinTable.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

class SkinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::make_unique<testsupport::TempProgramFolder>();
        ASSERT_TRUE(folder->IsValid()) << folder->Error().toStdString();
        options.Reset();
        options.Set(gstrActiveSkin, QStringLiteral("Test"));
        options.Set(gblnTouchscreen, false);
        options.Set(gblnUseAllCaps, false);
        options.Set(gblnMouseOverSound, false);
        options.Set(gblnMouseClickSound, false);
        options.Set(gintSkinButtonCount, 0);
        QDir().mkpath(SkinDir());
        QDir().mkpath(folder->FilePath(QStringLiteral("Images")));
        InvalidateSkinTable();
        statusLines.clear();
        SetStatusSink([this](const QString& text) { statusLines << text; });
    }

    void TearDown() override
    {
        SetStatusSink(nullptr);
        InvalidateSkinTable();
        folder.reset();
    }

    QString SkinDir() const { return folder->FilePath(QStringLiteral("Skins/Test")); }

    // Rows in the order given (the table keeps insertion order).
    void Rows(const std::vector<std::pair<QString, QString>>& rows, const QString& skin = QStringLiteral("Test"))
    {
        for (const auto& [name, value] : rows)
            WriteSkinSetting(skin, name, value);
    }

    static QString WritePicture(const QString& path, const QColor& colour = Qt::blue, QSize size = {8, 8})
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QString suffix = QFileInfo(path).suffix().toLower();
        // Qt writes no GIF: a PNG under a .gif name still loads by content.
        img.save(path, suffix == QLatin1String("gif") ? "png" : nullptr);
        return path;
    }

    testsupport::ScopedOptions options;
    std::unique_ptr<testsupport::TempProgramFolder> folder;
    QStringList statusLines;
};
