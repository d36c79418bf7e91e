// Keychain: items are added once, read and removed; the file is private to the user and a
// failed write leaves it as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/files/AtomicFile.h"
#include "platform/files/Paths.h"
#include "platform/keychain/Keychain.h"
#include "support/TestSupport.h"

using namespace velmora::platform;

namespace {

const std::vector<uint8_t> kUuid = {'1', '2', '3', 0, 0xff};

unsigned modeOf(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

TEST(Keychain, AddReadRemove) {
    velmora::test::TempDir dir;
    auto file = dir.path() / "keychain.plist";
    Keychain keychain(file);
    EXPECT_FALSE(keychain.read("Velmora_GameUUID", "Velmora_GameUUID").has_value());
    ASSERT_TRUE(keychain.add("Velmora_GameUUID", "Velmora_GameUUID", kUuid));
    EXPECT_FALSE(keychain.add("Velmora_GameUUID", "Velmora_GameUUID", {9}));  // exists
    ASSERT_TRUE(keychain.add("Velmora_GameUUID", "other account", {}));
    EXPECT_EQ(keychain.read("Velmora_GameUUID", "Velmora_GameUUID"), kUuid);
    EXPECT_EQ(keychain.read("Velmora_GameUUID", "other account"), std::vector<uint8_t>{});
    EXPECT_FALSE(keychain.read("Velmora_GameDailyReward", "Velmora_GameUUID").has_value());

    // A second instance over the same file sees the same items.
    Keychain other(file);
    EXPECT_EQ(other.read("Velmora_GameUUID", "Velmora_GameUUID"), kUuid);
    EXPECT_TRUE(other.remove("Velmora_GameUUID", "Velmora_GameUUID"));
    EXPECT_FALSE(other.remove("Velmora_GameUUID", "Velmora_GameUUID"));
    EXPECT_FALSE(keychain.read("Velmora_GameUUID", "Velmora_GameUUID").has_value());
    EXPECT_TRUE(keychain.read("Velmora_GameUUID", "other account").has_value());
}

TEST(Keychain, FileIsPrivateToTheUser) {
    velmora::test::TempDir dir;
    auto file = dir.path() / "keychain.plist";
    // Even when an older file was readable by others, the rewrite is not.
    ASSERT_TRUE(writeFileAtomically(file, std::string("stale"), 0644));
    Keychain keychain(file);
    ASSERT_TRUE(keychain.add("s", "a", kUuid));
    EXPECT_EQ(modeOf(file), 0600u);
    ASSERT_TRUE(keychain.remove("s", "a"));
    EXPECT_EQ(modeOf(file), 0600u);
}

TEST(Keychain, FailedWritesChangeNothing) {
    velmora::test::TempDir dir;
    Keychain keychain(dir.path() / "keychain.plist");
    ASSERT_TRUE(keychain.add("s", "kept", kUuid));
    keychain.setWritesFail(true);
    EXPECT_FALSE(keychain.add("s", "new", kUuid));
    EXPECT_FALSE(keychain.read("s", "new").has_value());
    EXPECT_FALSE(keychain.remove("s", "kept"));
    EXPECT_EQ(keychain.read("s", "kept"), kUuid);
    keychain.setWritesFail(false);
    EXPECT_TRUE(keychain.add("s", "new", kUuid));
}

TEST(Keychain, DamagedFileReadsEmpty) {
    velmora::test::TempDir dir;
    auto file = dir.path() / "keychain.plist";
    ASSERT_TRUE(writeFileAtomically(file, std::string("<plist><dict><key>s</key><dict>"), 0600));
    velmora::test::CapturedLog log;
    Keychain keychain(file);
    EXPECT_FALSE(keychain.read("s", "a").has_value());
    EXPECT_TRUE(log.contains("Keychain file is damaged"));
    EXPECT_TRUE(keychain.add("s", "a", kUuid));
    EXPECT_EQ(keychain.read("s", "a"), kUuid);
}

TEST(Keychain, SharedLivesInTheDocumentsFolder) {
    velmora::test::TempDocuments docs;  // resets the shared keychain to this folder
    Keychain& keychain = Keychain::shared();
    ASSERT_TRUE(keychain.add("Velmora_GameUUID", "Velmora_GameUUID", kUuid));
    EXPECT_EQ(modeOf(Paths::documents() / "keychain.plist"), 0600u);
}

}  // namespace
