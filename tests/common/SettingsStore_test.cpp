// The settings and skin-settings store and the play counter.
#include "common/Database.h"
#include "common/Globals.h"
#include "common/SettingsStore.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

using testsupport::ReportCapture;
using testsupport::TempProgramFolder;

namespace {

// Returns the number of rows stored under a name. A Count(*) query yields one row even when
// nothing matches, so 0 means the setting is absent and -1 means the query itself gave no result.
int SettingRows(const QString& name)
{
    const auto rs = GetRecordset(QStringLiteral("SELECT Count(*) FROM Settings WHERE SettingName = ?"), kSettingsDB, {name});
    return rs && !rs->Eof() ? rs->Field(0).toInt() : -1;
}

} // namespace

TEST(SettingsStore, WriteIsOneUpsertAndRoundTripsText)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());

    // WriteSetting returns the text it stored, so a caller can go on with the saved form without
    // reading it back.
    EXPECT_EQ(WriteSetting(QStringLiteral("NewThing"), QStringLiteral("one")), QStringLiteral("one"));
    WriteSetting(QStringLiteral("NewThing"), QStringLiteral("two"));
    WriteSetting(QStringLiteral("newthing"), QStringLiteral("three")); // names compare without regard to case
    // The count alone would also be 1 if "newthing" had gone into a row of its own under an exact
    // comparison. The read that follows rules that out, since it would then still give "two".
    EXPECT_EQ(SettingRows(QStringLiteral("NewThing")), 1);
    EXPECT_EQ(ReadSetting(QStringLiteral("NewThing")), QStringLiteral("three"));

    // Both kinds of quote, text outside Latin-1 and an SQL fragment must come back unchanged,
    // which holds only if the value reaches the database as data and not as part of the statement.
    const QString tricky = QStringLiteral("O'Brien's \"Grüße\" – 東京 ; DROP TABLE Settings; --");
    WriteSetting(QStringLiteral("ActiveSkin"), tricky);
    EXPECT_EQ(ReadSetting(QStringLiteral("ActiveSkin")), tricky);

    // A bool is stored as the word "True", not as 1, and an int as its decimal digits. The column
    // holds text whichever overload is used.
    EXPECT_EQ(WriteSetting(QStringLiteral("CrossFade"), true), QStringLiteral("True"));
    EXPECT_EQ(ReadSetting(QStringLiteral("CrossFade")), QStringLiteral("True"));
    EXPECT_EQ(WriteSetting(QStringLiteral("CrossFadeSeconds"), 7), QStringLiteral("7"));
    // This comparison treats a null and an empty QString as equal, so ReadSetting's result does
    // not tell a missing setting from an empty one.
    EXPECT_EQ(ReadSetting(QStringLiteral("NeverWritten")), QString());
}

TEST(SettingsStore, ReadBooleanSettingRules)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    // A missing or empty value counts as true. The words true and false are read in any case, a
    // number is true unless it is 0 (so "2.5" and "-1" are true), and other text is false, blanks
    // alone included.
    const struct {
        const char* stored; // nullptr: no row
        bool expected;
    } cases[] = {{nullptr, true}, {"", true}, {"True", true}, {"true", true}, {"FALSE", false},
                 {"false", false}, {"0", false}, {"-1", true}, {"2.5", true}, {"junk", false}, {"  ", false}};
    for (const auto& c : cases) {
        // Removing the row first keeps the cases independent. The nullptr case writes nothing, so
        // it would otherwise read the value left by whichever case ran before it.
        ExecuteSQLCommand(QStringLiteral("DELETE FROM Settings WHERE SettingName = 'Flag'"), kSettingsDB);
        if (c.stored)
            WriteSetting(QStringLiteral("Flag"), QString::fromLatin1(c.stored));
        EXPECT_EQ(ReadBooleanSetting(QStringLiteral("Flag")), c.expected) << (c.stored ? c.stored : "(no row)");
    }
    // The strict conversion the catalogue uses has no answer for "" or junk.
    EXPECT_FALSE(TextToBoolean(QString()).has_value());
    EXPECT_FALSE(TextToBoolean(QStringLiteral("yes")).has_value());
    EXPECT_EQ(TextToBoolean(QStringLiteral(" True ")), true);
}

TEST(SettingsStore, CacheIsUntouchedByWritesUntilReadAgain)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    std::vector<QString> status;
    // The sink collects each status text in a local vector, so it has to be replaced before this
    // test ends.
    SetStatusSink([&](const QString& text) { status.push_back(text); });

    ReadSavedSettings();
    ASSERT_FALSE(garrSettings.empty());
    // One status text is shown for each setting that lands in the cache.
    EXPECT_EQ(status.size(), garrSettings.size());
    EXPECT_EQ(status.front(), QStringLiteral("Reading Saved Settings..."));

    // Looks in the cache itself rather than through ReadSetting, which would hide a stale entry.
    // The name must match exactly, and "(absent)" keeps a missing entry apart from an empty value.
    auto cached = [](const QString& name) {
        for (const auto& [n, v] : garrSettings)
            if (n == name)
                return v;
        return QStringLiteral("(absent)");
    };
    EXPECT_EQ(cached(QStringLiteral("ActiveSkin")), QStringLiteral("Classic"));
    WriteSetting(QStringLiteral("ActiveSkin"), QStringLiteral("Neon"));
    // The write has reached the database but not garrSettings; code that relies on the cache sees
    // "Neon" only after another ReadSavedSettings.
    EXPECT_EQ(cached(QStringLiteral("ActiveSkin")), QStringLiteral("Classic"));
    ReadSavedSettings();
    EXPECT_EQ(cached(QStringLiteral("ActiveSkin")), QStringLiteral("Neon"));

    // An empty table leaves the cache as it was and shows nothing.
    const auto before = garrSettings;
    // Clears the texts of the earlier reads, so the check below speaks only for the read of the
    // empty table.
    status.clear();
    ExecuteSQLCommand(QStringLiteral("DELETE FROM Settings"), kSettingsDB);
    ReadSavedSettings();
    EXPECT_EQ(garrSettings, before);
    EXPECT_TRUE(status.empty());
    // The sink refers to a local vector and the cache is global, so both are reset to keep later
    // tests unaffected.
    SetStatusSink({});
    garrSettings.clear();
}

TEST(SettingsStore, SkinSettingsTellMissingFromEmpty)
{
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    std::vector<QString> seen;
    // Records each notification as skin/name=value. A value without content marks a deletion,
    // which keeps it apart from a setting written as empty text.
    SetSkinSettingObserver([&](const QString& skin, const QString& name, const std::optional<QString>& value) {
        seen.push_back(skin + QLatin1Char('/') + name + QLatin1Char('=') + value.value_or(QStringLiteral("(deleted)")));
    });

    WriteSkinSetting(QStringLiteral("O'Brien's"), QStringLiteral("cmdBack1FontName"), QStringLiteral("  Arial  "));
    WriteSkinSetting(QStringLiteral("O'Brien's"), QStringLiteral("cmdBack1FontName"), QStringLiteral("  Tahoma  "));
    WriteSkinSetting(QStringLiteral("O'Brien's"), QStringLiteral("Empty"), QString());
    const auto rows = GetRecordset(QStringLiteral("SELECT Count(*) FROM Skins"), kSkinsDB);
    // Three writes leave two rows, because the second font name replaces the first for the same
    // skin and name.
    EXPECT_EQ(rows->Field(0).toInt(), 2);

    // The player's read trims the value. The stored text keeps its blanks, as the Configurator's
    // read of the same row shows below.
    EXPECT_EQ(ReadSkinSetting(QStringLiteral("O'Brien's"), QStringLiteral("cmdBack1FontName")), QStringLiteral("Tahoma"));
    // An optional without a value never equals a QString, so this also proves that the empty
    // setting was found.
    EXPECT_EQ(FindSkinSetting(QStringLiteral("O'Brien's"), QStringLiteral("Empty")), QString());
    EXPECT_FALSE(FindSkinSetting(QStringLiteral("O'Brien's"), QStringLiteral("Missing")).has_value());
    {
        SetCurrentProgram(VelmoraProgram::Configurator);
        EXPECT_EQ(ReadSkinSetting(QStringLiteral("O'Brien's"), QStringLiteral("cmdBack1FontName")),
                  QStringLiteral("  Tahoma  "));
        // The program profile is global, so the player's is put back before the rest of the test
        // runs.
        SetCurrentProgram(VelmoraProgram::Player);
    }

    ReportCapture capture;
    // Deleting a skin that has no rows is not an error and must produce no report.
    DeleteSkin(QStringLiteral("Nobody"));
    DeleteSkin(QStringLiteral("O'Brien's"));
    EXPECT_TRUE(capture.reports.empty());
    EXPECT_FALSE(FindSkinSetting(QStringLiteral("O'Brien's"), QStringLiteral("Empty")).has_value());
    // Three writes and two DeleteSkin calls make five entries. The last has an empty setting name,
    // because the deletion concerns the whole skin.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.back(), QStringLiteral("O'Brien's/=(deleted)"));
    SetSkinSettingObserver({});
}

TEST(SettingsStore, UpdateTimesPlayedCountsIn32Bits)
{
    testsupport::ScopedOptions options;
    TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    options.Set(gstrCurrentMusicLibrary, QStringLiteral("MusicLibrary1"));
    const auto row = [](const char* file, const QVariant& times) {
        testsupport::FixtureSong song;
        song.FileName = QString::fromLatin1(file);
        song.TimesPlayed = times;
        return song;
    };
    // Two of the names differ only in case, so a lookup that ignored case would change the wrong
    // song's count.
    ASSERT_TRUE(testsupport::FixtureLibrary(folder).Add(
        {row("/m/null.mp3", QVariant()), row("/m/Many.mp3", 32767), row("/m/many.mp3", 5)}));

    // A null count is taken as 0, so the first play gives 1. The second call gives 2, which shows
    // that the first result was saved.
    EXPECT_EQ(UpdateTimesPlayed(QStringLiteral("/m/null.mp3")), 1);
    EXPECT_EQ(UpdateTimesPlayed(QStringLiteral("/m/null.mp3")), 2);
    EXPECT_EQ(UpdateTimesPlayed(QStringLiteral("/m/Many.mp3")), 32768) << "no 16-bit overflow";
    // A file without a row also gives 1, so that result does not prove that anything was stored.
    EXPECT_EQ(UpdateTimesPlayed(QStringLiteral("/m/missing.mp3")), 1);

    const auto rs = GetRecordset(QStringLiteral("SELECT TimesPlayed, LastDateTimePlayed FROM MusicLibrary1 WHERE Filename = ?"),
                                 kLibrariesDB, {QStringLiteral("/m/many.mp3")});
    EXPECT_EQ(rs->Field(0).toInt(), 5) << "file names compare exactly";
    // The play of "/m/Many.mp3" must not leave a date on its lower-case namesake either.
    EXPECT_TRUE(rs->Field(1).isNull());
    const auto played = GetRecordset(QStringLiteral("SELECT LastDateTimePlayed FROM MusicLibrary1 WHERE Filename = ?"),
                                     kLibrariesDB, {QStringLiteral("/m/null.mp3")});
    // The time of the last play is stored as text in ISO format.
    EXPECT_TRUE(QDateTime::fromString(played->Field(0).toString(), Qt::ISODate).isValid());

    // A current library that is no library table is reported, not fatal.
    ReportCapture capture;
    // A table name cannot be bound as a parameter the way a value can, so a name like this one has
    // to be turned down before it becomes part of a statement.
    options.Set(gstrCurrentMusicLibrary, QStringLiteral("Gone; DROP TABLE History"));
    EXPECT_EQ(UpdateTimesPlayed(QStringLiteral("/m/null.mp3")), 1);
    ASSERT_EQ(capture.reports.size(), 1u);
    EXPECT_EQ(capture.reports[0].title, QStringLiteral("Music Library Error..."));
    EXPECT_FALSE(capture.reports[0].fatal);
    EXPECT_EQ(capture.exits, 0);
}
