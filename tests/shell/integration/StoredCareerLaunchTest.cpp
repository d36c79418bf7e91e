// The player's files from launch to quit. A career file is whole or set aside: damage to the
// structure of a real career ten seasons old, or to the keys of one object in it, keeps the
// file aside unchanged, tells the player once, offers no Continue and plays nothing of it,
// and a new career afterwards leaves the copy alone; keys older saves may lack still load.
// Keychain damage is told at launch with the rest; a save on a full disk is told once for a
// run of failures, written at the next save point once there is room, and said again before
// the window closes.
#include <algorithm>
#include <cstring>
#include <functional>

#include "../ShellScreenFixture.h"
#include "career/BoxingPerson.h"
#include "career/CareerArchive.h"
#include "career/GameData.h"
#include "career/StoredCareer.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserSettings.h"
#include "career/UserStats.h"
#include "foundation/GameOptions.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/files/AtomicFile.h"
#include "platform/store/StoreNotices.h"
#include "platform/store/StoreWriter.h"
#include "platform/ui/GeometryOps.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "platform/ui/sdl/SdlFontLibrary.h"
#include "shell/StoreNoticePresenter.h"
#include "shell/popups/GenericInfoViewController.h"
#include "support/ArchiveEdit.h"
#include "support/FullDisk.h"

namespace velmora::test {
namespace {

using platform::EncryptedStore;
using platform::PlistData;
using platform::PlistDict;
using platform::PlistValue;

std::filesystem::path documentsFile(const std::string& name) {
    return platform::Paths::documents() / name;
}

// The copies of `name` kept aside ("<name>.damaged-<time>") in the documents folder.
std::vector<std::filesystem::path> keptAside(const std::string& name) {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(platform::Paths::documents()))
        if (entry.path().filename().string().rfind(name + ".damaged-", 0) == 0)
            copies.push_back(entry.path());
    return copies;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

const std::string& passPhrase() {
    return platform::Settings::current().storePassPhrase;
}

PlistData encryptedEntry(const std::shared_ptr<const platform::Archivable>& object) {
    return EncryptedStore::encrypt(platform::KeyedArchiver::archive(EncryptedStore::kStoredObjectKey, object),
                                   passPhrase());
}

// The career file's entries changed by `change`, written out again as a property list.
std::string withEntries(const std::string& careerFile, const std::function<void(PlistDict&)>& change) {
    auto parsed = platform::plistFromXml(careerFile);
    PlistDict entries = *parsed->get<PlistDict>();
    change(entries);
    return platform::plistToXml(PlistValue(std::move(entries)));
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// An archived class the game does not know: the entry decrypts but gives no object.
struct Stranger : platform::Archivable {
    const char* archiveClassName() const override { return "Stranger"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override {
        coder.encodeInt32("Stranger.n", 1);
    }
    void initWithCoder(platform::KeyedUnarchiver&) override {}
};

// The stored world with every copy of the player taken out of its rosters.
PlistData worldWithoutThePlayer(const PlistData& entry) {
    registerCareerClasses();
    auto world = platform::KeyedUnarchiver(*EncryptedStore::decrypt(entry, passPhrase()))
                     .decodeObjectOf<GameData>(EncryptedStore::kStoredObjectKey);
    for (uint64_t c = 0; c <= GameData::kLegendaryClass; ++c)
        if (auto* list = world->getBoxersForClassification(c))
            std::erase_if(*list, [](const auto& b) { return dynamic_cast<const UserBoxer*>(b.get()); });
    return encryptedEntry(world);
}

using Spoil = std::function<std::string(const std::string&)>;

// The career file with the first object of class `className` in the archive of the entry
// under `key` edited by `edit`, encrypted again.
Spoil firstObjectEdited(const char* key, const char* className,
                        std::function<bool(ArchiveEdit&, size_t)> edit) {
    return [=](const std::string& careerFile) {
        return withEntries(careerFile, [&](PlistDict& e) {
            ArchiveEdit archive(
                EncryptedStore::decrypt(*e.at(key).get<PlistData>(), passPhrase()).value_or(PlistData{}));
            const auto objects = archive.objectsOf(className);
            if (!archive.ok() || objects.empty() || !edit(archive, objects.front())) {
                ADD_FAILURE() << "nothing to edit in " << key;
                return;
            }
            e[key] = PlistValue(EncryptedStore::encrypt(archive.bytes(), passPhrase()));
        });
    };
}

Spoil keyRenamed(const char* entry, const char* className, const char* key, const char* to) {
    return firstObjectEdited(entry, className,
                             [=](ArchiveEdit& a, size_t id) { return a.renameKey(id, key, to); });
}
Spoil keyRemoved(const char* entry, const char* className, const char* key) {
    return firstObjectEdited(entry, className,
                             [=](ArchiveEdit& a, size_t id) { return a.removeKey(id, key); });
}
Spoil keyAdded(const char* entry, const char* className, const char* key) {
    return firstObjectEdited(entry, className,
                             [=](ArchiveEdit& a, size_t id) { return a.addInt32(id, key, 5); });
}

constexpr const char* kPlayer = "UserManager.userBoxer";
constexpr const char* kWorld = "UserManager.gameData";

struct Damage {
    const char* name;
    Spoil spoil;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

const Damage kDamage[] = {
    {"OneKeyRenamed",
     [](const std::string& file) {
         return replaced(file, "<key>UserManager.userBoxer</key>", "<key>UserManager.userBoxeR</key>");
     }},
    {"OneEntryRemoved",
     [](const std::string& file) {
         return withEntries(file, [](PlistDict& e) { e.erase("UserManager.userStaff"); });
     }},
    {"TwoEntriesSwapped",
     [](const std::string& file) {
         return withEntries(file, [](PlistDict& e) {
             std::swap(e.at("UserManager.userSeason"), e.at("UserManager.userStats"));
         });
     }},
    {"AnEntryOfAnotherClass",
     [](const std::string& file) {
         return withEntries(file, [](PlistDict& e) {
             e["UserManager.userBoxer"] = PlistValue(encryptedEntry(std::make_shared<BoxingPerson>()));
         });
     }},
    {"AnEntryThatDecryptsButDecodesToNothing",
     [](const std::string& file) {
         return withEntries(file, [](PlistDict& e) {
             e["UserManager.userEvents"] = PlistValue(encryptedEntry(std::make_shared<Stranger>()));
         });
     }},
    {"AWorldWithoutTheBoxer",
     [](const std::string& file) {
         return withEntries(file, [](PlistDict& e) {
             e["UserManager.gameData"] =
                 PlistValue(worldWithoutThePlayer(*e.at("UserManager.gameData").get<PlistData>()));
         });
     }},
    // Not UTF-8, at the start of the first key's name.
    {"BytesBeforeTheFirstKey",
     [](const std::string& file) { return replaced(file, "<key>", "<key>\xff\xfe"); }},
    // The keys of one object, as a flipped byte or another program leaves them: in the
    // player's own entry and in a computer boxer's.
    {"APlayersAbilityKeyRenamed",
     keyRenamed(kPlayer, "AbilityLevel", "AbilityLevel.currentLevel", "AbilityLevel.currentLeveL")},
    {"APlayersKeyRemoved", keyRemoved(kPlayer, "UserBoxer", "UserBoxer.medals")},
    {"AnUnknownKeyInThePlayer", keyAdded(kPlayer, "UserBoxer", "UserBoxer.stars")},
    {"AComputerBoxersKeyRenamed", keyRenamed(kWorld, "BoxingPerson", "_surname", "_surnamE")},
    {"AComputerBoxersKeyRemoved", keyRemoved(kWorld, "BoxingPerson", "_rand")},
    {"AnUnknownKeyInAComputerBoxer", keyAdded(kWorld, "BoxingPerson", "_stars")},
};

// The career file with every entry encrypted again with `other`, as a game started with
// another VELMORA_STORE_PASSPHRASE writes it.
std::string writtenWith(const std::string& careerFile, const std::string& other) {
    return withEntries(careerFile, [&other](PlistDict& entries) {
        for (auto& [key, value] : entries)
            value = PlistValue(EncryptedStore::encrypt(
                *EncryptedStore::decrypt(*value.get<PlistData>(), passPhrase()), other));
    });
}

// The game's fonts measure text while the object lives, as in the game's window.
struct GameFonts {
    GameFonts() {
        platform::ui::SdlFontLibrary::shared().reset();
        platform::ui::SdlBackend::install();
    }
    ~GameFonts() {
        platform::ui::SdlBackend::uninstall();
        platform::ui::SdlFontLibrary::shared().reset();
    }
};

// A dialog as it is drawn: its message's lines (each line's runs joined), where those lines
// are and where the buttons shown are, in the box's coordinates, and the box on the screen.
struct DrawnDialog {
    std::vector<std::string> lines;
    bool linesFitTheLabel = false;  // none cut, none wider than the label, all within its height
    platform::Rect text;
    std::vector<platform::Rect> buttons;
    platform::Rect box;
};

DrawnDialog drawnDialog(platform::ui::ViewController& dialog) {
    DrawnDialog drawn;
    auto* label = dynamic_cast<platform::ui::Label*>(dialog.outlet("lblMessage"));
    if (!label || !label->superview()) return drawn;
    const auto& layout = label->textLayout();
    const platform::Rect frame = label->frame();
    drawn.linesFitTheLabel = !layout.truncated && layout.size.height <= frame.size.height;
    for (const auto& line : layout.lines) {
        drawn.lines.emplace_back();
        for (const auto& run : line.runs) drawn.lines.back() += run.text;
        drawn.linesFitTheLabel = drawn.linesFitTheLabel && line.width <= frame.size.width;
    }
    // Label::draw centres the lines vertically in its bounds.
    drawn.text = {{frame.origin.x, frame.origin.y + (frame.size.height - layout.size.height) / 2},
                  {frame.size.width, layout.size.height}};
    for (const char* name : {"btnOk", "btnYes", "btnNo"})
        if (auto* button = dialog.outlet(name); button && !button->isHidden())
            drawn.buttons.push_back(button->frame());
    drawn.box = label->superview()->frame();
    return drawn;
}

class StoredCareerLaunchTest : public ShellScreenTest {
protected:
    // The career file of a career ten seasons old as the game saves it, made once a run.
    const std::string& tenSeasonCareerFile() {
        static const std::string file = [this] {
            NameBuilder::sharedInstance().preLoad(false);
            CountryFactory::sharedInstance().preLoad();
            platform::RandomSource::game().seed(CareerWorld::kSeed);
            UserManager& career = startCareer();
            for (int season = 0; season < 10; ++season) CareerWorld::playSeason(career);
            host.root().saveAll();
            platform::StoreWriter::shared().flush();
            host.close();
            auto text = platform::readTextFile(documentsFile("Career.plist"));
            std::filesystem::remove(documentsFile("Career.plist"));
            platform::PlainStore::resetStandard();
            platform::EncryptedStore::resetShared();
            return text.value_or("");
        }();
        return file;
    }

    // The dialog over the top screen, its text, and a tap on its OK.
    std::string readDialog() {
        advance(0.5);
        auto* dialog = dynamic_cast<GenericInfoViewController*>(popup());
        if (!dialog) return {};
        std::string text = labelText(dialog->outlet("lblMessage"));
        EXPECT_TRUE(tapIn(*dialog, "btnOk"));
        advance(0.5);
        return text;
    }

    bool continueOffered() {
        auto* button = top()->outlet<platform::ui::Control>("btnContinueGame");
        return button && button->isEnabled();
    }

    void saveNow() {
        host.root().saveAll();
        platform::StoreWriter::shared().flush();
    }
};

TEST_F(StoredCareerLaunchTest, AWholeCareerIsOfferedAndContinuesWhereItWas) {
    const std::string& file = tenSeasonCareerFile();
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(platform::writeFileAtomically(documentsFile("Career.plist"), file));
    launch();
    ASSERT_EQ(topClass(), "MainMenuViewController");
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(continueOffered());
    EXPECT_TRUE(keptAside("Career.plist").empty());
    ASSERT_TRUE(tapOutlet("btnContinueGame"));
    advance(1.0);
    EXPECT_EQ(topClass(), "MessagesViewController");
    UserManager& career = host.userManager();
    EXPECT_EQ(career.userSeason()->getCurrentYear(), 2031);
    EXPECT_EQ(career.gameData()
                  ->getBoxersForClassification(career.userBoxer()->boxingClass())
                  ->at(static_cast<size_t>(career.gameData()->getUserIndex())),
              career.userBoxer());
}

class StructuralDamageTest : public StoredCareerLaunchTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(StructuralDamageTest, KeepsTheFileAsideTellsOnceAndPlaysNothingOfIt) {
    const std::string& whole = tenSeasonCareerFile();
    ASSERT_FALSE(whole.empty());
    const std::string spoilt = GetParam().spoil(whole);
    ASSERT_NE(spoilt, whole);
    ASSERT_TRUE(platform::writeFileAtomically(documentsFile("Career.plist"), spoilt));
    // Set aside by the launch's check (on the background pool), as it was, under a new name.
    startLaunch();
    platform::RunLoop::main().waitForBackground();
    EXPECT_FALSE(std::filesystem::exists(documentsFile("Career.plist")));
    const auto copies = keptAside("Career.plist");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(platform::readTextFile(copies[0]), spoilt);
    finishLaunch();
    ASSERT_EQ(topClass(), "MainMenuViewController");

    // Told once, in one dialog.
    const std::string told = readDialog();
    EXPECT_EQ(occurrences(told, copies[0].filename().string()), 1u) << told;
    top()->viewDidAppear(false);
    advance(0.5);
    EXPECT_EQ(popup(), nullptr);

    // No Continue, and nothing of it to continue.
    EXPECT_FALSE(continueOffered());
    tapOutlet("btnContinueGame");
    advance(1.0);
    EXPECT_EQ(topClass(), "MainMenuViewController");
    host.dataManager().loadData();
    EXPECT_FALSE(host.root().loadAll());
    EXPECT_TRUE(host.userManager().gameData()->divisionBoxers().empty());
    EXPECT_EQ(host.userManager().userSeason()->getCurrentYear(), 2021);

    // A new career is saved beside the copy, never over it.
    startCareer();
    saveNow();
    EXPECT_EQ(platform::readTextFile(copies[0]), spoilt);
    EXPECT_EQ(keptAside("Career.plist").size(), 1u);
    EXPECT_TRUE(StoredCareer::isStored());
    EXPECT_TRUE(platform::StoreNotices::shared().take().empty());
}

INSTANTIATE_TEST_SUITE_P(TenSeasonCareer, StructuralDamageTest, ::testing::ValuesIn(kDamage),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST_F(StoredCareerLaunchTest, KeysOlderSavesMayLackTakeTheirDefaultsAndTheCareerLoads) {
    std::string file = tenSeasonCareerFile();
    for (const Spoil& older :
         {keyRemoved("UserManager.userAchievements", "UserAchievements", "_achievements"),
          keyRemoved("UserManager.userSettings", "UserSettings", "UserSettings.persist"),
          keyRemoved("UserManager.userStats", "UserStats", "UserStats.fightHistoryStats"),
          keyRemoved(kWorld, "AvatarContainer", "AvatarContainer")})
        file = older(file);
    ASSERT_TRUE(platform::writeFileAtomically(documentsFile("Career.plist"), file));
    launch();
    ASSERT_EQ(topClass(), "MainMenuViewController");
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(keptAside("Career.plist").empty());
    ASSERT_TRUE(continueOffered());
    ASSERT_TRUE(tapOutlet("btnContinueGame"));
    advance(1.0);
    EXPECT_EQ(topClass(), "MessagesViewController");
    UserManager& career = host.userManager();
    EXPECT_EQ(career.userSeason()->getCurrentYear(), 2031);
    // The whole built-in table, and every setting at its default.
    const auto& achievements = career.userAchievements()->achievements();
    EXPECT_EQ(achievements.size(), 60u);
    EXPECT_TRUE(
        std::none_of(achievements.begin(), achievements.end(), [](const auto& a) { return a->earned(); }));
    EXPECT_EQ(career.userSettings()->fightSpeed(), 1);
    EXPECT_TRUE(career.userSettings()->fightVibrate());
    // A stats list left out reads as empty.
    EXPECT_TRUE(career.userStats()->fightHistoryStats().empty());
}

TEST_F(StoredCareerLaunchTest, ACareerOfAnotherPassPhraseIsToldInFullAndHowToHaveItBack) {
    const std::string other = "ANOTHERPASSPHRASE000";
    const std::string foreign = writtenWith(tenSeasonCareerFile(), other);
    // A home deep in long folder names, with the names archive as the fixture puts it.
    const auto home =
        docs->path() / "a-rather-long-folder-for-the-players-games" / "velmora-boxing-career-data";
    useHome(home);
    platform::ZipArchive::extract(fixture("career") / "Names.zip", home);
    ASSERT_TRUE(platform::writeFileAtomically(home / "Career.plist", foreign));
    const GameFonts fonts;
    launch();
    ASSERT_EQ(topClass(), "MainMenuViewController");
    const auto copies = keptAside("Career.plist");
    ASSERT_EQ(copies.size(), 1u);
    const std::string copyName = copies[0].filename().string();
    advance(0.5);
    auto* dialog = dynamic_cast<GenericInfoViewController*>(popup());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->message(), LanguageHelper::get("Store_KeptAsideOtherPassPhraseDesc",
                                                     {"Career.plist", copyName, home.string()}));

    // As drawn: the copy's whole name and the folder, wrapped inside the box, clear of the button.
    const DrawnDialog drawn = drawnDialog(*dialog);
    std::string shown;
    for (const auto& line : drawn.lines) shown += line;
    EXPECT_EQ(occurrences(shown, copyName), 1u) << shown;
    EXPECT_EQ(occurrences(shown, home.string()), 1u) << shown;
    EXPECT_NE(shown.find("VELMORA_STORE_PASSPHRASE"), std::string::npos) << shown;
    EXPECT_TRUE(drawn.linesFitTheLabel);
    ASSERT_EQ(drawn.buttons.size(), 1u);
    EXPECT_FALSE(platform::ui::intersects(drawn.buttons[0], drawn.text));
    EXPECT_GE(drawn.box.origin.y, 0);
    EXPECT_LE(drawn.box.origin.y + drawn.box.size.height, 667);
    ASSERT_TRUE(tapIn(*dialog, "btnOk"));
    advance(0.5);
    EXPECT_FALSE(continueOffered());

    // What it says to do brings the career back: the copy renamed and the pass phrase it was
    // written with.
    std::filesystem::rename(copies[0], home / "Career.plist");
    platform::PlainStore renamed(home / "Career.plist");
    EXPECT_TRUE(EncryptedStore(renamed, other).contains(UserManager::kStoreKeys[1]));
    EXPECT_EQ(platform::readTextFile(home / "Career.plist"), foreign);
}

TEST_F(StoredCareerLaunchTest, ContinueReadingACareerThatIsNotWholeStaysOnTheTitleAndSaysSo) {
    // Whole at launch, then an entry damaged while the title screen is shown.
    ASSERT_TRUE(platform::writeFileAtomically(documentsFile("Career.plist"), tenSeasonCareerFile()));
    launch();
    ASSERT_TRUE(continueOffered());
    platform::PlainStore::career().set("UserManager.userSettings",
                                       PlistValue(encryptedEntry(std::make_shared<Stranger>())));
    ASSERT_TRUE(tapOutlet("btnContinueGame"));
    advance(1.0);
    EXPECT_EQ(topClass(), "MainMenuViewController");
    EXPECT_EQ(keptAside("Career.plist").size(), 1u);
    EXPECT_NE(readDialog().find(keptAside("Career.plist")[0].filename().string()), std::string::npos);
    EXPECT_FALSE(continueOffered());
    EXPECT_TRUE(host.userManager().gameData()->divisionBoxers().empty());
}

TEST_F(StoredCareerLaunchTest, KeychainDamageIsToldAtLaunchWithTheOtherFiles) {
    const std::string keychain = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Velmora_GameUUID";
    const std::string career = "not a property list";
    ASSERT_TRUE(platform::writeFileAtomically(documentsFile("keychain.plist"), keychain));
    ASSERT_TRUE(platform::writeFileAtomically(documentsFile("Career.plist"), career));
    // Found by the launch itself (the career on the background pool), before any screen
    // reads a file.
    startLaunch();
    platform::RunLoop::main().waitForBackground();
    const auto keychainCopies = keptAside("keychain.plist");
    const auto careerCopies = keptAside("Career.plist");
    ASSERT_EQ(keychainCopies.size(), 1u);
    ASSERT_EQ(careerCopies.size(), 1u);
    finishLaunch();
    ASSERT_EQ(topClass(), "MainMenuViewController");
    EXPECT_EQ(platform::readTextFile(keychainCopies[0]), keychain);
    EXPECT_EQ(platform::readTextFile(careerCopies[0]), career);
    const std::string told = readDialog();
    EXPECT_EQ(occurrences(told, keychainCopies[0].filename().string()), 1u) << told;
    EXPECT_EQ(occurrences(told, careerCopies[0].filename().string()), 1u) << told;
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(StoredCareerLaunchTest, ASaveOnAFullDiskIsToldOnceAndWrittenAtTheNextSavePoint) {
    launch();
    startCareer();
    auto disk = std::make_unique<FullDisk>();
    saveNow();
    const std::string told = readDialog();
    EXPECT_NE(told.find(LanguageHelper::get("Store_CareerNotSavedDesc", {std::strerror(ENOSPC)})),
              std::string::npos)
        << told;
    // The same run of failures says nothing more.
    saveNow();
    saveNow();
    advance(0.5);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(documentsFile("Career.plist")));

    disk.reset();
    saveNow();
    advance(0.5);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(StoredCareer::isStored());
    bool read = false;
    EXPECT_FALSE(StoreNoticePresenter::tellBeforeClosing(*window, [&read] { read = true; }));
    EXPECT_FALSE(read);
}

TEST_F(StoredCareerLaunchTest, QuittingAfterAFailedSaveSaysSoBeforeTheWindowCloses) {
    launch();
    startCareer();
    GameOptions::setSaveOnBackground(true);  // as the inbox sets it
    FullDisk disk;
    // The close saves as going to the background does, and that save fails too.
    delegate->applicationWindowWillClose();
    bool read = false;
    ASSERT_TRUE(StoreNoticePresenter::tellBeforeClosing(*window, [&read] { read = true; }));
    EXPECT_FALSE(read);
    const std::string told = readDialog();
    EXPECT_EQ(occurrences(told, std::strerror(ENOSPC)), 1u) << told;
    EXPECT_TRUE(read);
    advance(0.5);
    EXPECT_EQ(popup(), nullptr);
}

}  // namespace
}  // namespace velmora::test
