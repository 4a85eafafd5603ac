/*
 * Checks that SafeFileWriter changes its target only on a successful commit. Text sent through
 * write() or stream() goes to a temporary file beside the old content, and commit() puts it in
 * place of the target. Without a commit the writer's destructor has to clear the temporary file
 * away, which is why some writers live in an inner scope.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "base/SafeFileWriter.h"
#include "tests/support/TempFolder.h"

using test_support::TempFolder;
using test_support::readFile;
using test_support::writeFile;

namespace {

// Any failure of stat counts as not existing, not only a missing file.
bool exists(const std::string & name) {
    struct stat st;
    return ::stat(name.c_str(), &st) == 0;
}

TEST(SafeFileWriter, CommitReplacesTheTargetWithTheWholeContent) {
    // with and without waiting for the disk: the same replacement
    for (bool sync : {true, false}) {
        SCOPED_TRACE(sync ? "synced" : "not synced");
        const TempFolder tmp("morvena_sfw");
        const std::string dir = tmp.str();
        std::string target = dir + "/a.txt";
        writeFile(target, "old");
        {
            ZBL::SafeFileWriter w(target, sync);
            ASSERT_TRUE(w.open());
            EXPECT_TRUE(w.write("new "));
            // Both ways of writing feed the same file in the order of the calls, giving "new
            // content 42".
            w.stream() << "content " << 42;
            EXPECT_EQ(readFile(target), "old");          // untouched until commit
            EXPECT_TRUE(exists(w.tempFile()));
            EXPECT_TRUE(w.commit());
            EXPECT_TRUE(w.tempFile().empty());
        }
        EXPECT_EQ(readFile(target), "new content 42");
    }
}

TEST(SafeFileWriter, AbandonedWriteLeavesTheOldFileAndNoTemporary) {
    const TempFolder tmp("morvena_sfw");
    const std::string dir = tmp.str();
    std::string target = dir + "/a.txt";
    writeFile(target, "old");
    std::string temp;
    {
        ZBL::SafeFileWriter w(target);
        ASSERT_TRUE(w.open());
        w.write("partial");
        // The name is copied while the writer is alive, because it is needed after the destructor
        // has run.
        temp = w.tempFile();
        // no commit: as when a writer throws half-way
    }
    EXPECT_EQ(readFile(target), "old");
    EXPECT_FALSE(exists(temp));
}

TEST(SafeFileWriter, FailsInAMissingFolder) {
    ZBL::SafeFileWriter w("/nonexistent-folder-xyz/a.txt");
    EXPECT_FALSE(w.open());
    // After a failed open, the later calls must report failure too.
    EXPECT_FALSE(w.write("x"));
    EXPECT_FALSE(w.commit());
}

TEST(SafeFileWriter, FailedStreamIsNotCommitted) {
    const TempFolder tmp("morvena_sfw");
    const std::string dir = tmp.str();
    std::string target = dir + "/a.txt";
    writeFile(target, "old");
    ZBL::SafeFileWriter w(target);
    ASSERT_TRUE(w.open());
    w.stream() << "abc";
    w.stream().setstate(std::ios::badbit);   // as after a failed write
    EXPECT_FALSE(w.commit());
    EXPECT_EQ(readFile(target), "old");
}

} // namespace
