#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "base/SafeFileWriter.h"

namespace {

std::string tempFolder() {
    char tmpl[] = "/tmp/morvena_sfw_XXXXXX";
    const char * d = ::mkdtemp(tmpl);
    return d ? std::string(d) : std::string();
}

std::string readAll(const std::string & name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const std::string & name, const std::string & text) {
    std::ofstream out(name, std::ios::binary);
    out << text;
}

bool exists(const std::string & name) {
    struct stat st;
    return ::stat(name.c_str(), &st) == 0;
}

TEST(SafeFileWriter, CommitReplacesTheTargetWithTheWholeContent) {
    std::string dir = tempFolder();
    std::string target = dir + "/a.txt";
    writeText(target, "old");
    {
        ZBL::SafeFileWriter w(target);
        ASSERT_TRUE(w.open());
        EXPECT_TRUE(w.write("new "));
        w.stream() << "content " << 42;
        EXPECT_EQ(readAll(target), "old");          // untouched until commit
        EXPECT_TRUE(exists(w.tempFile()));
        EXPECT_TRUE(w.commit());
        EXPECT_TRUE(w.tempFile().empty());
    }
    EXPECT_EQ(readAll(target), "new content 42");
}

TEST(SafeFileWriter, AbandonedWriteLeavesTheOldFileAndNoTemporary) {
    std::string dir = tempFolder();
    std::string target = dir + "/a.txt";
    writeText(target, "old");
    std::string temp;
    {
        ZBL::SafeFileWriter w(target);
        ASSERT_TRUE(w.open());
        w.write("partial");
        temp = w.tempFile();
        // no commit: as when a writer throws half-way
    }
    EXPECT_EQ(readAll(target), "old");
    EXPECT_FALSE(exists(temp));
}

TEST(SafeFileWriter, FailsInAMissingFolder) {
    ZBL::SafeFileWriter w("/nonexistent-folder-xyz/a.txt");
    EXPECT_FALSE(w.open());
    EXPECT_FALSE(w.write("x"));
    EXPECT_FALSE(w.commit());
}

TEST(SafeFileWriter, FailedStreamIsNotCommitted) {
    std::string dir = tempFolder();
    std::string target = dir + "/a.txt";
    writeText(target, "old");
    ZBL::SafeFileWriter w(target);
    ASSERT_TRUE(w.open());
    w.stream() << "abc";
    w.stream().setstate(std::ios::badbit);   // as after a failed write
    EXPECT_FALSE(w.commit());
    EXPECT_EQ(readAll(target), "old");
}

} // namespace
