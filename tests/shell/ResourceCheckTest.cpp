// A missing or incomplete resources folder is named, with how to point the game at the
// right one, before anything starts.
#include <gtest/gtest.h>

#include <fstream>

#include "shell/ResourceCheck.h"
#include "support/TestSupport.h"

namespace velmora::test {
namespace {

TEST(ResourceCheck, TheBundleIsComplete) {
    EXPECT_EQ(ResourceCheck::problemWith(sourceDir() / "resources"), std::nullopt);
}

TEST(ResourceCheck, MissingAndIncompleteFoldersAreNamed) {
    TempDir dir;
    const auto missing = dir.path() / "nowhere";
    auto problem = ResourceCheck::problemWith(missing);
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
    problem = ResourceCheck::problemWith(dir.path());
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("incomplete (missing: Names.zip storyboards)"), std::string::npos) << *problem;
}

}  // namespace
}  // namespace velmora::test
