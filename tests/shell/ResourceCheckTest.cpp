// A missing, incomplete or damaged resources folder is named, with how to point the game at
// the right one, before anything starts; the check covers every scene the game opens.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "BundleManifest.h"
#include "platform/files/AtomicFile.h"
#include "shell/GameViewFactory.h"
#include "shell/RKHeaderViewController.h"
#include "shell/ResourceCheck.h"
#include "support/TestSupport.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

fs::path sourceResources() {
    return sourceDir() / "resources";
}

std::set<std::string> manifestPaths() {
    std::set<std::string> paths;
    for (const auto& entry : ResourceCheck::parseManifest(kBundleManifest)) paths.insert(entry.path);
    return paths;
}

// What the check reads of the real bundle, copied: the checked files themselves, and the
// folders it only looks for, empty.
void copyCheckedParts(const fs::path& to) {
    for (const char* part : {"storyboards", "en.lproj", "Names.zip", "assets.txt"})
        fs::copy(sourceResources() / part, to / part, fs::copy_options::recursive);
    for (const char* folder : {"images", "sounds", "fonts"}) fs::create_directory(to / folder);
}

void cutToHalf(const fs::path& file) {
    fs::resize_file(file, fs::file_size(file) / 2);
}

TEST(ResourceCheck, TheBundleIsComplete) {
    EXPECT_EQ(ResourceCheck::problemWith(sourceResources(), kBundleManifest), std::nullopt);
    TempDir dir;
    copyCheckedParts(dir.path());
    EXPECT_EQ(ResourceCheck::problemWith(dir.path(), kBundleManifest), std::nullopt);
}

TEST(ResourceCheck, MissingAndIncompleteFoldersAreNamed) {
    TempDir dir;
    const auto missing = dir.path() / "nowhere";
    auto problem = ResourceCheck::problemWith(missing, kBundleManifest);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(missing.string()), std::string::npos);
    EXPECT_NE(problem->find("does not exist"), std::string::npos);
    EXPECT_NE(problem->find("VELMORA_RESOURCES"), std::string::npos);

    // Everything but the names archive and the scenes.
    for (const auto& entry : ResourceCheck::requiredEntries()) {
        if (entry == "Names.zip" || entry == "storyboards") continue;
        const auto path = dir.path() / entry;
        if (path.has_extension()) {
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << "x";
        } else {
            std::filesystem::create_directories(path);
        }
    }
    EXPECT_EQ(ResourceCheck::missingFrom(dir.path()), (std::vector<std::string>{"Names.zip", "storyboards"}));
    problem = ResourceCheck::problemWith(dir.path(), kBundleManifest);
    ASSERT_TRUE(problem);
    // The scene files inside the missing folder are not listed one by one.
    EXPECT_NE(problem->find("incomplete (missing: Names.zip storyboards)"), std::string::npos) << *problem;
}

struct DamageCase {
    const char* what;
    std::function<void(const fs::path& bundle)> damage;
    std::vector<std::string> missing;
    std::vector<std::string> changed;
};

TEST(ResourceCheck, DamageToWhatTheGameOpensStopsTheStart) {
    const std::string title = "storyboards/Main/MainMenuViewController.json";
    const std::string inbox = "storyboards/Game2/MessagesViewController.json";
    const std::string texts = "en.lproj/Localizable.strings";
    const std::vector<DamageCase> cases = {
        {"a scene removed", [&](const fs::path& b) { fs::remove(b / title); }, {title}, {}},
        {"a scene cut short", [&](const fs::path& b) { cutToHalf(b / inbox); }, {}, {inbox}},
        {"a scene edited, same size",
         [&](const fs::path& b) {
             auto text = platform::readTextFile(b / inbox).value();
             text[text.size() / 2] ^= 1;
             platform::writeFileAtomically(b / inbox, text);
         },
         {},
         {inbox}},
        {"a folder in place of a scene",
         [&](const fs::path& b) {
             fs::remove(b / title);
             fs::create_directory(b / title);
         },
         {},
         {title}},
        {"a pipe in place of a scene (not waited on)",
         [&](const fs::path& b) {
             fs::remove(b / title);
             ASSERT_EQ(::mkfifo((b / title).c_str(), 0644), 0);
         },
         {},
         {title}},
        {"empty texts", [&](const fs::path& b) { fs::resize_file(b / texts, 0); }, {}, {texts}},
        {"names archive cut short",
         [&](const fs::path& b) { cutToHalf(b / "Names.zip"); },
         {},
         {"Names.zip"}},
        {"names archive with a flipped byte",
         [&](const fs::path& b) {
             auto bytes = platform::readFile(b / "Names.zip").value();
             bytes[bytes.size() / 3] ^= 0x40;
             platform::writeFileAtomically(b / "Names.zip", bytes);
         },
         {},
         {"Names.zip"}},
        {"a scene removed and another cut short",
         [&](const fs::path& b) {
             fs::remove(b / title);
             cutToHalf(b / inbox);
         },
         {title},
         {inbox}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        copyCheckedParts(dir.path());
        c.damage(dir.path());
        const auto damage = ResourceCheck::damageIn(dir.path(), kBundleManifest);
        EXPECT_EQ(damage.missing, c.missing);
        EXPECT_EQ(damage.changed, c.changed);
        const auto problem = ResourceCheck::problemWith(dir.path(), kBundleManifest);
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(dir.path().string()), std::string::npos) << *problem;
        for (const auto& name : c.missing)
            EXPECT_NE(problem->find("missing: " + name), std::string::npos) << *problem;
        for (const auto& name : c.changed)
            EXPECT_NE(problem->find("changed since the game was built: " + name), std::string::npos)
                << *problem;
        EXPECT_NE(problem->find("Set VELMORA_RESOURCES"), std::string::npos);
    }
}

TEST(ResourceCheck, AnEmptyScenesFolderIsNamedShortly) {
    TempDir dir;
    copyCheckedParts(dir.path());
    fs::remove_all(dir.path() / "storyboards");
    fs::create_directory(dir.path() / "storyboards");
    const auto problem = ResourceCheck::problemWith(dir.path(), kBundleManifest);
    ASSERT_TRUE(problem);
    const size_t scenes = ResourceCheck::damageIn(dir.path(), kBundleManifest).missing.size();
    ASSERT_GT(scenes, 8u);
    EXPECT_NE(problem->find(" and " + std::to_string(scenes - 8) + " more)"), std::string::npos) << *problem;
}

// The file a scene of the game's storyboards is read from: its own file, else the
// storyboard's file that holds it; empty when neither does.
std::string sceneFile(const std::string& storyboard, const std::string& identifier) {
    const std::string own = "storyboards/" + storyboard + "/" + identifier + ".json";
    if (fs::exists(sourceResources() / own)) return own;
    const std::string board = "storyboards/" + storyboard + ".json";
    auto doc =
        nlohmann::json::parse(platform::readTextFile(sourceResources() / board).value_or(""), nullptr, false);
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
        ASSERT_FALSE(file.empty()) << "no file holds the scene";
        EXPECT_TRUE(checked.count(file)) << file;
        factoryClasses.insert(scene.identifier);
    }
    // The header's tabs open their hubs through the factory.
    for (const auto& tab : RKHeaderViewController::tabClasses())
        EXPECT_TRUE(factoryClasses.count(tab)) << tab;

    // The window's first screens: the main storyboard's initial scene and its root.
    EXPECT_TRUE(checked.count("storyboards/Main.json"));
    const auto main =
        nlohmann::json::parse(platform::readTextFile(sourceResources() / "storyboards/Main.json").value());
    const std::string initial = main.at("initial");
    const std::string initialFile = sceneFile("Main", initial);
    EXPECT_TRUE(checked.count(initialFile)) << initial;
    const auto navigation =
        nlohmann::json::parse(platform::readTextFile(sourceResources() / initialFile).value());
    EXPECT_TRUE(checked.count(sceneFile("Main", navigation.at("root")))) << navigation.at("root");

    // Every file a storyboard is read from is checked, so a scene added later is too.
    for (const auto& entry : fs::recursive_directory_iterator(sourceResources() / "storyboards")) {
        if (entry.path().extension() != ".json") continue;
        EXPECT_TRUE(checked.count(fs::relative(entry.path(), sourceResources()).string())) << entry.path();
    }
}

}  // namespace
}  // namespace velmora::test
