#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/files/AtomicFile.h"
#include "support/TestSupport.h"

using namespace velmora::platform;

TEST(AtomicFile, WritesReplacesAndSetsMode) {
    velmora::test::TempDir dir;
    auto file = dir.path() / "sub" / "a.bin";
    ASSERT_TRUE(writeFileAtomically(file, std::string("first")));
    ASSERT_TRUE(writeFileAtomically(file, std::string("second"), 0600));
    EXPECT_EQ(readTextFile(file).value(), "second");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // No temporary files left behind.
    int count = 0;
    for (auto& e : std::filesystem::directory_iterator(file.parent_path())) (void)e, ++count;
    EXPECT_EQ(count, 1);
}

TEST(AtomicFile, ReadsWholeFilesOfEverySize) {
    velmora::test::TempDir dir;
    // Empty, under and over one read of the rest, with every byte value in it.
    for (const size_t size : {size_t{0}, size_t{1}, size_t{16 * 1024 + 7}, size_t{700'000}}) {
        Bytes data(size);
        for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i * 131 + i / 256);
        const auto file = dir.path() / (std::to_string(size) + ".bin");
        ASSERT_TRUE(writeFileAtomically(file, data));
        EXPECT_EQ(readFile(file), data) << size;
        EXPECT_EQ(readTextFile(file), std::string(data.begin(), data.end())) << size;
    }
    // A file that reports no size still has its text read.
    const auto status = readTextFile("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find("Name:"), std::string::npos);
}

TEST(AtomicFile, FailedWriteKeepsOldContents) {
    velmora::test::TempDir dir;
    auto file = dir.path() / "a.txt";
    ASSERT_TRUE(writeFileAtomically(file, std::string("old")));
    // A folder in place of the file makes the rename fail.
    auto blocked = dir.path() / "folder";
    std::filesystem::create_directories(blocked / "inner");
    EXPECT_FALSE(writeFileAtomically(blocked, std::string("new")));
    EXPECT_EQ(readTextFile(file).value(), "old");
    EXPECT_FALSE(readFile(dir.path() / "missing").has_value());
    EXPECT_FALSE(readFile(blocked).has_value());
    EXPECT_FALSE(readTextFile(blocked).has_value());
}
