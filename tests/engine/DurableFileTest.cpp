// The durable write's change hook: where the data folder is copied to lasting storage after each
// change (the browser's IndexedDB), every change must start that copy, and nothing else may.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/DurableFile.h"
#include "tests/support/Harness.h"

namespace {

namespace DurableFile = engine::DurableFile;

// Counts calls of the change hook while files in a temporary folder are written, renamed, copied,
// set aside and removed. Each step compares the running total, so a missed or doubled report shows
// at the operation that caused it.
class DurableFileHookTest : public ::testing::Test {
protected:
    DurableFileHookTest() {
        DurableFile::SetChangeHook([this] { ++changes; });
    }
    // The hook captures this fixture, so it must be cleared before the fixture goes away.
    ~DurableFileHookTest() override { DurableFile::SetChangeHook({}); }

    tessera::test::TempDir dir;
    int changes = 0;
};

TEST_F(DurableFileHookTest, EveryChangeOfAFileIsReportedOnceAndOnlyChanges) {
    const std::string file = dir.File("prefs.txt");
    const std::string other = dir.File("other.txt");
    // The result tests true on an error, so success is asserted with FALSE.
    ASSERT_FALSE(DurableFile::ReplaceWhole(file, "one"));
    EXPECT_EQ(changes, 1) << "replaced";
    ASSERT_TRUE(DurableFile::ReadWhole(file));
    EXPECT_EQ(changes, 1) << "a read changes nothing";
    ASSERT_FALSE(DurableFile::Rename(file, other));
    EXPECT_EQ(changes, 2) << "renamed";
    ASSERT_FALSE(DurableFile::CopyAside(other).newPath.empty());
    EXPECT_EQ(changes, 3) << "copied aside";
    ASSERT_FALSE(DurableFile::SetAside(other).newPath.empty());
    EXPECT_EQ(changes, 4) << "set aside";
    ASSERT_FALSE(DurableFile::Remove(dir.File("other.txt.damaged")));
    EXPECT_EQ(changes, 5) << "removed";
    // Removing a file that is not there succeeds, yet must not start a copy.
    ASSERT_FALSE(DurableFile::Remove(dir.File("never-there.txt")));
    EXPECT_EQ(changes, 5) << "removing a missing file changes nothing";
}

TEST_F(DurableFileHookTest, AFailedWriteIsNoChange) {
    // The parent folder does not exist, which makes the write fail.
    EXPECT_TRUE(DurableFile::ReplaceWhole(dir.File("missing-folder/prefs.txt"), "x"));
    EXPECT_TRUE(DurableFile::Rename(dir.File("absent"), dir.File("elsewhere")));
    EXPECT_EQ(changes, 0);
}

}  // namespace
