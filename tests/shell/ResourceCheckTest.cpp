// A missing, incomplete or damaged resources folder is named, with how to point the game at
// the right one, before anything starts; the check covers every file of the bundle and every
// scene the game opens. The sizes alone catch a file missing or cut short; the sums also one
// changed within its size.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "BundleManifest.h"
#include "platform/files/AtomicFile.h"
#include "shell/GameViewFactory.h"
#include "shell/RKHeaderViewController.h"
#include "shell/ResourceCheck.h"
#include "support/BundleCopy.h"
#include "support/TestSupport.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// Gathers the manifest's paths into a set, so the coverage test at the end can ask for membership
// with count(). The manifest's order, sums and sizes are dropped here, and a path listed twice
// would count once.
std::set<std::string> manifestPaths() {
    std::set<std::string> paths;
    for (const auto& entry : ResourceCheck::parseManifest(kBundleManifest)) paths.insert(entry.path);
    return paths;
}

using Depth = ResourceCheck::Depth;

// Runs the check on both the real folder and a linked copy, at both depths. The copy matters
// because the damage tests below start from one: if linkBundle() left anything out, they would
// report damage they had not done.
TEST(ResourceCheck, TheBundleIsComplete) {
    TempDir dir;
    linkBundle(dir.path());
    for (const auto depth : {Depth::Sizes, Depth::Sums}) {
        EXPECT_EQ(ResourceCheck::problemWith(bundleResources(), kBundleManifest, depth), std::nullopt);
        EXPECT_EQ(ResourceCheck::problemWith(dir.path(), kBundleManifest, depth), std::nullopt);
    }
}

TEST(ResourceCheck, MissingAndIncompleteFoldersAreNamed) {
    TempDir dir;
    // A name inside a fresh temporary folder that is never created, so its absence does not depend
    // on the machine.
    const auto missing = dir.path() / "nowhere";
    auto problem = ResourceCheck::problemWith(missing, kBundleManifest, Depth::Sizes);
    // Stops here when no problem is reported, as the lines below dereference the optional.
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(missing.string()), std::string::npos);
    EXPECT_NE(problem->find("does not exist"), std::string::npos);
    EXPECT_NE(problem->find("VELMORA_RESOURCES"), std::string::npos);

    // Everything but the names archive and the scenes.
    linkBundle(dir.path());
    fs::remove(dir.path() / "Names.zip");
    fs::remove_all(dir.path() / "storyboards");
    // missingFrom() takes no manifest and gives a removed folder as one name. The comparison is
    // exact, so it also fixes the order of the names and shows that nothing else is reported.
    EXPECT_EQ(ResourceCheck::missingFrom(dir.path()), (std::vector<std::string>{"Names.zip", "storyboards"}));
    problem = ResourceCheck::problemWith(dir.path(), kBundleManifest, Depth::Sizes);
    ASSERT_TRUE(problem);
    // The scene files inside the missing folder are not listed one by one.
    EXPECT_NE(problem->find("incomplete (missing: Names.zip storyboards)."), std::string::npos) << *problem;
}

// One row of the damage table: a change made to a fresh copy of the bundle, and the exact lists
// damageIn() must then give. The first two lists are expected at both depths, the third only with
// sums. A file belongs in one list only: the shortened font is expected under wrongSize and not
// under changed, though its sum differs too.
struct DamageCase {
    const char* what;
    std::function<void(const fs::path& bundle)> damage;
    std::vector<std::string> missing;
    std::vector<std::string> wrongSize;
    std::vector<std::string> changed;  // caught by the sums alone
};

TEST(ResourceCheck, DamageToAnyFileOfTheBundleStopsTheStart) {
    const std::string title = "storyboards/Main/MainMenuViewController.json";
    const std::string inbox = "storyboards/Game2/MessagesViewController.json";
    const std::string texts = "en.lproj/Localizable.strings";
    const std::string font = "fonts/RobotoCondensed-Bold.ttf";
    const std::string picture = "images/BackgroundMenu.jpg";
    const std::string sound = "sounds/MainMusic1.mp3";
    // The lambdas capture the path strings above by reference, which holds because they are called
    // in this same test body. A row moved out of it would need its own copies.
    const std::vector<DamageCase> cases = {
        {"a scene removed", [&](const fs::path& b) { fs::remove(b / title); }, {title}, {}, {}},
        {"a scene cut short", [&](const fs::path& b) { cutTo(b / inbox, 0.5); }, {}, {inbox}, {}},
        {"a scene edited, same size",
         [&](const fs::path& b) {
             auto text = platform::readTextFile(b / inbox).value();
             // Flips the lowest bit of the middle byte, so the length stays the same and only the
             // sum can tell. The text must not be empty, or there would be no such byte.
             text[text.size() / 2] ^= 1;
             // The linked entry goes first, so the edited text lands in a new file of the copy and
             // not over the linked one.
             fs::remove(b / inbox);
             platform::writeFileAtomically(b / inbox, text);
         },
         {},
         {},
         {inbox}},
        {"a folder in place of a scene",
         [&](const fs::path& b) {
             fs::remove(b / title);
             // Something does exist at the path, so the scene is expected under wrongSize and not
             // under missing.
             fs::create_directory(b / title);
         },
         {},
         {title},
         {}},
        {"a pipe in place of a scene (not waited on)",
         [&](const fs::path& b) {
             fs::remove(b / title);
             // Opening a pipe for reading normally blocks until a writer comes, and none does
             // here, so a check that opened it would hang the test. A failed ASSERT leaves only
             // this lambda; the loop below would still go on with the row.
             ASSERT_EQ(::mkfifo((b / title).c_str(), 0644), 0);
         },
         {},
         {title},
         {}},
        {"empty texts", [&](const fs::path& b) { cutTo(b / texts, 0); }, {}, {texts}, {}},
        {"names archive cut short",
         [&](const fs::path& b) { cutTo(b / "Names.zip", 0.5); },
         {},
         {"Names.zip"},
         {}},
        {"names archive with a flipped byte",
         [&](const fs::path& b) { flipByte(b / "Names.zip"); },
         {},
         {},
         {"Names.zip"}},
        {"a font cut to a third", [&](const fs::path& b) { cutTo(b / font, 1.0 / 3); }, {}, {font}, {}},
        {"a picture cut short", [&](const fs::path& b) { cutTo(b / picture, 0.5); }, {}, {picture}, {}},
        {"a picture grown by a byte",
         [&](const fs::path& b) { std::ofstream(ownCopy(b / picture), std::ios::app) << '\0'; },
         {},
         {picture},
         {}},
        {"a sound with a flipped byte", [&](const fs::path& b) { flipByte(b / sound); }, {}, {}, {sound}},
        {"a file the game does not require removed",
         [&](const fs::path& b) { fs::remove(b / "CREDITS.md"); },
         {"CREDITS.md"},
         {},
         {}},
        {"a scene removed, a font cut short and a picture changed",
         [&](const fs::path& b) {
             // One file for each of the three lists, so a single message has to carry both its
             // missing part and its damaged part.
             fs::remove(b / title);
             cutTo(b / font, 0.5);
             flipByte(b / picture);
         },
         {title},
         {font},
         {picture}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own copy, so damage does not add up from one row to the next.
        TempDir dir;
        linkBundle(dir.path());
        c.damage(dir.path());
        // The sizes find what is missing or of the wrong size, and let a change within the
        // size through; the sums find it too.
        const auto sizes = ResourceCheck::damageIn(dir.path(), kBundleManifest, Depth::Sizes);
        EXPECT_EQ(sizes.missing, c.missing);
        EXPECT_EQ(sizes.wrongSize, c.wrongSize);
        EXPECT_TRUE(sizes.changed.empty());
        // The same damaged copy is read again at the deeper level: the first two lists must not
        // change, and only files whose size still fits may be added under changed.
        const auto sums = ResourceCheck::damageIn(dir.path(), kBundleManifest, Depth::Sums);
        EXPECT_EQ(sums.missing, c.missing);
        EXPECT_EQ(sums.wrongSize, c.wrongSize);
        EXPECT_EQ(sums.changed, c.changed);
        // With sizes alone a problem is expected only if one of the first two lists has a name.
        // For the sound with a flipped byte both are empty, so no problem may be reported here,
        // while the sums below must report one.
        EXPECT_EQ(ResourceCheck::problemWith(dir.path(), kBundleManifest, Depth::Sizes).has_value(),
                  !c.missing.empty() || !c.wrongSize.empty());

        const auto problem = ResourceCheck::problemWith(dir.path(), kBundleManifest, Depth::Sums);
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(dir.path().string()), std::string::npos) << *problem;
        if (!c.missing.empty()) {
            // Only the first missing name is looked for, directly after the label.
            EXPECT_NE(problem->find("missing: " + c.missing.front()), std::string::npos) << *problem;
        }
        // The position is npos when the phrase is absent, and the next line wants that exactly
        // when nothing is resized or changed, as in the row that only removes a scene.
        const size_t damaged = problem->find("is damaged (cut short or changed since the game was built:");
        EXPECT_EQ(damaged == std::string::npos, c.wrongSize.empty() && c.changed.empty()) << *problem;
        // The search starts at the damage phrase, so a name in the missing part does not count. If
        // the phrase is wrongly absent, a search from npos finds nothing and fails as well.
        for (const auto* names : {&c.wrongSize, &c.changed})
            for (const auto& name : *names)
                EXPECT_NE(problem->find(" " + name, damaged), std::string::npos) << *problem;
        EXPECT_NE(problem->find("Set VELMORA_RESOURCES"), std::string::npos);
    }
}

// Uses a small handmade manifest to pin the parser's rules and what damageIn() does with an entry
// that has no size.
TEST(ResourceCheck, AFileWithoutASizeIsCheckedByItsSumAlone) {
    // A SHA-256 sum is 64 hex digits, so these two have the right form while "abc" below does not.
    const std::string sum(64, 'a');
    const std::string other(64, 'b');
    // Four lines give three entries, because the one with the short sum is dropped. The last line
    // has no line break and must still be read.
    const std::string sums =
        sum + "  fonts/A.ttf\n" + "abc  short-sum.txt\n" + other + "  images/B b.png\n" + other + "  C.txt";
    // A.ttf gets 120, "12x" counts as no size, and C.txt has no line here at all.
    const std::string sizesText = "120  fonts/A.ttf\n12x  images/B b.png\n";
    const ResourceCheck::Manifest manifest{sums, sizesText};
    const auto entries = ResourceCheck::parseManifest(manifest);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].path, "fonts/A.ttf");
    EXPECT_EQ(entries[0].sha256, sum);
    EXPECT_EQ(entries[0].size, std::optional<std::uintmax_t>(120));
    // A path may hold a space; a size that is not a number is no size.
    EXPECT_EQ(entries[1].path, "images/B b.png");
    EXPECT_EQ(entries[1].size, std::nullopt);
    EXPECT_EQ(entries[2].path, "C.txt");
    EXPECT_EQ(entries[2].sha256, other);

    TempDir dir;
    // Only C.txt is put on disk. The other two entries are therefore missing, which this test
    // leaves unchecked.
    std::ofstream(dir.path() / "C.txt") << "anything";
    const auto sizes = ResourceCheck::damageIn(dir.path(), manifest, Depth::Sizes);
    // Without a size there is nothing to compare at this depth, so C.txt passes. With sums it is
    // caught, since its text does not hash to 64 times "b".
    EXPECT_TRUE(sizes.wrongSize.empty() && sizes.changed.empty());
    EXPECT_EQ(ResourceCheck::damageIn(dir.path(), manifest, Depth::Sums).changed,
              std::vector<std::string>{"C.txt"});
}

TEST(ResourceCheck, AnEmptyScenesFolderIsNamedShortly) {
    TempDir dir;
    linkBundle(dir.path());
    fs::remove_all(dir.path() / "storyboards");
    // The folder exists but is empty, so it can't be reported as one missing name as in the
    // earlier test; every scene file in it is missing by itself.
    fs::create_directory(dir.path() / "storyboards");
    const auto problem = ResourceCheck::problemWith(dir.path(), kBundleManifest, Depth::Sizes);
    ASSERT_TRUE(problem);
    const size_t scenes = ResourceCheck::damageIn(dir.path(), kBundleManifest, Depth::Sizes).missing.size();
    // The message must be long enough to be shortened. This also guards the unsigned subtraction
    // below, which would wrap for fewer than eight. With 30 missing files the text would end in "
    // and 22 more)".
    ASSERT_GT(scenes, 8u);
    EXPECT_NE(problem->find(" and " + std::to_string(scenes - 8) + " more)"), std::string::npos) << *problem;
}

TEST(ResourceCheck, TheManifestHoldsEveryFileOfTheBundleWithItsSize) {
    std::map<std::string, std::optional<std::uintmax_t>> sizes;
    for (const auto& entry : ResourceCheck::parseManifest(kBundleManifest)) sizes[entry.path] = entry.size;
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(bundleResources())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const std::string path = fs::relative(entry.path(), bundleResources()).string();
        // Asserted before the lookup below, since operator[] on a map would add an unknown path.
        ASSERT_TRUE(sizes.count(path)) << path;
        EXPECT_EQ(sizes[path], std::optional<std::uintmax_t>(entry.file_size())) << path;
    }
    // Every file on disk was found in the map, so equal counts mean the manifest names no file
    // that is gone. One stale entry would make the map larger by one.
    EXPECT_EQ(sizes.size(), files);
}

// The file a scene of the game's storyboards is read from: its own file, else the
// storyboard's file that holds it; empty when neither does.
std::string sceneFile(const std::string& storyboard, const std::string& identifier) {
    const std::string own = "storyboards/" + storyboard + "/" + identifier + ".json";
    if (fs::exists(bundleResources() / own)) return own;
    const std::string board = "storyboards/" + storyboard + ".json";
    // Parsing runs with exceptions off: text that is not JSON gives a discarded document, and the
    // scene then counts as not found.
    auto doc =
        nlohmann::json::parse(platform::readTextFile(bundleResources() / board).value_or(""), nullptr, false);
    if (!doc.is_discarded() && doc.contains("scenes") && doc["scenes"].contains(identifier)) return board;
    return {};
}

TEST(ResourceCheck, TheCheckCoversEverySceneTheFactoryAndTheTabsOpen) {
    const auto checked = manifestPaths();
    EXPECT_TRUE(checked.count("en.lproj/Localizable.strings"));
    EXPECT_TRUE(checked.count("Names.zip"));

    std::set<std::string> factoryClasses;
    for (const auto& scene : GameViewFactory::scenes()) {
        SCOPED_TRACE(scene.identifier);
        const std::string file = sceneFile(scene.storyboard, scene.identifier);
        // A scene without a file ends the whole test, so later scenes and the tabs are not looked
        // at.
        ASSERT_FALSE(file.empty()) << "no file holds the scene";
        EXPECT_TRUE(checked.count(file)) << file;
        // Kept so the header's tabs can be compared with what the factory is able to open.
        factoryClasses.insert(scene.identifier);
    }
    // The header's tabs open their hubs through the factory.
    for (const auto& tab : RKHeaderViewController::tabClasses())
        EXPECT_TRUE(factoryClasses.count(tab)) << tab;

    // The window's first screens: the main storyboard's initial scene and its root.
    EXPECT_TRUE(checked.count("storyboards/Main.json"));
    const auto main =
        nlohmann::json::parse(platform::readTextFile(bundleResources() / "storyboards/Main.json").value());
    const std::string initial = main.at("initial");
    const std::string initialFile = sceneFile("Main", initial);
    EXPECT_TRUE(checked.count(initialFile)) << initial;
    // Relies on the initial scene having a file of its own. Were it held inside Main.json, "root"
    // would be sought at the top of the storyboard and at() would throw.
    const auto navigation =
        nlohmann::json::parse(platform::readTextFile(bundleResources() / initialFile).value());
    EXPECT_TRUE(checked.count(sceneFile("Main", navigation.at("root")))) << navigation.at("root");

    // Every file a storyboard is read from is checked, so a scene added later is too.
    for (const auto& entry : fs::recursive_directory_iterator(bundleResources() / "storyboards")) {
        if (entry.path().extension() != ".json") continue;
        EXPECT_TRUE(checked.count(fs::relative(entry.path(), bundleResources()).string())) << entry.path();
    }
}

}  // namespace
}  // namespace velmora::test
