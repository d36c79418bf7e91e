// The player's own files in every bad shape: the career store and the keychain file start,
// load what they can, and keep the rest aside byte for byte; nothing is written over
// without a copy, and the player is told.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/files/AtomicFile.h"
#include "platform/keychain/Keychain.h"
#include "platform/store/EncryptedStore.h"
#include "platform/store/StoreNotices.h"
#include "support/TestSupport.h"
#include "support/UnwritableFolder.h"

using namespace velmora::platform;
using velmora::test::TempDir;

namespace {

using velmora::test::kTestPassPhrase;

// Runs the career store and the keychain over tables of broken files, each in its own folder. A
// case's make function creates the file, snapshot records what it was, the store opens it and
// tries to save, and the outcome then decides which notice is expected and where the original must
// be found. The last two tests apply the same idea to a whole folder that cannot be written.
// Notices are shared by the process, so they are taken out before a case starts and its count
// covers that case alone. Purse is the small archived object whose amount shows which career was
// read.
struct Purse : Archivable {
    int64_t money = 0;
    const char* archiveClassName() const override { return "TestPurse"; }
    void encodeWithCoder(KeyedArchiver& c) const override { c.encodeInt64("Purse.money", money); }
    void initWithCoder(KeyedUnarchiver& c) override { money = c.decodeInt64("Purse.money"); }
};

std::shared_ptr<Purse> purse(int64_t money) {
    auto p = std::make_shared<Purse>();
    p->money = money;
    return p;
}

// The text is well formed, so its depth is the only thing wrong with it. With 100000 levels a
// parser that calls itself for each level would run out of stack. At about 1.5 million bytes it is
// also above the limit in snapshot, so only its inode and size are compared later.
std::string deepText() {
    std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>";
    for (int i = 0; i < 100000; ++i) text += "<array>";
    for (int i = 0; i < 100000; ++i) text += "</array>";
    return text + "</dict></plist>";
}

// What a file looked like before the game touched it: its inode (a rename keeps it) and,
// unless it is huge, its bytes.
struct Original {
    ino_t inode = 0;
    off_t size = 0;
    // Left unset for files of 1 MiB or more. Two unset values compare equal, so for those files
    // the inode and size carry the check.
    std::optional<Bytes> bytes;
};

// lstat does not follow links, so a link loop, like a directory, is seen as something other than a
// regular file and gives no snapshot. The tests then skip the check of the original, as there are
// no bytes to lose.
std::optional<Original> snapshot(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    Original o{info.st_ino, info.st_size, {}};
    // 1 << 20 is 1048576 bytes. The limit keeps the 1 GiB sparse file from being read into memory
    // twice.
    if (info.st_size < (1 << 20)) o.bytes = readFile(file);
    return o;
}

// Finds siblings named after the file plus ".damaged-"; for Career.plist, names that start with
// "Career.plist.damaged-". rfind at position 0 matches only at the start of the name.
std::vector<std::filesystem::path> keptAside(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> found;
    for (auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().rfind(file.filename().string() + ".damaged-", 0) == 0)
            found.push_back(entry.path());
    return found;
}

// The original is either still in place, untouched, or is the one file kept aside.
void expectOriginalSurvives(const std::filesystem::path& file, const Original& original,
                            bool keptAsideExpected) {
    auto aside = keptAside(file);
    // Exactly one copy when one is expected, and none when the file should stay in place. An
    // ASSERT here leaves only this helper, so the calling test goes on.
    ASSERT_EQ(aside.size(), keptAsideExpected ? 1u : 0u);
    auto now = snapshot(keptAsideExpected ? aside.front() : file);
    ASSERT_TRUE(now);
    // A copy would have a new inode even with equal bytes, so this tells a rename from a copy.
    EXPECT_EQ(now->inode, original.inode);
    EXPECT_EQ(now->size, original.size);
    EXPECT_EQ(now->bytes, original.bytes);
}

// KeptAsideForeign: kept aside as written with another pass phrase.
enum class Outcome { Loaded, KeptAside, KeptAsideForeign, LeftAlone };

struct PlayerFileCase {
    const char* what;
    // Receives a path in a new, empty folder and puts the broken file, folder or link there.
    std::function<void(const std::filesystem::path&)> make;
    Outcome outcome;
};

// ftruncate sets the length to 1 GiB without writing data, so the file is huge to a reader but
// takes next to no disk space where sparse files are supported.
void makeSparse(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
    ::close(fd);
}

// The cases that are alike for every store file.
std::vector<PlayerFileCase> commonCases() {
    // The link points to itself, so opening it fails for the superuser too, which a file without
    // read permission would not guarantee. The directory and the loop are left alone because their
    // content could not be read and so cannot be judged damaged.
    return {
        {"deeply nested", [](const auto& f) { writeFileAtomically(f, deepText()); }, Outcome::KeptAside},
        {"huge (sparse)", makeSparse, Outcome::KeptAside},
        {"a directory", [](const auto& f) { std::filesystem::create_directory(f); }, Outcome::LeftAlone},
        {"unreadable (a link loop)", [](const auto& f) { std::filesystem::create_symlink(f, f); },
         Outcome::LeftAlone},
        {"wrong root type",
         [](const auto& f) { writeFileAtomically(f, std::string("<plist><array/></plist>")); },
         Outcome::KeptAside},
    };
}

class CareerFileCases : public ::testing::Test {
protected:
    void SetUp() override {
        // Decoding has to find the class by its archived name, so the name given here must equal
        // the one Purse::archiveClassName returns.
        ArchiveRegistry::shared().add<Purse>("TestPurse");
        StoreNotices::shared().take();
    }
    void TearDown() override { StoreNotices::shared().take(); }

    // A good career file of two entries, as the game writes it.
    static std::string goodCareer(const std::string& passPhrase = kTestPassPhrase) {
        TempDir dir;
        PlainStore plain(dir.path() / "c.plist");
        EncryptedStore store(plain, passPhrase);
        // The file is read directly afterwards with no call to synchronize, so setObjects has to
        // write it by itself.
        EXPECT_TRUE(
            store.setObjects({{"UserManager.userBoxer", purse(10)}, {"UserManager.userFinance", purse(20)}}));
        return readTextFile(dir.path() / "c.plist").value();
    }
};

TEST_F(CareerFileCases, EveryCaseStartsAndKeepsThePlayersData) {
    std::vector<PlayerFileCase> cases = commonCases();
    const std::string good = goodCareer();
    // The lambdas capture the text by value, so each case owns its copy and does not depend on
    // when it is run.
    cases.push_back({"good", [good](const auto& f) { writeFileAtomically(f, good); }, Outcome::Loaded});
    cases.push_back({"truncated",
                     [good](const auto& f) { writeFileAtomically(f, good.substr(0, good.size() / 2)); },
                     Outcome::KeptAside});
    cases.push_back({"one damaged entry",
                     [good](const auto& f) {
                         PlainStore plain(f);
                         // Writes the good career first, as a plain dictionary whose values are
                         // still sealed, so that one of them can be changed below.
                         plain.setAllAndSynchronize(*plistFromXml(good)->get<PlistDict>());
                         auto entry = plain.getData("UserManager.userFinance").value();
                         // Flips a single bit in the middle of the sealed data. The property list
                         // around it stays well formed, so the damage can only show when the entry
                         // is opened.
                         entry[entry.size() / 2] ^= 0x40;
                         plain.set("UserManager.userFinance", PlistValue(entry));
                         plain.synchronize();
                     },
                     Outcome::KeptAside});
    const std::string foreign = goodCareer("ANOTHERPASSPHRASE000");
    cases.push_back({"another pass phrase", [foreign](const auto& f) { writeFileAtomically(f, foreign); },
                     Outcome::KeptAsideForeign});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir.path() / "Career.plist";
        c.make(file);
        // Taken before any store sees the file, since opening one may already move it aside.
        auto original = snapshot(file);
        {
            // A launch: the continue offer, then the next save of a new career.
            PlainStore plain(file);
            EncryptedStore store(plain, kTestPassPhrase);
            const bool offered = store.contains("UserManager.userBoxer");
            // In the case of one damaged entry the harm is in userFinance, yet userBoxer is not
            // offered either: a career counts as loaded only when all of it can be read.
            EXPECT_EQ(offered, c.outcome == Outcome::Loaded);
            if (offered) {
                EXPECT_EQ(store.objectOf<Purse>("UserManager.userFinance")->money, 20);
            }
            const bool saved = store.setObjects({{"UserManager.userBoxer", purse(99)}});
            // Saving works after a file was kept aside, because its path is free again. It is
            // refused where the file was left alone, so that nothing unread is overwritten.
            EXPECT_EQ(saved, c.outcome != Outcome::LeftAlone);
        }
        const auto notices = StoreNotices::shared().take();
        if (c.outcome == Outcome::Loaded) {
            EXPECT_TRUE(notices.empty());
            // A good file has just been replaced by an ordinary save, so there is no surviving
            // original to look for.
            continue;
        }
        const bool aside = c.outcome != Outcome::LeftAlone;
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, c.outcome == Outcome::KeptAside ? StoreNotice::Kind::KeptAside
                                   : c.outcome == Outcome::KeptAsideForeign
                                       ? StoreNotice::Kind::KeptAsideOtherPassPhrase
                                       : StoreNotice::Kind::Unreadable);
        // The notice names the path the store was opened with, not the new name of the file kept
        // aside.
        EXPECT_EQ(notices[0].file, file);
        if (original) expectOriginalSurvives(file, *original, aside);
        if (aside) {
            // The new career went to a fresh file.
            PlainStore plain(file);
            // Read back through new stores, so the 99 comes from the file and not from the memory
            // of the stores above.
            EXPECT_EQ(EncryptedStore(plain, kTestPassPhrase).objectOf<Purse>("UserManager.userBoxer")->money,
                      99);
        }
    }
}

TEST(KeychainFileCases, EveryCaseStartsAndKeepsThePlayersData) {
    std::vector<PlayerFileCase> cases = commonCases();
    cases.push_back(
        {"truncated",
         [](const auto& f) { writeFileAtomically(f, std::string("<plist><dict><key>s</key><dict>")); },
         Outcome::KeptAside});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoreNotices::shared().take();
        TempDir dir;
        const auto file = dir.path() / "keychain.plist";
        c.make(file);
        auto original = snapshot(file);
        Keychain keychain(file);
        // A broken keychain file reads as having no entry; the caller gets an empty optional in
        // each of these cases.
        EXPECT_FALSE(keychain.read("Velmora_GameUUID", "Velmora_GameUUID").has_value());
        const bool added = keychain.add("Velmora_GameUUID", "Velmora_GameUUID", {1, 2, 3});
        // Adding works only where the old file could be moved out of the way. The table has no
        // loadable case, so anything but KeptAside has to refuse.
        EXPECT_EQ(added, c.outcome == Outcome::KeptAside);
        const auto notices = StoreNotices::shared().take();
        ASSERT_EQ(notices.size(), 1u);  // told once, however often the file was read
        if (original) expectOriginalSurvives(file, *original, c.outcome == Outcome::KeptAside);
    }
}

// A documents folder under a plain file: none of the player's files can be read or written,
// and that is one failure, the folder's, told once however many files meet it.
TEST(PlayerFolderCases, AFolderUnderAPlainFileIsToldOnceForAllItsFiles) {
    StoreNotices::shared().take();
    TempDir dir;
    ASSERT_TRUE(writeFileAtomically(dir.path() / "file", std::string("a plain file")));
    // A component of this path is a plain file, so the system answers ENOTDIR for whatever lies
    // below it, whoever runs the test.
    const auto folder = dir.path() / "file" / "velmora";
    {
        PlainStore options(folder / "Preferences.plist");
        PlainStore career(folder / "Career.plist");
        EXPECT_FALSE(options.isWritable());
        EXPECT_FALSE(career.isWritable());
        EXPECT_FALSE(Keychain(folder / "keychain.plist").check());
    }
    // The two stores, the keychain and this check meet the same failure, four times in all, and
    // the count below still has to be one.
    EXPECT_FALSE(StoreNotices::shared().checkFolderWritable(folder));  // the launch's own check
    const auto notices = StoreNotices::shared().take();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, StoreNotice::Kind::FolderNotWritable);
    // The folder is named, not the file that met the failure first, so the result does not depend
    // on the order in which the files are opened.
    EXPECT_EQ(notices[0].file, folder);
    EXPECT_EQ(notices[0].why, std::strerror(ENOTDIR));
}

TEST(PlayerFolderCases, AFolderNothingCanBeWrittenInIsFoundAndAWritableOneLeftAsItWas) {
    StoreNotices::shared().take();
    TempDir dir;
    EXPECT_TRUE(StoreNotices::shared().checkFolderWritable(dir.path()));
    EXPECT_TRUE(StoreNotices::shared().take().empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // the check's file is gone
    // Declared outside the block because the reason is compared after the lock has ended.
    std::string why;
    {
        velmora::test::UnwritableFolder locked(dir.path());
        why = locked.whyUnwritable();
        // GTEST_SKIP returns from the test, so on systems where the folder cannot be locked the
        // checks below do not run.
        if (why.empty()) GTEST_SKIP() << "no way to make a folder unwritable here";
        EXPECT_FALSE(StoreNotices::shared().checkFolderWritable(dir.path()));
        // Asked twice on purpose: both calls report the failure, but only one notice may result.
        EXPECT_FALSE(StoreNotices::shared().checkFolderWritable(dir.path()));
    }
    const auto notices = StoreNotices::shared().take();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, StoreNotice::Kind::FolderNotWritable);
    EXPECT_EQ(notices[0].file, dir.path());
    EXPECT_EQ(notices[0].why, why);
}

}  // namespace
