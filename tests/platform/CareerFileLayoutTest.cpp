// The career lives in a file of its own, apart from the options; a career saved inside the
// options file by an older layout is moved there on first use and never lost.
#include <gtest/gtest.h>

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/files/Paths.h"
#include "platform/settings/Settings.h"
#include "platform/store/EncryptedStore.h"
#include "platform/store/StoreWriter.h"
#include "support/TestSupport.h"

using namespace velmora::platform;

namespace {

using velmora::test::kTestPassPhrase;

struct Medal : Archivable {
    int64_t count = 0;
    const char* archiveClassName() const override { return "TestMedal"; }
    void encodeWithCoder(KeyedArchiver& c) const override { c.encodeInt64("Medal.count", count); }
    void initWithCoder(KeyedUnarchiver& c) override { count = c.decodeInt64("Medal.count"); }
};

std::shared_ptr<Medal> medal(int64_t count) {
    auto m = std::make_shared<Medal>();
    m->count = count;
    return m;
}

class CareerFileLayout : public ::testing::Test {
protected:
    void SetUp() override {
        ArchiveRegistry::shared().add<Medal>("TestMedal");
        Settings settings = Settings::current();
        settings.storePassPhrase = kTestPassPhrase;
        Settings::override(settings);
        reset();
    }
    void TearDown() override {
        Settings::reload();
        reset();
    }
    static void reset() {
        PlainStore::resetStandard();
        EncryptedStore::resetShared();
    }
    // Writes `medals` the way the older layout did: career entries beside the options.
    void writeOlderLayout(int64_t medals) {
        PlainStore options(optionsFile());
        EncryptedStore inOptions(options, kTestPassPhrase);
        options.set("GameOptions.Music", PlistValue(false));
        ASSERT_TRUE(inOptions.setObjects(
            {{"UserManager.userBoxer", medal(medals)}, {"UserManager.userStats", medal(1)}}));
    }
    static std::filesystem::path optionsFile() { return Paths::documents() / "Preferences.plist"; }
    static std::filesystem::path careerFile() { return Paths::documents() / "Career.plist"; }

    velmora::test::TempDocuments docs;
};

TEST_F(CareerFileLayout, SavesGoToTheCareerFileOnly) {
    ASSERT_TRUE(EncryptedStore::shared().setObject("UserManager.userBoxer", medal(5)));
    EXPECT_TRUE(PlainStore(careerFile()).contains("UserManager.userBoxer"));
    EXPECT_FALSE(std::filesystem::exists(optionsFile()));

    // The background save writes the same file in one replace.
    ASSERT_TRUE(EncryptedStore::shared().setArchivesLater(
        {{"UserManager.userBoxer", KeyedArchiver::archive(EncryptedStore::kStoredObjectKey, medal(6))}}));
    StoreWriter::shared().flush();
    PlainStore plain(careerFile());
    EXPECT_EQ(EncryptedStore(plain, kTestPassPhrase).objectOf<Medal>("UserManager.userBoxer")->count, 6);
}

TEST_F(CareerFileLayout, AnOlderLayoutsCareerMovesToItsOwnFile) {
    writeOlderLayout(42);
    reset();
    auto loaded = EncryptedStore::shared().objectOf<Medal>("UserManager.userBoxer");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->count, 42);
    // On disk: the career in its file, the options without it but otherwise kept.
    PlainStore career(careerFile());
    EXPECT_TRUE(career.contains("UserManager.userBoxer"));
    EXPECT_TRUE(career.contains("UserManager.userStats"));
    PlainStore options(optionsFile());
    EXPECT_FALSE(options.contains("UserManager.userBoxer"));
    EXPECT_FALSE(options.contains("UserManager.userStats"));
    EXPECT_TRUE(options.contains("GameOptions.Music"));
}

TEST_F(CareerFileLayout, AMoveCutShortKeepsTheCareerFilesCopy) {
    // A crash after the career file was written but before the options were cleaned: the
    // career file is the newer copy and wins.
    writeOlderLayout(1);
    {
        PlainStore career(careerFile());
        EncryptedStore store(career, kTestPassPhrase);
        ASSERT_TRUE(store.setObjects({{"UserManager.userBoxer", medal(2)}}));
    }
    reset();
    EXPECT_EQ(EncryptedStore::shared().objectOf<Medal>("UserManager.userBoxer")->count, 2);
    EXPECT_FALSE(PlainStore(optionsFile()).contains("UserManager.userBoxer"));
}

TEST_F(CareerFileLayout, AnUnreadableCareerFileLeavesTheOlderCopyInTheOptions) {
    writeOlderLayout(7);
    std::filesystem::create_directory(careerFile());  // cannot be read or replaced
    reset();
    EXPECT_EQ(EncryptedStore::shared().object("UserManager.userBoxer"), nullptr);
    EXPECT_TRUE(PlainStore(optionsFile()).contains("UserManager.userBoxer"));
    EXPECT_FALSE(EncryptedStore::shared().setObject("UserManager.userBoxer", medal(8)));
    EXPECT_TRUE(std::filesystem::is_directory(careerFile()));
}

}  // namespace
