// The face builder's image tables against the bundle: every layer name that any saved
// avatar can reach (each part, each colour) and every staff portrait is a PNG in
// resources/images and listed in the manifest, and the layers share one square canvas so
// that any combination stacks into one face.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "career/AvatarBuilder.h"
#include "career/AvatarManager.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
const fs::path kImages = fs::path(VELMORA_SOURCE_DIR) / "resources" / "images";

std::set<std::string> manifestImages() {
    std::ifstream in(fs::path(VELMORA_SOURCE_DIR) / "resources" / "assets.txt");
    std::set<std::string> names;
    std::string line;
    bool images = false;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[')
            images = line == "[images]";
        else if (images)
            names.insert(line);
    }
    return names;
}

struct PngSize {
    uint32_t width = 0, height = 0;
    bool operator==(const PngSize&) const = default;
};

// Width and height from the PNG header; zero for a file that is not a PNG.
PngSize pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.gcount() != sizeof head || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {};
    const auto word = [&](int at) {
        return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 | uint32_t{head[at + 2]} << 8 |
               head[at + 3];
    };
    return {word(16), word(20)};
}

std::vector<std::string> everyLayerName() {
    std::vector<std::string> all;
    const auto add = [&](const std::vector<std::string>& names) {
        all.insert(all.end(), names.begin(), names.end());
    };
    add(AvatarBuilder::getFaceImages());
    add(AvatarBuilder::getEyesImages());
    add(AvatarBuilder::getGlovesImages(false));
    add(AvatarBuilder::getGlovesImages(true));
    add(AvatarBuilder::getTattooImages());
    for (uint64_t colour = 0; colour < AvatarBuilder::kColourCount; ++colour) {
        add(AvatarBuilder::getEyeBrowImages(colour));
        add(AvatarBuilder::getHairImages(colour));
        add(AvatarBuilder::getFacialHairImages(colour));
    }
    for (int i = 0; i < 4; ++i) add({"Damage" + std::to_string(i) + ".png"});
    return all;
}

TEST(AvatarLayerFilesTest, EveryLayerIsABundledPngOnOneSquareCanvas) {
    const std::set<std::string> listed = manifestImages();
    const std::vector<std::string> layers = everyLayerName();
    // 6 faces, 6 eyes, 10 + 10 gloves, 1 tattoo, 4 damage, (2 + 9 + 8) per colour
    ASSERT_EQ(layers.size(), 37u + 19u * AvatarBuilder::kColourCount);
    const PngSize canvas = pngSize(kImages / layers.front());
    EXPECT_GT(canvas.width, 0u);
    EXPECT_EQ(canvas.width, canvas.height);
    for (const std::string& name : layers) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(listed.count(name));
        EXPECT_EQ(pngSize(kImages / name), canvas);
    }
}

TEST(AvatarLayerFilesTest, EveryStaffPortraitIsABundledPng) {
    const std::set<std::string> listed = manifestImages();
    AvatarManager manager;
    std::vector<int32_t> numbers = manager.getMaleAvatars();
    const std::vector<int32_t> women = manager.getFemaleAvatars();
    numbers.insert(numbers.end(), women.begin(), women.end());
    ASSERT_EQ(numbers.size(), 238u);
    for (int32_t n : numbers) {
        const std::string name = AvatarManager::getAvatarName(n);
        SCOPED_TRACE(name);
        EXPECT_TRUE(listed.count(name));
        EXPECT_GT(pngSize(kImages / name).width, 0u);
    }
}

}  // namespace
}  // namespace velmora
