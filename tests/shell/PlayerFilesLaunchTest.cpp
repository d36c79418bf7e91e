// The player's files across a launch and a quit: leftovers of killed saves go, option
// changes never touch the career file, quitting waits for a save still being written, and
// a damaged career is kept aside with the player told once.
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include "ShellScreenFixture.h"
#include "career/UserBoxer.h"
#include "foundation/GameOptions.h"
#include "platform/files/AtomicFile.h"
#include "platform/runloop/RunLoop.h"
#include "platform/store/StoreWriter.h"
#include "shell/popups/GenericInfoViewController.h"
#include "support/BusyPool.h"
#include "support/UnwritableFolder.h"

namespace velmora::test {

namespace {

std::filesystem::path careerFile() {
    return platform::Paths::documents() / "Career.plist";
}

struct FileIdentity {
    ino_t inode = 0;
    std::optional<platform::Bytes> bytes;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identityOf(const std::filesystem::path& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return {info.st_ino, platform::readFile(file)};
}

// The boxer's first name as a fresh launch would load it from the career file.
std::string storedFirstName() {
    platform::PlainStore plain(careerFile());
    platform::EncryptedStore store(plain, platform::Settings::current().storePassPhrase);
    auto boxer = store.objectOf<UserBoxer>("UserManager.userBoxer");
    return boxer ? boxer->firstName() : std::string("<none>");
}

const std::string kDamagedCareer =
    "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>UserManager.userBoxer";

std::filesystem::path keptAside() {
    for (const auto& entry : std::filesystem::directory_iterator(platform::Paths::documents()))
        if (entry.path().filename().string().rfind("Career.plist.damaged-", 0) == 0) return entry.path();
    return {};
}

}  // namespace

class PlayerFilesLaunchTest : public ShellScreenTest {
protected:
    std::vector<std::string> dialogsRead();
};

TEST_F(PlayerFilesLaunchTest, LeftoversOfKilledSavesGoAtLaunch) {
    const auto docs = platform::Paths::documents();
    for (const char* name : {".Preferences.plist.a1B2c3", ".Career.plist.XyZ789", ".keychain.plist.000000"})
        ASSERT_TRUE(platform::writeFileAtomically(docs / name, std::string(1000, 'x')));
    ASSERT_TRUE(platform::writeFileAtomically(docs / "notes.txt", std::string("mine")));
    launch();
    for (const auto& entry : std::filesystem::directory_iterator(docs)) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(entry.is_regular_file() && name[0] == '.' && name.find(".plist.") != std::string::npos)
            << name;
    }
    EXPECT_TRUE(std::filesystem::exists(docs / "notes.txt"));
}

TEST_F(PlayerFilesLaunchTest, OptionChangesNeverTouchTheCareerFile) {
    launch();
    startCareer();
    ASSERT_TRUE(host.root().saveAll());
    platform::StoreWriter::shared().flush();
    const FileIdentity before = identityOf(careerFile());
    ASSERT_TRUE(before.bytes);

    GameOptions::setMusic(!GameOptions::isMusic());
    GameOptions::setSound(!GameOptions::isSound());
    GameOptions::incRunCount();
    GameOptions::shownHelp("HELP_POPUP_SHOP");
    platform::StoreWriter::shared().flush();

    EXPECT_EQ(identityOf(careerFile()), before);
    const auto options = platform::readTextFile(platform::Paths::documents() / "Preferences.plist").value();
    EXPECT_NE(options.find("GameOptions.Music"), std::string::npos);
    EXPECT_EQ(options.find("UserManager."), std::string::npos);
}

TEST_F(PlayerFilesLaunchTest, QuittingWithASavePendingLeavesTheNewOne) {
    launch();
    UserManager& career = startCareer();
    career.userBoxer()->setName("Older", "Boxer");
    ASSERT_TRUE(host.root().saveAll());
    platform::StoreWriter::shared().flush();
    ASSERT_EQ(storedFirstName(), "Older");

    // The disk is slow: the writer is still busy when the window closes.
    platform::StoreWriter::shared().enqueue(
        this, [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }, [] { return true; });
    career.userBoxer()->setName("Newer", "Boxer");
    GameOptions::setSaveOnBackground(true);
    delegate->applicationWindowWillClose();
    EXPECT_EQ(storedFirstName(), "Newer");
}

TEST_F(PlayerFilesLaunchTest, ADamagedCareerIsKeptAsideAndThePlayerToldOnce) {
    ASSERT_TRUE(platform::writeFileAtomically(careerFile(), kDamagedCareer));
    launch();
    ASSERT_EQ(topClass(), "MainMenuViewController");
    EXPECT_FALSE(std::filesystem::exists(careerFile()));
    const std::filesystem::path aside = keptAside();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(platform::readTextFile(aside), kDamagedCareer);

    auto* dialog = dynamic_cast<GenericInfoViewController*>(popup());
    ASSERT_NE(dialog, nullptr);
    const std::string text = labelText(dialog->outlet("lblMessage"));
    EXPECT_EQ(text, LanguageHelper::get("Store_KeptAsideDesc", {"Career.plist", aside.filename().string(),
                                                                platform::Paths::documents().string()}));
    ASSERT_TRUE(tapIn(*dialog, "btnOk"));
    advance(0.5);
    EXPECT_EQ(popup(), nullptr);

    // Told once: the title screen appearing again says nothing more.
    top()->viewDidAppear(false);
    advance(0.5);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(PlayerFilesLaunchTest, TheCareerIsCheckedOffTheMainThreadAndTheTitleWaitsForIt) {
    ASSERT_TRUE(platform::writeFileAtomically(careerFile(), kDamagedCareer));
    {
        const BusyPool busy;
        startLaunch();
        advance(3);
        // The launch went on without reading the career: nothing is kept aside yet, and the
        // title screen, which would offer or refuse Continue, has not come.
        EXPECT_TRUE(std::filesystem::exists(careerFile()));
        EXPECT_TRUE(keptAside().empty());
        EXPECT_EQ(topClass(), "LoadViewController");
    }
    finishLaunch();
    ASSERT_EQ(topClass(), "MainMenuViewController");
    EXPECT_FALSE(keptAside().empty());
    auto* dialog = dynamic_cast<GenericInfoViewController*>(popup());
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(labelText(dialog->outlet("lblMessage")).find(keptAside().filename().string()),
              std::string::npos);
}

// The dialogs the player reads from the launch on: their texts, each OK tapped.
std::vector<std::string> PlayerFilesLaunchTest::dialogsRead() {
    std::vector<std::string> read;
    for (int shown = 0; shown < 5; ++shown) {
        advance(0.5);
        auto* dialog = dynamic_cast<GenericInfoViewController*>(popup());
        if (!dialog) break;
        read.push_back(labelText(dialog->outlet("lblMessage")));
        EXPECT_TRUE(tapIn(*dialog, "btnOk"));
        advance(0.5);
        top()->viewDidAppear(false);  // the title screen again, as after any screen over it
    }
    return read;
}

TEST_F(PlayerFilesLaunchTest, AHomeUnderAPlainFileIsToldOnceAtLaunch) {
    const auto plain = docs->path() / "not-a-folder";
    ASSERT_TRUE(platform::writeFileAtomically(plain, std::string("a plain file")));
    const auto home = plain / "velmora";
    useHome(home);
    launch();
    ASSERT_EQ(topClass(), "MainMenuViewController");
    // Asked for Continue as a player would, then the options changed and written.
    tapOutlet("btnContinueGame");
    GameOptions::setMusic(!GameOptions::isMusic());
    platform::StoreWriter::shared().flush();
    EXPECT_EQ(dialogsRead(), (std::vector<std::string>{LanguageHelper::get(
                                 "Store_FolderNotWritableDesc", {home.string(), std::strerror(ENOTDIR)})}));
}

TEST_F(PlayerFilesLaunchTest, AHomeThatCannotBeWrittenIsToldAtLaunch) {
    const auto home = platform::Paths::documents();
    UnwritableFolder locked(home);
    const std::string why = locked.whyUnwritable();
    if (why.empty()) GTEST_SKIP() << "no way to make a folder unwritable here";
    launch();
    ASSERT_EQ(topClass(), "MainMenuViewController");
    // Before any career is saved.
    EXPECT_EQ(
        dialogsRead(),
        (std::vector<std::string>{LanguageHelper::get("Store_FolderNotWritableDesc", {home.string(), why})}));
}

}  // namespace velmora::test
