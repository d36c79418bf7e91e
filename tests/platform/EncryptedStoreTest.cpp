// Encrypted store: the entry format is fixed byte for byte (checked against vectors made
// with the openssl command line), and entries that fail to decrypt or decode read as absent.
#include <gtest/gtest.h>

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/files/Paths.h"
#include "platform/settings/Settings.h"
#include "platform/store/EncryptedStore.h"
#include "support/TestSupport.h"

using namespace velmora::platform;
using velmora::test::TempDir;

namespace {

using velmora::test::kTestPassPhrase;

std::vector<uint8_t> fromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::vector<uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

struct Wallet : Archivable {
    int64_t money = 0;
    std::string owner;
    const char* archiveClassName() const override { return "TestWallet"; }
    void encodeWithCoder(KeyedArchiver& c) const override {
        c.encodeInt64("Wallet.money", money);
        c.encodeString("Wallet.owner", owner);
    }
    void initWithCoder(KeyedUnarchiver& c) override {
        money = c.decodeInt64("Wallet.money");
        owner = c.decodeString("Wallet.owner");
    }
};

std::shared_ptr<Wallet> wallet(int64_t money, const std::string& owner = "Kid") {
    auto w = std::make_shared<Wallet>();
    w->money = money;
    w->owner = owner;
    return w;
}

class EncryptedStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ArchiveRegistry::shared().add<Wallet>("TestWallet"); }
    TempDir dir;
    std::filesystem::path file = dir.path() / "Preferences.plist";
};

TEST_F(EncryptedStoreTest, CipherMatchesOpensslCommandLine) {
    // key/iv = SHA-384 of the pass phrase (openssl dgst -sha384), then
    // openssl enc -aes-256-cbc -K <first 32 bytes> -iv <next 16 bytes>.
    auto cipher =
        EncryptedStore::encrypt(bytesOf("The quick brown fox jumps over the lazy dog"), kTestPassPhrase);
    EXPECT_EQ(cipher, fromHex("966001cd8a9097c328786e4dae3392565805a316917e7263ed0c992f4d660d25"
                              "94bb1cf5623e274cc622528a3135fa62"));
    EXPECT_EQ(EncryptedStore::encrypt({}, kTestPassPhrase), fromHex("82c57def72205f2744bf9f641b984498"));
    EXPECT_EQ(EncryptedStore::decrypt(cipher, kTestPassPhrase),
              bytesOf("The quick brown fox jumps over the lazy dog"));
}

TEST_F(EncryptedStoreTest, EntryBytesAreFixed) {
    PlainStore plain(file);
    EncryptedStore store(plain, kTestPassPhrase);
    auto entry = store.encryptEntry(wallet(1234567));
    // The archive of the wallet under "storedObject" ...
    const auto archive = fromHex(
        "564b413101000000040a5465737457616c6c65740c57616c6c65742e6d6f6e65790c57616c6c65742e6f776e6572"
        "0c73746f7265644f626a656374020001070301010201018eda96010502034b6964");
    EXPECT_EQ(KeyedArchiver::archive("storedObject", wallet(1234567)), archive);
    // ... encrypted with the openssl command line.
    EXPECT_EQ(entry, fromHex("7233d25f1c08ddc78115876ca43f36f20dbee078ad038b16320bec948bc6afa6"
                             "f5a2f2ed15fbcd968989e72a846f2bf51746e435b681dfdcef24a50d6c98173217"
                             "c0259aa090256dc18bd17d92a59c0a"));
    EXPECT_EQ(store.encryptEntry(wallet(1234567)), entry);
    EXPECT_EQ(EncryptedStore::decrypt(entry, kTestPassPhrase), archive);
    auto back = std::dynamic_pointer_cast<Wallet>(store.decryptEntry(entry));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->money, 1234567);
    EXPECT_EQ(back->owner, "Kid");
}

TEST_F(EncryptedStoreTest, ObjectsSurviveTheFileAndWrongPassPhraseReadsAbsent) {
    {
        PlainStore plain(file);
        EncryptedStore store(plain, kTestPassPhrase);
        ASSERT_TRUE(store.setObject("UserManager.userFinance", wallet(500)));
    }
    PlainStore plain(file);
    EncryptedStore store(plain, kTestPassPhrase);
    EXPECT_TRUE(store.contains("UserManager.userFinance"));
    EXPECT_EQ(store.objectOf<Wallet>("UserManager.userFinance")->money, 500);
    EXPECT_FALSE(store.contains("UserManager.userBoxer"));
    EXPECT_EQ(store.object("UserManager.userBoxer"), nullptr);

    EncryptedStore wrong(plain, "WRONGPASSPHRASE00000");
    EXPECT_EQ(wrong.object("UserManager.userFinance"), nullptr);
    EXPECT_FALSE(wrong.contains("UserManager.userFinance"));

    store.remove("UserManager.userFinance");
    EXPECT_FALSE(PlainStore(file).contains("UserManager.userFinance"));
}

TEST_F(EncryptedStoreTest, DamagedEntriesReadAsAbsent) {
    PlainStore plain(file);
    EncryptedStore store(plain, kTestPassPhrase);
    auto entry = store.encryptEntry(wallet(7));
    auto flippedFirst = entry;
    flippedFirst[3] ^= 0x10;  // garbles the first block of the archive
    auto flippedLast = entry;
    flippedLast.back() ^= 0x01;  // garbles the padding
    const std::vector<std::pair<const char*, PlistValue>> damaged = {
        {"truncated", PlistData(entry.begin(), entry.end() - 5)},
        {"one block short", PlistData(entry.begin(), entry.end() - 16)},
        {"first block flipped", flippedFirst},
        {"padding flipped", flippedLast},
        {"empty", PlistData{}},
        {"not data", PlistValue("a string")},
        {"valid cipher, not an archive",
         EncryptedStore::encrypt(bytesOf("hello, not an archive"), kTestPassPhrase)},
    };
    for (auto& [what, value] : damaged) {
        SCOPED_TRACE(what);
        plain.set("entry", value);
        EXPECT_EQ(store.object("entry"), nullptr);
        EXPECT_FALSE(store.contains("entry"));
    }
    EXPECT_FALSE(
        EncryptedStore::decrypt(PlistData(entry.begin(), entry.end() - 1), kTestPassPhrase).has_value());
}

TEST_F(EncryptedStoreTest, SetObjectsReplacesTheWholeSetOrNothing) {
    PlainStore plain(file);
    EncryptedStore store(plain, kTestPassPhrase);
    ASSERT_TRUE(store.setObjects({{"a", wallet(1)}, {"b", wallet(2)}}));
    ASSERT_TRUE(store.setObjects({{"a", wallet(10)}, {"b", wallet(20)}, {"c", wallet(30)}}));
    {
        PlainStore reread(file);
        EncryptedStore again(reread, kTestPassPhrase);
        EXPECT_EQ(again.objectOf<Wallet>("a")->money, 10);
        EXPECT_EQ(again.objectOf<Wallet>("c")->money, 30);
    }

    // With the file blocked, nothing changes: not the file, not what the store reads.
    auto blockedFile = dir.path() / "blocked.plist";
    PlainStore blockedPlain(blockedFile);
    EncryptedStore blocked(blockedPlain, kTestPassPhrase);
    blockedPlain.set("a", PlistValue(blocked.encryptEntry(wallet(1))));
    std::filesystem::create_directories(blockedFile / "inner");
    EXPECT_FALSE(blocked.setObjects({{"a", wallet(100)}, {"b", wallet(200)}}));
    EXPECT_EQ(blocked.objectOf<Wallet>("a")->money, 1);
    EXPECT_EQ(blocked.object("b"), nullptr);
}

TEST_F(EncryptedStoreTest, SharedUsesTheCareerFileAndThePassPhraseSetting) {
    velmora::test::TempDocuments docs;
    Settings settings = Settings::current();
    settings.storePassPhrase = kTestPassPhrase;
    Settings::override(settings);
    PlainStore::resetStandard();
    EncryptedStore::resetShared();

    ASSERT_TRUE(EncryptedStore::shared().setObject("UserManager.userBoxer", wallet(99)));
    EXPECT_TRUE(std::filesystem::exists(Paths::documents() / "Career.plist"));
    // What another launch sees.
    PlainStore plain(Paths::documents() / "Career.plist");
    EXPECT_EQ(EncryptedStore(plain, kTestPassPhrase).objectOf<Wallet>("UserManager.userBoxer")->money, 99);

    Settings::reload();
    PlainStore::resetStandard();
    EncryptedStore::resetShared();
}

}  // namespace
