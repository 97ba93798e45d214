// The settings store when the file is not as it should be: held by another
// program (against writers, or against readers too), in a folder that
// cannot be written, on a full disk, or without its table or rows. The
// window's thread never waits long, nothing is lost, and each cause is told
// once, as what it is.
#include "common/ContactSettings.h"
#include "common/Database.h"
#include "common/DefaultSettings.h"
#include "common/Globals.h"
#include "common/OperatorPassword.h"
#include "common/SettingsStore.h"
#include "common/WriteFailures.h"
#include "tests/support/DamagedFiles.h"
#include "tests/support/DialogFit.h"
#include "tests/support/FileSystemFaults.h"
#include "tests/support/HeldDatabase.h"
#include "tests/support/TempProgramFolder.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using testsupport::FileSystemFault;
using testsupport::OtherProgram;
using testsupport::ReportCapture;
using testsupport::ScopedFileSystemFault;
using testsupport::ShowsWhole;
using testsupport::TempProgramFolder;

namespace {

// What each test leaves behind goes: waiting writes, reported problems,
// files remembered as held.
struct CleanStore {
    CleanStore() { Clear(); }
    ~CleanStore() { Clear(); }
    static void Clear()
    {
        ForgetPendingSettings();
        ResetWriteFailures();
        ForgetHeldDatabases();
    }
};

qint64 Elapsed(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.elapsed();
}

int StoredSettings()
{
    const auto rs = GetRecordset(QStringLiteral("SELECT Count(*) FROM Settings"), Db::Settings);
    return rs && !rs->Eof() ? rs->Field(0).toInt() : -1;
}

} // namespace

TEST(SettingsFaults, AWriteToAHeldFileWaitsBrieflyAndIsStoredWhenTheOtherProgramLetsGo)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    CleanStore clean;
    WriteSetting(QStringLiteral("VolumeLevel"), QStringLiteral("50"));
    OtherProgram other(gstrSettingsDBPath);
    ASSERT_TRUE(other.HoldAgainstWriters());
    ReportCapture capture;

    // Two touches that write settings, each bounded: the first finds the
    // file held and holds the window a moment at most; the second does not
    // wait for it again.
    EXPECT_LT(Elapsed([] { WriteSetting(QStringLiteral("VolumeLevel"), QStringLiteral("30")); }), 2000);
    EXPECT_LT(Elapsed([] { WriteSetting(QStringLiteral("ShowTimeRemaining"), true); }), WindowThreadBusyWaitMs());
    EXPECT_TRUE(SettingsWritesPending());
    EXPECT_EQ(ReadSetting(QStringLiteral("VolumeLevel")), QStringLiteral("30")); // read as written
    EXPECT_EQ(other.Value("VolumeLevel"), QStringLiteral("50"));                 // not in the file yet
    ASSERT_EQ(capture.reports.size(), 1u);
    EXPECT_TRUE(capture.reports[0].message.startsWith(QStringLiteral("The settings are in use by another program.")))
        << capture.reports[0].message.toStdString();
    EXPECT_FALSE(capture.reports[0].modal);
    EXPECT_EQ(capture.exits, 0);

    // The retry finds the file still held, and says nothing more.
    EXPECT_FALSE(RetryPendingSettings());
    other.LetGo();
    EXPECT_TRUE(RetryPendingSettings());
    EXPECT_FALSE(SettingsWritesPending());
    EXPECT_EQ(other.Value("VolumeLevel"), QStringLiteral("30"));
    EXPECT_EQ(other.Value("ShowTimeRemaining"), QStringLiteral("True"));
    EXPECT_EQ(capture.reports.size(), 1u);

    // Held again later: told again.
    ForgetHeldDatabases();
    ASSERT_TRUE(other.HoldAgainstWriters());
    WriteSetting(QStringLiteral("VolumeLevel"), QStringLiteral("10"));
    EXPECT_EQ(capture.reports.size(), 2u);
    other.LetGo();
}

TEST(SettingsFaults, AFileHeldAgainstReadersLeavesThePlayerRunningOnTheDefaults)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    CleanStore clean;
    WriteSetting(QStringLiteral("ActiveSkin"), QStringLiteral("Stored Skin"));
    CloseAllConnections(); // the player starts while the file is held
    const SettingsCache cacheBefore = garrSettings;
    garrSettings.clear();
    OtherProgram other(gstrSettingsDBPath);
    ASSERT_TRUE(other.HoldAgainstReaders());
    ReportCapture capture;

    bool flag = false;
    QString skin;
    const qint64 waited = Elapsed([&] {
        ReadSavedSettings();
        skin = ReadSetting(QStringLiteral("ActiveSkin"));
        flag = ReadBooleanSetting(QStringLiteral("ShowQueueButton"));
        WriteSetting(QStringLiteral("VolumeLevel"), QStringLiteral("20"));
        WriteSetting(QStringLiteral("ActiveSkin"), skin); // a screen writing back what it was told
    });
    EXPECT_LT(waited, 2000);
    EXPECT_EQ(capture.exits, 0);
    EXPECT_EQ(garrSettings.size(), DefaultSettings().size());
    EXPECT_EQ(skin, QStringLiteral("Classic")); // a new folder's default
    EXPECT_TRUE(flag);
    ASSERT_EQ(capture.reports.size(), 1u);
    EXPECT_TRUE(capture.reports[0].message.startsWith(QStringLiteral("The settings are in use by another program.")));

    other.LetGo();
    ForgetHeldDatabases();
    EXPECT_TRUE(RetryPendingSettings());
    EXPECT_EQ(ReadSetting(QStringLiteral("ActiveSkin")), QStringLiteral("Stored Skin")); // not the default
    EXPECT_EQ(ReadSetting(QStringLiteral("VolumeLevel")), QStringLiteral("20"));
    garrSettings = cacheBefore;
}

TEST(SettingsFaults, AReadOnlyFolderIsReadAsItStandsAndSaysWhyNothingIsStored)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    CleanStore clean;
    WriteSetting(QStringLiteral("ActiveSkin"), QStringLiteral("Stored Skin"));
    ReportCapture capture;
    {
        ScopedFileSystemFault readOnly(FileSystemFault::ReadOnly);
        EXPECT_EQ(ReadSetting(QStringLiteral("ActiveSkin")), QStringLiteral("Stored Skin"));
        ASSERT_EQ(capture.reports.size(), 1u);
        EXPECT_TRUE(capture.reports[0].message.startsWith(QStringLiteral("The program folder cannot be written:")))
            << capture.reports[0].message.toStdString();

        // A touch's write waits for the folder; a skin write is refused
        // without another message; an operator's save says why, each time.
        WriteSetting(QStringLiteral("VolumeLevel"), QStringLiteral("20"));
        EXPECT_EQ(ReadSetting(QStringLiteral("VolumeLevel")), QStringLiteral("20"));
        WriteSkinSetting(QStringLiteral("Stored Skin"), QStringLiteral("cmdNavCaption1"), QStringLiteral("Go"));
        EXPECT_EQ(capture.reports.size(), 1u);
        const std::vector<std::pair<QString, QString>> save{{QStringLiteral("UseAllCaps"), QStringLiteral("True")}};
        EXPECT_EQ(SaveSettings(save), SettingsSave::NotStored);
        EXPECT_EQ(SaveSettings(save), SettingsSave::NotStored);
        ASSERT_EQ(capture.reports.size(), 3u);
        EXPECT_TRUE(capture.reports[2].message.startsWith(
            QStringLiteral("The settings were not saved: the program folder cannot be written:")));
        EXPECT_EQ(capture.exits, 0);

        readOnly.Set(FileSystemFault::None);
        EXPECT_TRUE(RetryPendingSettings());
    }
    EXPECT_EQ(ReadSetting(QStringLiteral("VolumeLevel")), QStringLiteral("20"));
    EXPECT_EQ(ReadSetting(QStringLiteral("UseAllCaps")), QStringLiteral("False"));
}

// One file that cannot be written in a folder that can (a read-only mount
// of that file alone) is named as that file, not as the whole folder, with
// what to do; a save the operator asks for says the same.
TEST(SettingsFaults, AFileThatAloneCannotBeWrittenIsNamedAsThatFile)
{
    for (const Db db : {Db::Settings, Db::Main}) {
        TempProgramFolder folder;
        ASSERT_TRUE(folder.IsValid());
        CleanStore clean;
        const QString path = DatabasePath(db);
        SCOPED_TRACE(path.toStdString());
        ReportCapture capture;
        ScopedFileSystemFault readOnly(FileSystemFault::ReadOnlyFile, path);
        if (db == Db::Settings)
            WriteSetting(QStringLiteral("VolumeLevel"), QStringLiteral("20"));
        else
            EXPECT_FALSE(ExecuteSQLCommand(QStringLiteral("INSERT INTO Genres (Genre) VALUES ('Polka')"), Db::Main));
        ASSERT_EQ(capture.reports.size(), 1u);
        const QString noun = db == Db::Settings ? QStringLiteral("The settings file") : QStringLiteral("The main database");
        EXPECT_EQ(capture.reports[0].title, QStringLiteral("File Cannot Be Written"));
        EXPECT_TRUE(capture.reports[0].message.startsWith(noun + QStringLiteral(" cannot be written:\n\n") + path + QStringLiteral("\n\n")))
            << capture.reports[0].message.toStdString();
        EXPECT_TRUE(capture.reports[0].message.contains(QStringLiteral("give the file back its write permission")));
        EXPECT_FALSE(capture.reports[0].message.contains(QStringLiteral("program folder")));
        if (db == Db::Settings) {
            const std::vector<std::pair<QString, QString>> save{{QStringLiteral("UseAllCaps"), QStringLiteral("True")}};
            EXPECT_EQ(SaveSettings(save), SettingsSave::NotStored);
            ASSERT_EQ(capture.reports.size(), 2u);
            EXPECT_TRUE(capture.reports[1].message.startsWith(
                QStringLiteral("The settings were not saved: the settings file cannot be written:\n\n") + path))
                << capture.reports[1].message.toStdString();
        }
        EXPECT_EQ(capture.exits, 0);
    }
}

// Settings that cannot be read because a folder, or another program's
// database, stands under the settings file's name are named with the file
// and what to do; nothing is written into another program's database.
TEST(SettingsFaults, AFolderOrAnotherProgramsDatabaseUnderTheSettingsNameIsNamedAndLeftAlone)
{
    const struct {
        const char* what;
        void (*make)(const QString&);
        const char* opening;
        const char* advice;
    } cases[] = {
        {"a folder", testsupport::PutFolderInPlace, "A folder stands where the settings file should be:\n\n",
         "Move or rename the folder"},
        {"another program's database", testsupport::WriteOtherProgramsDatabase,
         "The settings file holds none of Velmora's tables: it is another program's database:\n\n",
         "Move it away, with the files beside it whose names begin with its own"},
        {"another file's log", testsupport::PutOtherFilesLog,
         "The settings file holds none of Velmora's tables: it is another program's database, or the log beside "
         "it, VLMRSettings.mdb-wal, was left there by another file:\n\n",
         "Move it away"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder folder;
        ASSERT_TRUE(folder.IsValid());
        CleanStore clean;
        c.make(gstrSettingsDBPath);
        const QByteArray before = testsupport::FileBytes(gstrSettingsDBPath);
        ReportCapture capture;
        RestoreMissingSettings();
        EXPECT_EQ(ReadSetting(QStringLiteral("ActiveSkin")), QStringLiteral("Classic")); // the default
        WriteSetting(QStringLiteral("VolumeLevel"), QStringLiteral("20"));
        EXPECT_EQ(SupportEmailAddress(), QString::fromLatin1(kDefaultSupportEmail)); // read without a word
        ASSERT_EQ(capture.reports.size(), 1u);
        const QString& said = capture.reports[0].message;
        EXPECT_TRUE(said.startsWith(QLatin1String(c.opening) + gstrSettingsDBPath + QStringLiteral("\n\n")))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QLatin1String(c.advice))) << said.toStdString();
        CloseAllConnections();
        EXPECT_EQ(testsupport::FileBytes(gstrSettingsDBPath), before) << "nothing written into it";
        EXPECT_EQ(capture.exits, 0);
    }
}

TEST(SettingsFaults, OnAFullDiskASaveStoresAllOrNothingAndATouchWaitsForSpace)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    CleanStore clean;
    ASSERT_EQ(ReadSetting(QStringLiteral("UseAllCaps")), QStringLiteral("False"));
    ReportCapture capture;
    const std::vector<std::pair<QString, QString>> save{{QStringLiteral("UseAllCaps"), QStringLiteral("True")},
                                                        {QStringLiteral("CrossFade"), QStringLiteral("False")}};
    {
        ScopedFileSystemFault disk(FileSystemFault::DiskFull);
        EXPECT_EQ(SaveSettings(save), SettingsSave::NotStored);
        EXPECT_EQ(ReadSetting(QStringLiteral("UseAllCaps")), QStringLiteral("False"));
        EXPECT_EQ(ReadSetting(QStringLiteral("CrossFade")), QStringLiteral("True"));
        ASSERT_EQ(capture.reports.size(), 1u);
        EXPECT_TRUE(capture.reports[0].message.startsWith(QStringLiteral("The settings were not saved: the disk is full.")))
            << capture.reports[0].message.toStdString();

        WriteSetting(QStringLiteral("VolumeLevel"), QStringLiteral("40"));
        EXPECT_TRUE(SettingsWritesPending());
        EXPECT_EQ(capture.reports.size(), 1u); // the full disk is told already
        EXPECT_FALSE(RetryPendingSettings());

        disk.Set(FileSystemFault::None);
        EXPECT_TRUE(RetryPendingSettings());
        EXPECT_EQ(SaveSettings(save), SettingsSave::Stored);
    }
    EXPECT_EQ(ReadSetting(QStringLiteral("VolumeLevel")), QStringLiteral("40"));
    EXPECT_EQ(ReadSetting(QStringLiteral("UseAllCaps")), QStringLiteral("True"));
    EXPECT_EQ(capture.exits, 0);
}

TEST(SettingsFaults, ALostSettingsTableComesBackWithTheDefaultsAndIsToldOnce)
{
    const auto sql = [](const char* statement) {
        return [statement](const QString& path) {
            sqlite3* db = nullptr;
            sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        };
    };
    const struct {
        const char* what;
        std::function<void(const QString&)> damage;
    } cases[] = {
        {"a zero-byte file", [](const QString& path) { QFile(path).resize(0); }},
        {"no file", [](const QString& path) { QFile::remove(path); }},
        {"no table", sql("DROP TABLE Settings")},
        {"no rows", sql("DELETE FROM Settings")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder folder;
        ASSERT_TRUE(folder.IsValid());
        CloseAllConnections();
        c.damage(gstrSettingsDBPath);
        ReportCapture capture;
        RestoreMissingSettings();
        RestoreMissingSettings();
        EXPECT_EQ(StoredSettings(), int(DefaultSettings().size()));
        EXPECT_EQ(ReadSetting(QStringLiteral("ActiveSkin")), QStringLiteral("Classic"));
        ASSERT_EQ(capture.reports.size(), 1u);
        EXPECT_EQ(capture.reports[0].title, QStringLiteral("Settings Restored"));
    }

    // A file in order is left as it is, without a word.
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    WriteSetting(QStringLiteral("ActiveSkin"), QStringLiteral("Mine"));
    ReportCapture capture;
    RestoreMissingSettings();
    EXPECT_EQ(ReadSetting(QStringLiteral("ActiveSkin")), QStringLiteral("Mine"));
    EXPECT_TRUE(capture.reports.empty());
}

namespace {

// A setting as the file holds it, past the writes that wait.
QString StoredValue(const QString& name)
{
    const auto rs = QueryDatabase(QStringLiteral("SELECT SettingValue FROM Settings WHERE SettingName = ?"),
                                  Db::Settings, {name});
    return rs.Ok() && !rs.value->Eof() ? rs.value->Field(0).toString() : QString();
}

// Runs a statement on the program's own connection to the settings file.
void OnSettingsConnection(const char* sql)
{
    ASSERT_EQ(sqlite3_exec(DatabaseConnection(Db::Settings), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

} // namespace

// A damaged settings file (random bytes, cut short, a damaged page) is set
// aside under a name that says so, the defaults come back as for a lost
// file, it is said once, and a touch's change is stored again.
TEST(SettingsFaults, ADamagedSettingsFileIsKeptAsideAndTheDefaultsComeBackOnce)
{
    const struct {
        const char* what;
        std::function<void(const QString&)> damage;
    } cases[] = {
        {"16 KB of random bytes", [](const QString& path) { testsupport::WriteRandomBytes(path, 16384); }},
        {"cut to half", [](const QString& path) { testsupport::CutToHalf(path); }},
        {"a damaged page", [](const QString& path) { testsupport::DamageMiddlePage(path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder folder;
        ASSERT_TRUE(folder.IsValid());
        CleanStore clean;
        c.damage(gstrSettingsDBPath);
        const QByteArray damaged = testsupport::FileBytes(gstrSettingsDBPath);
        ReportCapture capture;
        RestoreMissingSettings();
        RestoreMissingSettings();
        ASSERT_EQ(capture.reports.size(), 1u);
        EXPECT_EQ(capture.reports[0].title, QStringLiteral("Settings Restored"));
        const QStringList kept = QDir(folder.Path()).entryList({QStringLiteral("VLMRSettings-damaged-*.mdb")});
        ASSERT_EQ(kept.size(), 1) << kept.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(capture.reports[0].message.contains(folder.FilePath(kept[0])))
            << capture.reports[0].message.toStdString();
        EXPECT_EQ(testsupport::FileBytes(folder.FilePath(kept[0])), damaged);

        EXPECT_EQ(StoredSettings(), int(DefaultSettings().size()));
        WriteSetting(QStringLiteral("VolumeLevel"), QStringLiteral("35"));
        EXPECT_FALSE(SettingsWritesPending());
        EXPECT_EQ(StoredValue(QStringLiteral("VolumeLevel")), QStringLiteral("35"));
        EXPECT_EQ(capture.reports.size(), 1u);
        EXPECT_EQ(capture.exits, 0);
    }
}

// A damaged settings file keeps what can still be read of it: the operator
// password's hash, the buttons it guards and the credit settings survive a
// zeroed page elsewhere, and the message says so; where the password's own
// page is lost, the message says that no password is set now and no button
// is guarded, so the operator sets them again.
TEST(SettingsFaults, ADamagedSettingsFileKeepsWhatCanStillBeReadAndSaysWhetherThePasswordIsAmongIt)
{
    for (const bool passwordLost : {false, true}) {
        SCOPED_TRACE(passwordLost ? "the password's page lost" : "another page lost");
        TempProgramFolder folder;
        ASSERT_TRUE(folder.IsValid());
        CleanStore clean;
        const QString hash = HashOperatorPassword(QStringLiteral("bar-owner"));
        WriteSetting(QStringLiteral("Password3"), QStringLiteral("True"));
        WriteSetting(QStringLiteral("CreditMode"), QStringLiteral("True"));
        WriteSetting(QStringLiteral("CreditsPerSong"), QStringLiteral("2"));
        if (!passwordLost)
            WriteSetting(QStringLiteral("Password"), hash); // in its place among the first rows
        // Rows enough that the table spans many pages; the last page lost
        // holds the last rows written.
        for (int i = 0; i < 400; ++i)
            WriteSetting(QStringLiteral("Filler%1").arg(i), QStringLiteral("a value to fill the pages with %1").arg(i));
        if (passwordLost) {
            ASSERT_TRUE(ExecuteSQLCommand(QStringLiteral("DELETE FROM Settings WHERE SettingName = 'Password'"), Db::Settings));
            WriteSetting(QStringLiteral("Password"), hash); // the newest row: on the last page
        }
        CloseAllConnections();
        ASSERT_TRUE(testsupport::ZeroTablePage(gstrSettingsDBPath, QStringLiteral("Settings"), testsupport::TablePage::Last));

        ReportCapture capture;
        RestoreMissingSettings();
        ASSERT_EQ(capture.reports.size(), 1u);
        const QString& said = capture.reports[0].message;
        EXPECT_EQ(capture.reports[0].title, QStringLiteral("Settings Restored"));
        EXPECT_TRUE(said.contains(QStringLiteral(" of its settings could still be read and are kept; the others are back "
                                                 "to their defaults")))
            << said.toStdString();
        EXPECT_EQ(StoredValue(QStringLiteral("CreditMode")), QStringLiteral("True"));
        EXPECT_EQ(StoredValue(QStringLiteral("CreditsPerSong")), QStringLiteral("2"));
        EXPECT_EQ(StoredValue(QStringLiteral("Password3")), QStringLiteral("True"));
        EXPECT_EQ(StoredValue(QStringLiteral("Filler0")), QStringLiteral("a value to fill the pages with 0"));
        if (passwordLost) {
            EXPECT_TRUE(StoredValue(QStringLiteral("Password")).isEmpty());
            EXPECT_TRUE(said.endsWith(QStringLiteral("The operator password could not be read: no password is set now, "
                                                     "so no button is guarded. Set the password and the buttons it "
                                                     "guards again on the Password page of the options.")))
                << said.toStdString();
        } else {
            EXPECT_TRUE(StoredValue(QStringLiteral("Filler399")).isEmpty()) << "the last page is lost";
            EXPECT_EQ(StoredValue(QStringLiteral("Password")), hash);
            EXPECT_TRUE(said.endsWith(QStringLiteral("The operator password and the buttons it guards are kept.")))
                << said.toStdString();
        }
        EXPECT_EQ(capture.exits, 0);
    }
}

// A settings file of random bytes keeps nothing: the message says that the
// password and the buttons it guards are back to their defaults.
TEST(SettingsFaults, ASettingsFileOfRandomBytesSaysThePasswordIsNotSetAnyMore)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    CleanStore clean;
    testsupport::WriteRandomBytes(gstrSettingsDBPath, 16384);
    ReportCapture capture;
    RestoreMissingSettings();
    ASSERT_EQ(capture.reports.size(), 1u);
    const QString& said = capture.reports[0].message;
    EXPECT_TRUE(said.contains(QStringLiteral("None of its settings could be read")) && said.contains(QStringLiteral("The operator password could not be read")))
        << said.toStdString();
    EXPECT_TRUE(ShowsWhole(said, capture.reports[0].title, false, QStringLiteral("player-settings-restored-password-lost")));
}

// Damage met while the program runs cannot be set aside then: it is said
// once, with the file and that no change is stored, and the program goes on.
TEST(SettingsFaults, SettingsDamagedWhileRunningAreToldOnceAsDamagedAndNothingEnds)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    CleanStore clean;
    testsupport::WriteRandomBytes(gstrSettingsDBPath, 16384);
    ReportCapture capture;
    EXPECT_EQ(ReadSetting(QStringLiteral("ActiveSkin")), QStringLiteral("Classic")); // the default
    WriteSetting(QStringLiteral("VolumeLevel"), QStringLiteral("35"));
    const std::vector<std::pair<QString, QString>> save{{QStringLiteral("UseAllCaps"), QStringLiteral("True")}};
    EXPECT_EQ(SaveSettings(save), SettingsSave::NotStored);
    ASSERT_EQ(capture.reports.size(), 2u);
    EXPECT_EQ(capture.reports[0].title, QStringLiteral("Database Damaged"));
    EXPECT_TRUE(capture.reports[0].message.startsWith(QStringLiteral("The settings file is damaged and cannot be read:\n\n")
                                                      + gstrSettingsDBPath))
        << capture.reports[0].message.toStdString();
    EXPECT_TRUE(capture.reports[0].message.contains(QStringLiteral("stores no change")));
    EXPECT_TRUE(capture.reports[1].message.startsWith(QStringLiteral("The settings were not saved: the settings file is damaged")))
        << capture.reports[1].message.toStdString();
    EXPECT_EQ(capture.exits, 0);
}

// A row the store refuses (a value its table does not take) is told, named,
// and given up; the settings written after it are stored as usual.
TEST(SettingsFaults, ARowTheStoreRefusesIsToldAndGivenUpAndTheWritesAfterItGoOn)
{
    const struct {
        const char* what;
        std::function<void()> refuse; // makes the store refuse the setting "Refused"
        QString value;
    } cases[] = {
        {"a rule of the table",
         [] {
             OnSettingsConnection("CREATE TRIGGER RefuseSetting BEFORE INSERT ON Settings "
                                  "WHEN NEW.SettingName = 'Refused' BEGIN SELECT RAISE(ABORT, 'refused here'); END");
         },
         QStringLiteral("x")},
        {"a value too long for the store",
         [] { sqlite3_limit(DatabaseConnection(Db::Settings), SQLITE_LIMIT_LENGTH, 4000); },
         QString(5000, QLatin1Char('v'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder folder;
        ASSERT_TRUE(folder.IsValid());
        CleanStore clean;
        c.refuse();
        ReportCapture capture;

        WriteSetting(QStringLiteral("Refused"), c.value);
        EXPECT_FALSE(SettingsWritesPending()) << "the refused row does not wait";
        ASSERT_EQ(capture.reports.size(), 1u);
        EXPECT_EQ(capture.reports[0].title, QStringLiteral("Setting Not Stored"));
        EXPECT_TRUE(capture.reports[0].message.startsWith(QStringLiteral("The setting \"Refused\" could not be stored")))
            << capture.reports[0].message.toStdString();
        EXPECT_FALSE(capture.reports[0].message.contains(c.value)) << "a value may be secret";
        EXPECT_TRUE(capture.reports[0].module.isEmpty()) << "a refusal is a plain message";
        WriteSetting(QStringLiteral("VolumeLevel"), QStringLiteral("35"));
        EXPECT_EQ(StoredValue(QStringLiteral("VolumeLevel")), QStringLiteral("35"));

        // Refused while it waited for a held file: given up when the file
        // is free, and the rows that waited with it are stored.
        OtherProgram other(gstrSettingsDBPath);
        ASSERT_TRUE(other.HoldAgainstWriters());
        WriteSetting(QStringLiteral("Refused"), c.value);
        WriteSetting(QStringLiteral("VolumeLevel"), QStringLiteral("20"));
        other.LetGo();
        ForgetHeldDatabases();
        EXPECT_TRUE(RetryPendingSettings());
        EXPECT_EQ(StoredValue(QStringLiteral("VolumeLevel")), QStringLiteral("20"));

        // An operator's save is all or nothing: a waiting refused row does not
        // fail it, a refused row of its own does, and says so.
        ASSERT_TRUE(other.HoldAgainstWriters());
        WriteSetting(QStringLiteral("Refused"), c.value);
        other.LetGo();
        ForgetHeldDatabases();
        EXPECT_EQ(SaveSettings({{QStringLiteral("UseAllCaps"), QStringLiteral("True")}}), SettingsSave::Stored);
        EXPECT_EQ(SaveSettings({{QStringLiteral("CrossFade"), QStringLiteral("False")}, {QStringLiteral("Refused"), c.value}}),
                  SettingsSave::NotStored);
        EXPECT_EQ(StoredValue(QStringLiteral("UseAllCaps")), QStringLiteral("True"));
        EXPECT_EQ(StoredValue(QStringLiteral("CrossFade")), QStringLiteral("True"));
        EXPECT_TRUE(capture.reports.back().message.startsWith(
            QStringLiteral("The settings were not saved: the setting \"Refused\" could not be stored")))
            << capture.reports.back().message.toStdString();
        EXPECT_FALSE(SettingsWritesPending());
        EXPECT_EQ(capture.exits, 0);
    }
}

// In a folder that cannot be written, a file another program holds even
// against readers is in use: it is not read past the other program's lock.
// Where the engine cannot share the file at all, it is read as it stands,
// and the operator is told that what it reads may be out of date.
TEST(SettingsFaults, AReadOnlyFolderReadsPastNoLockAndSaysWhenItMayBeOutOfDate)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    CleanStore clean;
    WriteSetting(QStringLiteral("ActiveSkin"), QStringLiteral("Stored Skin"));
    CloseAllConnections();
    OtherProgram other(gstrSettingsDBPath);
    ASSERT_TRUE(other.HoldAgainstReaders());
    ReportCapture capture;
    {
        ScopedFileSystemFault readOnly(FileSystemFault::ReadOnly);
        const qint64 waited = Elapsed([] { ReadSetting(QStringLiteral("ActiveSkin")); });
        EXPECT_LT(waited, 2000);
        ASSERT_EQ(capture.reports.size(), 1u);
        EXPECT_EQ(capture.reports[0].title, QStringLiteral("In Use By Another Program"))
            << capture.reports[0].message.toStdString();

        other.LetGo();
        ForgetHeldDatabases();
        EXPECT_EQ(ReadSetting(QStringLiteral("ActiveSkin")), QStringLiteral("Stored Skin"));
        ASSERT_EQ(capture.reports.size(), 2u);
        EXPECT_TRUE(capture.reports[1].message.startsWith(QStringLiteral("The program folder cannot be written:")));
        EXPECT_TRUE(capture.reports[1].message.endsWith(
            QStringLiteral("What it reads may be out of date while another program changes the files.")))
            << capture.reports[1].message.toStdString();
    }
    EXPECT_EQ(capture.exits, 0);
}
