// One song's library row: found, not in the table, or a lookup that failed.
#include "common/Globals.h"
#include "player/library/LibraryRows.h"
#include "tests/support/FixtureLibrary.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

using Status = LibraryRowLookup::Status;

TEST(LibraryRowByFile, TellsARowFromNoRowFromAFailedLookup)
{
    testsupport::ScopedOptions options;
    testsupport::TempProgramFolder folder;
    ASSERT_TRUE(folder.IsValid());
    testsupport::FixtureLibrary library(folder);
    ASSERT_TRUE(library.IsValid());
    const auto song = testsupport::Song(QStringLiteral("Ann"), QStringLiteral("Tide"));
    ASSERT_TRUE(library.Add(song));
    options.Set(gstrCurrentMusicLibrary, library.Table());

    const LibraryRowLookup found = LibraryRowByFile(song.FileName);
    ASSERT_EQ(found.status, Status::Found);
    EXPECT_EQ(found.row->Field(QStringLiteral("Title")).toString(), "Tide");

    // File paths compare exactly.
    EXPECT_EQ(LibraryRowByFile(song.FileName.toUpper()).status, Status::NoRow);
    EXPECT_EQ(LibraryRowByFile(QStringLiteral("/nowhere/x.mp3"), library.Table()).status, Status::NoRow);
    EXPECT_FALSE(LibraryRowByFile(QStringLiteral("/nowhere/x.mp3")).row);

    // A name that is no library table is a failed lookup, not a missing song.
    testsupport::ReportCapture reports;
    EXPECT_EQ(LibraryRowByFile(song.FileName, QStringLiteral("NoSuchTable")).status, Status::Error);
}
