// The documents layout, file helpers, bundle lines, zip archives and the store export.
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "foundation/FileHelper.h"
#include "foundation/UserDefaultsImportExport.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Paths.h"
#include "platform/settings/Settings.h"
#include "platform/store/PlainStore.h"
#include "support/TestSupport.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using platform::PlainStore;
using platform::PlistValue;

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const fs::path& path) {
    return platform::readTextFile(path).value_or("(missing)");
}

bool xattrsWork(const fs::path& dir) {
    return setxattr(dir.c_str(), "user.velmora.probe", "1", 1, 0) == 0;
}

class FileHelperTest : public ::testing::Test {
protected:
    FileHelperTest() { PlainStore::resetStandard(); }
    ~FileHelperTest() override {
        PlainStore::resetStandard();
        platform::Paths::overrideResources({});
    }
    fs::path docs() const { return docs_.path(); }
    fs::path source() const { return scratch_.path() / "source"; }
    fs::path lockedArchive() const { return scratch_.path() / "locked.zip"; }
    // Makes the password the current archive password (until Settings::reload()) and zips
    // source(), holding "secret.txt" ("payload"), into lockedArchive() under it.
    bool zipSecretUnder(const std::string& password) const {
        platform::Settings settings = platform::Settings::current();
        settings.archivePassword = password;
        platform::Settings::override(settings);
        writeFile(source() / "secret.txt", "payload");
        return FileHelper::zipFolder(lockedArchive().string(), source().string());
    }
    test::TempDocuments docs_;
    test::TempDir scratch_;
};

TEST_F(FileHelperTest, LaunchCreatesTheFiveFoldersExcludedFromBackup) {
    test::CapturedLog log;
    FileHelper::createDocumentsStructure();
    EXPECT_TRUE(log.contains("Creating Structure at " + docs().string()));
    const fs::path folders[] = {docs() / "GameData", docs() / "GameData" / "Regions", docs() / "Download",
                                docs() / "Export", docs() / "Rename"};
    EXPECT_EQ(FileHelper::getGameDataFolder(), folders[0].string());
    EXPECT_EQ(FileHelper::getGameDataRegionFolder(), folders[1].string());
    EXPECT_EQ(FileHelper::getDownloadFolder(), folders[2].string());
    EXPECT_EQ(FileHelper::getExportFolder(), folders[3].string());
    EXPECT_EQ(FileHelper::getRenameFolder(), folders[4].string());
    EXPECT_EQ(FileHelper::filePathInDocuments("Names"), (docs() / "Names").string());
    for (const auto& folder : folders) {
        EXPECT_TRUE(FileHelper::isDirectory(folder.string())) << folder;
        if (xattrsWork(docs())) {
            EXPECT_EQ(FileHelper::isFileBackedUp(folder.string()), true) << folder;
        }
    }
}

TEST_F(FileHelperTest, CreatingAnExistingFolderStillMarksIt) {
    const fs::path folder = scratch_.path() / "existing";
    fs::create_directories(folder);
    writeFile(folder / "keep.txt", "kept");
    EXPECT_EQ(FileHelper::isFileBackedUp(folder.string()), false);
    EXPECT_TRUE(FileHelper::createDirectoryIfRequired(folder.string(), true));
    EXPECT_EQ(readFile(folder / "keep.txt"), "kept");
    if (!xattrsWork(scratch_.path())) GTEST_SKIP() << "no user extended attributes on this file system";
    EXPECT_EQ(FileHelper::isFileBackedUp(folder.string()), true);
    EXPECT_FALSE(FileHelper::isFileBackedUp((scratch_.path() / "missing").string()));
}

TEST_F(FileHelperTest, FolderThatCannotBeMadeIsReported) {
    writeFile(scratch_.path() / "plain", "a file, not a folder");
    test::CapturedLog log;
    const std::string below = (scratch_.path() / "plain" / "sub").string();
    EXPECT_FALSE(FileHelper::createDirectoryIfRequired(below, false));
    EXPECT_TRUE(log.contains("Could not create " + below + " folder!"));
}

TEST_F(FileHelperTest, DeleteItem) {
    test::CapturedLog log;
    const std::string missing = (scratch_.path() / "missing").string();
    EXPECT_TRUE(FileHelper::deleteItem(missing));
    EXPECT_TRUE(log.contains("Not deleteing item as doesn't exist: " + missing));
    writeFile(scratch_.path() / "tree" / "a" / "b.txt", "b");
    EXPECT_TRUE(FileHelper::deleteItem((scratch_.path() / "tree").string()));
    EXPECT_FALSE(fs::exists(scratch_.path() / "tree"));
}

TEST_F(FileHelperTest, Listings) {
    const fs::path dir = scratch_.path();
    fs::create_directories(dir / "empty");
    writeFile(dir / "files" / "a.txt", "a");
    writeFile(dir / "files" / "b.csv", "bb");
    writeFile(dir / "mixed" / "c.txt", "c");
    fs::create_directories(dir / "mixed" / "GBR");
    fs::create_directories(dir / "mixed" / "USA");

    EXPECT_EQ(FileHelper::getDirectoriesAtPath((dir / "files").string()), std::vector<std::string>{});
    EXPECT_FALSE(FileHelper::getDirectoriesAtPath((dir / "empty").string()));
    EXPECT_FALSE(FileHelper::getDirectoriesAtPath((dir / "missing").string()));
    auto folders = FileHelper::getDirectoriesAtPath((dir / "mixed").string()).value();
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{"GBR", "USA"}));

    auto names = FileHelper::listFileAtPath((dir / "files").string()).value();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.csv"}));
    EXPECT_FALSE(FileHelper::listFileAtPath((dir / "missing").string()));
    EXPECT_EQ(FileHelper::getFilesWithExtension((dir / "files").string(), ".csv"),
              std::vector<std::string>{"b.csv"});
    EXPECT_EQ(FileHelper::getFileSize((dir / "files" / "b.csv").string()), 2u);
    EXPECT_EQ(FileHelper::getFileSize((dir / "missing").string()), 0u);
    EXPECT_TRUE(FileHelper::fileExists((dir / "empty").string()));
    EXPECT_FALSE(FileHelper::isDirectory((dir / "files" / "a.txt").string()));

    test::CapturedLog log;
    FileHelper::listFileAtPath2((dir / "files").string());
    EXPECT_TRUE(log.contains("LISTING " + (dir / "files").string()));
    EXPECT_TRUE(log.contains("File 2: "));
}

TEST_F(FileHelperTest, MoveAndCopyNeverReplaceAnExistingItem) {
    const fs::path dir = scratch_.path();
    writeFile(dir / "a.txt", "a");
    writeFile(dir / "b.txt", "b");
    EXPECT_FALSE(FileHelper::moveFile((dir / "a.txt").string(), (dir / "b.txt").string()));
    EXPECT_FALSE(FileHelper::copyFile((dir / "a.txt").string(), (dir / "b.txt").string()));
    EXPECT_EQ(readFile(dir / "b.txt"), "b");
    EXPECT_TRUE(FileHelper::copyFile((dir / "a.txt").string(), (dir / "c.txt").string()));
    EXPECT_TRUE(FileHelper::moveFile((dir / "a.txt").string(), (dir / "d.txt").string()));
    EXPECT_EQ(readFile(dir / "c.txt"), "a");
    EXPECT_EQ(readFile(dir / "d.txt"), "a");
    EXPECT_FALSE(fs::exists(dir / "a.txt"));
    writeFile(dir / "tree" / "x" / "y.txt", "y");
    EXPECT_TRUE(FileHelper::copyFile((dir / "tree").string(), (dir / "tree2").string()));
    EXPECT_EQ(readFile(dir / "tree2" / "x" / "y.txt"), "y");
    EXPECT_FALSE(FileHelper::copyFile((dir / "missing").string(), (dir / "e.txt").string()));
}

TEST_F(FileHelperTest, TextAndBytesAreWrittenWholeAndReadByEncoding) {
    const fs::path file = scratch_.path() / "out" / "t.txt";
    fs::create_directories(file.parent_path());
    EXPECT_TRUE(FileHelper::writeTxt("Zoë", file.string()));
    EXPECT_EQ(FileHelper::readFromFileSystem(file.string(), TextEncoding::UTF8), "Zoë");
    EXPECT_FALSE(FileHelper::readFromFileSystem(file.string(), TextEncoding::ASCII));
    EXPECT_TRUE(FileHelper::writeData({'Z', 'o', 0xEB}, file.string()));
    EXPECT_FALSE(FileHelper::readFromFileSystem(file.string(), TextEncoding::UTF8));
    EXPECT_EQ(FileHelper::readFromFileSystem(file.string(), TextEncoding::ISOLatin1), "Zoë");
    EXPECT_FALSE(FileHelper::readFromFileSystem((scratch_.path() / "none").string(), TextEncoding::UTF8));

    test::CapturedLog log;
    writeFile(scratch_.path() / "plain", "a file, not a folder");
    const std::string blocked = (scratch_.path() / "plain" / "t.txt").string();
    EXPECT_FALSE(FileHelper::writeTxt("x", blocked));
    EXPECT_TRUE(log.contains("Cannot write " + blocked));
}

TEST_F(FileHelperTest, BundleLinesDropCarriageReturnsOnlyForNewlines) {
    platform::Paths::overrideResources(scratch_.path());
    writeFile(scratch_.path() / "names.txt", "Ann\r\nBob\r\n");
    EXPECT_EQ(FileHelper::readFileStringLines("names.txt", "\n"),
              (std::vector<std::string>{"Ann", "Bob", ""}));
    EXPECT_EQ(FileHelper::readFileStringLines("names.txt", "Bob"),
              (std::vector<std::string>{"Ann\r\n", "\r\n"}));
    writeFile(scratch_.path() / "list.csv", "a,b\r,c");
    EXPECT_EQ(FileHelper::readFileStringLines("list.csv", ","), (std::vector<std::string>{"a", "b\r", "c"}));
    EXPECT_FALSE(FileHelper::readFileStringLines("missing.txt", "\n"));
}

TEST_F(FileHelperTest, ExtractingOverAnEarlierExtractionReplacesOnlyTheArchivesFiles) {
    const fs::path source = scratch_.path() / "source";
    writeFile(source / "a.txt", "new a");
    writeFile(source / "b.txt", "new b");
    const fs::path archive = scratch_.path() / "pack.zip";
    ASSERT_TRUE(FileHelper::zipFolder(archive.string(), source.string()));

    const fs::path dest = scratch_.path() / "dest";
    writeFile(dest / "a.txt", "old a");
    writeFile(dest / "other.txt", "other");
    EXPECT_TRUE(FileHelper::unzipFileWithPwd(archive.string(), platform::Settings::current().archivePassword,
                                             dest.string()));
    EXPECT_EQ(readFile(dest / "a.txt"), "new a");
    EXPECT_EQ(readFile(dest / "b.txt"), "new b");
    EXPECT_EQ(readFile(dest / "other.txt"), "other");
}

TEST_F(FileHelperTest, PasswordProtectedArchivesRoundTrip) {
    const std::string password(54, 'K');
    const fs::path archive = lockedArchive();
    ASSERT_TRUE(zipSecretUnder(password));
    EXPECT_TRUE(FileHelper::unzipFileWithPwd(archive.string(), password, (scratch_.path() / "out").string()));
    EXPECT_EQ(readFile(scratch_.path() / "out" / "secret.txt"), "payload");
    EXPECT_FALSE(FileHelper::unzipFile(archive.string(), (scratch_.path() / "nopass").string()));
    platform::Settings::reload();
}

TEST_F(FileHelperTest, ExtractionNeverWritesOutsideTheDestination) {
    const fs::path dest = scratch_.path() / "inner" / "dest";
    FileHelper::unzipFile(test::fixture("foundation/escape.zip").string(), dest.string());
    EXPECT_EQ(readFile(dest / "inside.txt"), "inside");
    EXPECT_FALSE(fs::exists(scratch_.path() / "inner" / "outside.txt"));
    EXPECT_FALSE(fs::exists(scratch_.path() / "outside2.txt"));
    EXPECT_FALSE(fs::exists(scratch_.path() / "inner" / "outside2.txt"));
    EXPECT_FALSE(fs::exists("/tmp/velmora-absolute.txt"));
}

// How many captured lines hold the text.
size_t linesWith(const test::CapturedLog& log, const std::string& text) {
    return static_cast<size_t>(
        std::count_if(log.lines().begin(), log.lines().end(),
                      [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

TEST_F(FileHelperTest, ArchiveThatCannotBeOpenedIsReportedOnce) {
    for (const char* name : {"none.zip", "junk.zip"}) {
        if (std::string(name) == "junk.zip") writeFile(scratch_.path() / name, "not a zip");
        test::CapturedLog log;
        EXPECT_FALSE(
            FileHelper::unzipFile((scratch_.path() / name).string(), (scratch_.path() / "d").string()));
        EXPECT_EQ(linesWith(log, "Error opening zip"), 1u) << name;
        EXPECT_EQ(linesWith(log, "Error unzipping file"), 0u) << name;
    }
}

TEST_F(FileHelperTest, ArchiveFailuresAreLoggedOnce) {
    const fs::path source = this->source(), archive = lockedArchive();
    ASSERT_TRUE(zipSecretUnder(std::string(54, 'K')));
    platform::Settings::reload();
    {
        test::CapturedLog log;
        EXPECT_FALSE(FileHelper::unzipFile(archive.string(), (scratch_.path() / "nopass").string()));
        EXPECT_EQ(linesWith(log, "Error unzipping file"), 1u);
    }
    {
        test::CapturedLog log;
        const fs::path target = scratch_.path() / "missing-folder" / "out.zip";
        EXPECT_FALSE(FileHelper::zipFolder(target.string(), source.string()));
        EXPECT_EQ(linesWith(log, "Could not create zip file:" + target.string()), 1u);
    }
}

TEST_F(FileHelperTest, ExportWritesTheStoreAsAPropertyList) {
    PlainStore::standard().set("GameOptions.RunCount", PlistValue(7));
    PlainStore::standard().set("GameOptions.Version", PlistValue("1.0.24"));
    EXPECT_EQ(UserDefaultsImportExport::getExportFilePath(), (docs() / "Export" / "exportFile.dtd").string());
    ASSERT_TRUE(UserDefaultsImportExport::exportUserDefaultsToFile());
    const auto parsed = platform::plistFromXml(readFile(docs() / "Export" / "exportFile.dtd"));
    ASSERT_TRUE(parsed && parsed->is<platform::PlistDict>());
    const auto& entries = *parsed->get<platform::PlistDict>();
    EXPECT_EQ(entries.at("GameOptions.RunCount"), PlistValue(7));
    EXPECT_EQ(entries.at("GameOptions.Version"), PlistValue("1.0.24"));
}

TEST_F(FileHelperTest, ImportReplacesTheStoreOnlyWithADictionary) {
    PlainStore::standard().set("Old", PlistValue(1));
    for (const char* bad :
         {"", "not a plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"}) {
        EXPECT_FALSE(UserDefaultsImportExport::importToUserDefaults(bad)) << bad;
        EXPECT_EQ(PlainStore::standard().get("Old"), PlistValue(1));
    }
    platform::PlainStore other(scratch_.path() / "other.plist");
    other.set("New", PlistValue("value"));
    ASSERT_TRUE(UserDefaultsImportExport::importToUserDefaults(other.exportXml()));
    EXPECT_FALSE(PlainStore::standard().contains("Old"));
    EXPECT_EQ(PlainStore::standard().get("New"), PlistValue("value"));
    PlainStore::resetStandard();
    EXPECT_EQ(PlainStore::standard().get("New"), PlistValue("value"));

    // Round trip through the export file.
    ASSERT_TRUE(UserDefaultsImportExport::exportUserDefaultsToFile());
    PlainStore::standard().set("New", PlistValue("changed"));
    ASSERT_TRUE(UserDefaultsImportExport::importUserDefaultsFromFile());
    EXPECT_EQ(PlainStore::standard().get("New"), PlistValue("value"));
}

}  // namespace
}  // namespace velmora
