// The schema-and-seed routine: every table on an empty folder, the seeded
// catalogue, and an existing database left as it was.
#include "common/Database.h"
#include "common/DefaultSettings.h"
#include "common/Globals.h"
#include "common/LibraryTable.h"
#include "common/Schema.h"
#include "common/SettingsCatalogue.h"
#include "common/SettingsStore.h"
#include "tests/support/TempProgramFolder.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using testsupport::TempProgramFolder;

namespace {

// Lists the user tables by name, leaving out those SQLite keeps for itself, such as
// sqlite_sequence. A failed query gives an empty list, which no caller here expects.
QStringList TablesOf(int selector)
{
    QStringList names;
    const auto rs = GetRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                "AND name NOT LIKE 'sqlite%' ORDER BY name"),
                                 selector);
    if (rs)
        for (const QVariantList& row : rs->Rows())
            names.append(row.value(0).toString());
    return names;
}

int Count(const QString& sql, int selector)
{
    // Gives -1 for a failed query or a missing row, so a check for 0 cannot pass because the table
    // is absent.
    const auto rs = GetRecordset(sql, selector);
    return rs && !rs->Eof() ? rs->Field(0).toInt() : -1;
}

QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

TEST(Schema, CreatesEveryTableOnAnEmptyFolder)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid()) << folder.Error().toStdString();

    EXPECT_EQ(TablesOf(kSettingsDB), QStringList{QStringLiteral("Settings")});
    EXPECT_EQ(TablesOf(kMainDB), Sorted({"EQ", "Genres", "Lyrics", "Queue", "Skins"}));
    EXPECT_EQ(TablesOf(kLibrariesDB), Sorted({"History", "MusicLibrary1"}));

    // Settings hold the seed table, one row per name, covering the catalogue,
    // the screen elements and the other settings the programs read.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Settings"), kSettingsDB), int(DefaultSettings().size()));
    // The two counts work together: the first finds missing or extra rows, this one finds repeated
    // names. If one name were seeded twice, the first would still agree and this would come out
    // one short.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(DISTINCT SettingName) FROM Settings"), kSettingsDB),
              int(DefaultSettings().size()));
    // Names are gathered from the seed list so that a setting added to the catalogue or the screen
    // elements without a seed fails by name.
    QSet<QString> seeded;
    for (const DefaultSetting& s : DefaultSettings())
        seeded.insert(QString::fromLatin1(s.name));
    for (const CatalogueEntry& e : SettingsCatalogue())
        EXPECT_TRUE(seeded.contains(QString::fromLatin1(e.name))) << e.name;
    for (const ScreenElementFlag& f : ScreenElementFlags())
        EXPECT_TRUE(seeded.contains(QString::fromLatin1(f.name))) << f.name;
    for (const char* name : {"CurrentMusicLibrary", "MusicPath", "CreateLog", "DownloadCoverArt", "UpdateBlankTags",
                             "BlankTagFormat", "AutoLaunch", "ExtractEmbeddedImages", "WatchFolders", "InitialUse"})
        EXPECT_TRUE(seeded.contains(QString::fromLatin1(name))) << name;
    EXPECT_EQ(ReadSetting(QStringLiteral("BlankTagFormat")), QStringLiteral("%A - %T"));
    EXPECT_EQ(ReadSetting(QStringLiteral("CurrentMusicLibrary")), QStringLiteral("MusicLibrary1"));
    EXPECT_EQ(ReadSetting(QStringLiteral("ActiveSkin")), QStringLiteral("Classic"));
    EXPECT_EQ(ReadSetting(QStringLiteral("CreditMode")), QStringLiteral("False"));

    // The library table has exactly the 25 columns in order; genres are seeded.
    const auto rs = GetRecordset(QStringLiteral("SELECT * FROM MusicLibrary1"), kLibrariesDB);
    ASSERT_TRUE(rs);
    // The lists are compared in order, and the literal 25 below catches a column added to or
    // dropped from both sides alike.
    EXPECT_EQ(rs->FieldNames(), LibraryColumns());
    EXPECT_EQ(LibraryColumns().size(), 25);
    EXPECT_GT(Count(QStringLiteral("SELECT Count(*) FROM Genres WHERE Genre = 'rock'"), kMainDB), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM Skins"), kMainDB), 0);
    // Indexes that SQLite creates by itself for UNIQUE or PRIMARY KEY are listed in sqlite_master
    // too and would raise this number.
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE type = 'index' "
                                   "AND tbl_name = 'MusicLibrary1'"),
                    kLibrariesDB),
              6);
}

TEST(Schema, LeavesExistingDataAndAddsOnlyMissingTables)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    // Turns the fresh folder into a used one: a changed row, a deleted row, a dropped table, and a
    // library of another name in place of the default.
    WriteSetting(QStringLiteral("ActiveSkin"), QStringLiteral("Operator's Own"));
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("DELETE FROM Settings WHERE SettingName = 'CrossFade'"), kSettingsDB));
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("DROP TABLE Lyrics"), kMainDB));
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("CREATE TABLE Rock (Filename TEXT)"), kLibrariesDB));
    ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("DROP TABLE MusicLibrary1"), kLibrariesDB));
    // Nothing stays open, so the call below has to work from the files as a new start would.
    CloseAllConnections();

    QString error;
    ASSERT_TRUE(EnsureDatabases(folder.Path(), &error)) << error.toStdString();

    EXPECT_EQ(ReadSetting(QStringLiteral("ActiveSkin")), QStringLiteral("Operator's Own"));
    EXPECT_EQ(ReadSetting(QStringLiteral("CrossFade")), QString()) << "rows of an existing table are not re-seeded";
    EXPECT_TRUE(TablesOf(kMainDB).contains(QStringLiteral("Lyrics")));
    // Rock alone beside History is enough to count as a library, so the dropped MusicLibrary1 does
    // not come back.
    EXPECT_EQ(TablesOf(kLibrariesDB), Sorted({"History", "Rock"})) << "a file with a library gets no default one";
}

TEST(Schema, RefusesAFileThatIsNotADatabase)
{
    TempProgramFolder folder(VelmoraProgram::Player, false);
    QFile junk(folder.FilePath(QString::fromLatin1(kSettingsDBFile)));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // A SQLite file starts with a fixed header text, which these bytes lack. An empty file would
    // not do for this test, since SQLite takes one as a new database.
    junk.write(QByteArray(4096, 'x'));
    junk.close();

    QString error;
    EXPECT_FALSE(EnsureDatabases(folder.Path(), &error));
    EXPECT_FALSE(error.isEmpty());
    // Refusing is not enough: the content must be the same byte for byte, neither replaced nor
    // extended with tables.
    QFile check(folder.FilePath(QString::fromLatin1(kSettingsDBFile)));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray(4096, 'x'));
}
