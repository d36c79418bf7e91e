// Zip archives: round trips with and without a password, and hostile archives (paths that
// climb out, absolute paths, links) that must not write anything outside the destination.
#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files/AtomicFile.h"
#include "platform/files/ZipArchive.h"
#include "support/TestSupport.h"

using namespace velmora::platform;
namespace fs = std::filesystem;

namespace {

constexpr unsigned long kUnixMadeBy = (3u << 8) | 20u;

// Writes an archive entry by hand, so the test controls the name and the Unix mode.
void addEntry(zipFile zip, const std::string& name, const std::string& content,
              unsigned long unixMode = 0100644, const char* password = nullptr) {
    zip_fileinfo zi{};
    zi.tmz_date.tm_year = 2020;
    zi.tmz_date.tm_mday = 1;
    zi.external_fa = unixMode << 16;
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size()));
    ASSERT_EQ(zipOpenNewFileInZip4_64(zip, name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                      password, crc, kUnixMadeBy, 0, 0),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
}

struct Entry {
    std::string name;
    std::string content;
    unsigned long mode = 0100644;
};

void writeZip(const fs::path& file, const std::vector<Entry>& entries, const char* password = nullptr) {
    zipFile zip = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& e : entries) addEntry(zip, e.name, e.content, e.mode, password);
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// The archive's entry names, each marked "(encrypted)" when its cipher flag is set.
std::vector<std::string> entryNames(const fs::path& file) {
    std::vector<std::string> names;
    unzFile zip = unzOpen64(file.c_str());
    if (!zip) return names;
    for (int step = unzGoToFirstFile(zip); step == UNZ_OK; step = unzGoToNextFile(zip)) {
        char name[512] = {};
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0);
        names.emplace_back(std::string(name) + ((info.flag & 1u) ? " (encrypted)" : ""));
    }
    unzClose(zip);
    return names;
}

// Every path below `root`, relative to it (links listed, not followed).
std::set<std::string> everything(const fs::path& root) {
    std::set<std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
        out.insert(fs::relative(it->path(), root).string());
    return out;
}

void writeText(const fs::path& file, const std::string& text) {
    ASSERT_TRUE(writeFileAtomically(file, text));
}
std::string readText(const fs::path& file) {
    return readTextFile(file).value_or("<missing>");
}

class ZipArchiveTest : public ::testing::Test {
protected:
    velmora::test::TempDir root;
    fs::path source() const { return root.path() / "source"; }
    fs::path archive() const { return root.path() / "archive.zip"; }
    fs::path destination() const { return root.path() / "dest"; }

    void makeSource() {
        fs::create_directories(source() / "sub");
        writeText(source() / "a.txt", "alpha");
        std::string binary;
        for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<char>((i * 7919) & 0xff));
        writeText(source() / "b.bin", binary);
        writeText(source() / "sub" / "nested.txt", "not descended into");
        writeText(root.path() / "secret.txt", "outside the folder");
        fs::create_symlink(root.path() / "secret.txt", source() / "link.txt");
    }
};

}  // namespace

TEST_F(ZipArchiveTest, ZipFolderRoundTripsItsFilesUnderRelativeNames) {
    makeSource();
    ASSERT_TRUE(ZipArchive::zipFolder(source(), archive()));
    EXPECT_EQ(entryNames(archive()), (std::vector<std::string>{"a.txt", "b.bin"}))
        << "no folder prefix, no sub-folders, no links";

    ASSERT_TRUE(ZipArchive::extract(archive(), destination()));
    EXPECT_EQ(everything(destination()), (std::set<std::string>{"a.txt", "b.bin"}));
    EXPECT_EQ(readText(destination() / "a.txt"), "alpha");
    EXPECT_EQ(readFile(destination() / "b.bin"), readFile(source() / "b.bin"));
}

TEST_F(ZipArchiveTest, ExtractingAgainReplacesArchivedFilesAndKeepsOthers) {
    writeZip(archive(), {{"x/one.txt", "new one"}, {"two.txt", "new two"}});
    fs::create_directories(destination() / "x");
    writeText(destination() / "x" / "one.txt", "old one");
    writeText(destination() / "keep.txt", "kept");
    ASSERT_TRUE(ZipArchive::extract(archive(), destination()));
    EXPECT_EQ(readText(destination() / "x" / "one.txt"), "new one");
    EXPECT_EQ(readText(destination() / "two.txt"), "new two");
    EXPECT_EQ(readText(destination() / "keep.txt"), "kept");
}

TEST_F(ZipArchiveTest, PasswordProtectedArchives) {
    makeSource();
    const std::string password = "K7Q2VX9M4TB8NC1RZ6WD3HJ5LF0PG7SY2AE9UK4XM8QT1VB6NR3CZ5";
    ASSERT_TRUE(ZipArchive::zipFolder(source(), archive(), password));
    EXPECT_EQ(entryNames(archive()), (std::vector<std::string>{"a.txt (encrypted)", "b.bin (encrypted)"}));

    {
        velmora::test::CapturedLog log;
        EXPECT_FALSE(ZipArchive::extract(archive(), root.path() / "nopass"));
        EXPECT_FALSE(ZipArchive::extract(archive(), root.path() / "wrong", std::string("WRONGPASSWORD")));
        EXPECT_TRUE(log.contains("Error unzipping file"));
        // A failed entry leaves neither the file nor its temporary copy behind.
        EXPECT_TRUE(everything(root.path() / "nopass").empty());
        EXPECT_TRUE(everything(root.path() / "wrong").empty());
    }
    ASSERT_TRUE(ZipArchive::extract(archive(), destination(), password));
    EXPECT_EQ(readText(destination() / "a.txt"), "alpha");
    EXPECT_EQ(readFile(destination() / "b.bin"), readFile(source() / "b.bin"));
}

TEST_F(ZipArchiveTest, ReadsPasswordArchivesOtherToolsWrote) {
    std::string numbers;
    for (int i = 1; i <= 3000; ++i) numbers += std::to_string(i) + "\n";
    const fs::path fixture = velmora::test::fixture("zip/infozip-password.zip");
    EXPECT_FALSE(ZipArchive::extract(fixture, root.path() / "wrong", std::string("VELMORATESTX")));
    ASSERT_TRUE(ZipArchive::extract(fixture, destination(), std::string("VELMORATEST")));
    EXPECT_EQ(readText(destination() / "hello.txt"), "Hello from Info-ZIP\n");
    EXPECT_EQ(readText(destination() / "sub" / "numbers.txt"), numbers);
}

TEST_F(ZipArchiveTest, HostileEntriesAreSkippedAndNothingLandsOutside) {
    const std::string absoluteInside = (root.path() / "abs-target.txt").string();
    writeZip(archive(), {
                            {"good.txt", "good"},
                            {"../evil.txt", "evil"},
                            {"/abs.txt", "abs"},
                            {absoluteInside, "abs"},
                            {"a/../../b.txt", "climb"},
                            {"..\\win.txt", "backslash climb"},
                            {"C:\\drive.txt", "drive"},
                            {"link", "../outside", 0120777},
                            {"link/through.txt", "through the link"},
                            {"dir/", "", 040755},
                            {"dir/ok.txt", "ok"},
                            {"a/../fine.txt", "stays inside"},
                        });
    fs::create_directories(root.path() / "outside");
    velmora::test::CapturedLog log;
    EXPECT_TRUE(ZipArchive::extract(archive(), destination())) << "unsafe entries are skipped, not failures";

    EXPECT_EQ(everything(destination()), (std::set<std::string>{"good.txt", "dir", "dir/ok.txt", "fine.txt",
                                                                "link", "link/through.txt"}));
    EXPECT_FALSE(fs::is_symlink(destination() / "link")) << "the link entry became no link";
    EXPECT_EQ(
        everything(root.path()),
        (std::set<std::string>{"archive.zip", "outside", "dest", "dest/good.txt", "dest/dir",
                               "dest/dir/ok.txt", "dest/fine.txt", "dest/link", "dest/link/through.txt"}));
    EXPECT_FALSE(fs::exists("/abs.txt"));
    EXPECT_TRUE(log.contains("Skipping unsafe zip entry: ../evil.txt"));
    EXPECT_TRUE(log.contains("Skipping unsafe zip entry: /abs.txt"));
    EXPECT_TRUE(log.contains("Skipping unsafe zip entry: a/../../b.txt"));
    EXPECT_TRUE(log.contains("Skipping symbolic link in zip: link"));
}

TEST_F(ZipArchiveTest, ALinkAlreadyInTheDestinationIsNotFollowed) {
    fs::create_directories(root.path() / "outside");
    fs::create_directories(destination());
    fs::create_directory_symlink(root.path() / "outside", destination() / "escape");
    writeZip(archive(), {{"escape/x.txt", "x"}, {"escape/deeper/y.txt", "y"}, {"safe.txt", "s"}});
    velmora::test::CapturedLog log;
    EXPECT_TRUE(ZipArchive::extract(archive(), destination()));
    EXPECT_TRUE(everything(root.path() / "outside").empty());
    EXPECT_EQ(readText(destination() / "safe.txt"), "s");
    EXPECT_TRUE(log.contains("behind a symbolic link"));
}

TEST_F(ZipArchiveTest, UnreadableArchiveOrFolderFails) {
    velmora::test::CapturedLog log;
    EXPECT_FALSE(ZipArchive::extract(root.path() / "missing.zip", destination()));
    EXPECT_TRUE(log.contains("Error opening zip"));
    writeText(archive(), "this is not a zip archive");
    EXPECT_FALSE(ZipArchive::extract(archive(), destination()));

    EXPECT_FALSE(ZipArchive::zipFolder(root.path() / "no-such-folder", root.path() / "out.zip"));
    EXPECT_TRUE(log.contains("Could not create zip file:"));
    EXPECT_FALSE(fs::exists(root.path() / "out.zip"));
}

TEST(ZipArchiveNames, SafeEntryPath) {
    struct Case {
        const char* name;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"plain.txt", "plain.txt"},
        {"a/b/c.txt", "a/b/c.txt"},
        {"./a//b/./c.txt", "a/b/c.txt"},
        {"a/../b.txt", "b.txt"},
        {"a\\b.txt", "a/b.txt"},
        {"dir/", "dir"},
        {"./", ""},
        {"a/..", ""},
        {"", std::nullopt},
        {"..", std::nullopt},
        {"../x", std::nullopt},
        {"a/../../x", std::nullopt},
        {"a/b/../../../x", std::nullopt},
        {"..\\x", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"\\server\\share", std::nullopt},
        {"C:\\x.txt", std::nullopt},
        {"c:x.txt", std::nullopt},
        {"bad\nname", std::nullopt},
        {"bell\x07", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = ZipArchive::safeEntryPath(c.name);
        if (c.expected) {
            ASSERT_TRUE(got.has_value()) << c.name;
            EXPECT_EQ(got->string(), *c.expected) << c.name;
        } else {
            EXPECT_FALSE(got.has_value()) << c.name << " -> " << got.value_or("").string();
        }
    }
}
