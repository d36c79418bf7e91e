// Checks the bundle's art, sounds and fonts: every file the manifest resources/assets.txt
// lists is present and really is the format its name gives, the families the game builds
// names for are complete, and every font name the screens use maps to a bundled file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Built from a path fixed at compile time, so the tests do not depend on the directory they are
// run from.
const fs::path kResources = fs::path(VELMORA_SOURCE_DIR) / "resources";

// One file named by the manifest. The folder stays empty for a name that comes before any section
// header, and the line counts from 1 for use in messages.
struct Entry {
    std::string folder;  // "images" or "sounds"
    std::string name;
    int line;
};

// Reads the manifest line by line, giving each name the section last seen. A missing file is not
// reported here: it yields an empty list, which the size check in the first test catches.
std::vector<Entry> readManifest() {
    std::ifstream in(kResources / "assets.txt");
    std::vector<Entry> entries;
    std::string folder, line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before comments and blank lines are skipped, so the number matches what an
        // editor shows.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        // Only these two headers are recognised. A misspelt one such as "[image]" is taken as a
        // file name and later reported as having no file.
        if (line == "[images]" || line == "[sounds]") {
            // Drops the brackets: "[images]" has 8 characters, and the 6 from index 1 are
            // "images".
            folder = line.substr(1, line.size() - 2);
            continue;
        }
        // The line is kept as it stands, so a trailing space or carriage return becomes part of
        // the name and the file is not found.
        entries.push_back({folder, line, number});
    }
    return entries;
}

// Returns up to count bytes from the start of a file. A shorter file gives a shorter string and
// one that cannot be opened gives an empty string.
std::string readHead(const fs::path& file, size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    // Cuts off the zero padding that was not overwritten, so callers see just the bytes really
    // read.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// The size is compared first because the subtraction is unsigned and would wrap around for a
// string shorter than the tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The first bytes of each format the bundle carries; a file that fails this was
// truncated, mis-encoded or saved under the wrong extension.
bool looksLike(const fs::path& file, const std::string& name) {
    // Twelve bytes suffice for the longest check: a WAV file has "RIFF", four bytes of size, then
    // "WAVE" ending at byte 12.
    const std::string head = readHead(file, 12);
    // Going through unsigned char matters, since a plain char holding 0xFF may be negative and
    // would not equal 0xFF. Past the end it gives 0, which matches no marker tested below.
    auto byte = [&](size_t i) { return i < head.size() ? static_cast<unsigned char>(head[i]) : 0u; };
    // Searching backwards from position 0 can match only at the start, which makes it a prefix
    // test.
    if (endsWith(name, ".png")) return head.rfind("\x89PNG\r\n\x1a\n", 0) == 0;
    if (endsWith(name, ".jpg")) return byte(0) == 0xFF && byte(1) == 0xD8 && byte(2) == 0xFF;
    if (endsWith(name, ".wav")) return head.rfind("RIFF", 0) == 0 && head.compare(8, 4, "WAVE") == 0;
    // An MP3 starts either with an ID3 tag or directly with an audio frame, whose first 11 bits
    // are set. For example, 0xFF 0xFB passes because 0xFB & 0xE0 is 0xE0.
    if (endsWith(name, ".mp3"))
        return head.rfind("ID3", 0) == 0 || (byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0);
    // An extension not listed above fails, and so does one in capitals, as the comparison is
    // case-sensitive.
    return false;
}

// The pattern must hold exactly one int conversion: "Trophy%02dbw.png" with 3 gives
// "Trophy03bw.png". A result over 63 characters would be cut.
std::string format(const char* pattern, int n) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

}  // namespace

TEST(AssetsTest, ManifestListsEveryFileOnceAndEachExistsInItsFormat) {
    const auto entries = readManifest();
    // Without this an empty manifest would pass, as the loop below would find nothing to complain
    // about.
    ASSERT_GT(entries.size(), 900u) << "resources/assets.txt missing or cut short";

    std::set<std::string> seen;
    // Problems are gathered and reported together, so one run shows every bad entry.
    std::vector<std::string> problems;
    for (const auto& e : entries) {
        const std::string where = "line " + std::to_string(e.line) + ": " + e.name;
        if (e.folder.empty()) {
            problems.push_back(where + " comes before any [images] or [sounds] section");
            continue;
        }
        // The key includes the folder, so an image and a sound may share a name. A repeated entry
        // still goes through the file checks.
        if (!seen.insert(e.folder + "/" + e.name).second) problems.push_back(where + " is listed twice");
        const fs::path file = kResources / e.folder / e.name;
        // The order matters: file_size throws for a missing file, so it is asked only once the
        // file is known to exist.
        if (!fs::is_regular_file(file) || fs::file_size(file) == 0)
            problems.push_back(where + " has no file under resources/" + e.folder);
        else if (!looksLike(file, e.name))
            problems.push_back(where + " is not the format its name gives");
    }
    std::ostringstream all;
    for (const auto& p : problems) all << "\n  " << p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " asset problem(s):" << all.str();
}

// The game builds these names from numbers; the manifest must hold every one,
// so a family cut short in the manifest cannot hide a missing file.
TEST(AssetsTest, ManifestHoldsEveryNumberedFamily) {
    std::set<std::string> listed;
    for (const auto& e : readManifest()) listed.insert(e.folder + "/" + e.name);

    struct Family {
        const char* folder;
        const char* pattern;
        int first, last;
    };
    // Both ends of each range are included, so "Tattoo%d.png" from 0 to 0 is one file. Some
    // families start at 0 and others at 1.
    const Family families[] = {
        {"images", "av%d.png", 1, 238},        {"images", "Round%d.png", 1, 12},
        {"images", "Countdown%d.png", 1, 10},  {"images", "Trophy%02d.png", 1, 22},
        {"images", "Trophy%02dbw.png", 1, 22}, {"images", "StarNew%d.png", 0, 6},
        {"images", "Battery%d.png", 0, 5},     {"images", "Damage%d.png", 0, 3},
        {"images", "Face%d.png", 0, 5},        {"images", "Eyes%d.png", 0, 5},
        {"images", "GlovesLeft%d.png", 0, 9},  {"images", "GlovesRight%d.png", 0, 9},
        {"images", "Tattoo%d.png", 0, 0},      {"sounds", "Punch%02d.mp3", 1, 15},
        {"sounds", "Count_%d.mp3", 1, 9},      {"sounds", "GameMusic%d.mp3", 1, 7},
        {"sounds", "Whoosh%d.wav", 1, 3},
    };
    std::vector<Family> all(std::begin(families), std::end(families));
    // The tinted face layers come in every hair colour with the same numbering.
    const std::pair<std::string, int> tinted[] = {{"Hair", 8}, {"FacialHair", 7}, {"EyeBrow", 1}};
    // Owns the text that the Family entries below point to. It has to be filled completely before
    // c_str() is taken, since growing the vector could move the strings and leave those pointers
    // dangling. Five colours by three parts give 15 patterns, such as "HairBlack%d.png" for 0 to
    // 8.
    std::vector<std::pair<std::string, int>> patterns;
    for (const char* word : {"Black", "Brown", "LightBrown", "Red", "Blonde"})
        for (const auto& [part, last] : tinted) patterns.emplace_back(part + word + "%d.png", last);
    for (const auto& [pattern, last] : patterns) all.push_back({"images", pattern.c_str(), 0, last});
    std::vector<std::string> missing;
    for (const auto& f : all)
        for (int n = f.first; n <= f.last; ++n) {
            const std::string name = std::string(f.folder) + "/" + format(f.pattern, n);
            if (!listed.count(name)) missing.push_back(name);
        }
    for (const char* fixed :
         {"images/GER.png", "images/ENG.png", "images/JAP.png", "images/AHO.png",
          "images/BackgroundRing2Blur.jpg", "images/SpecialSpeedBW.png", "images/IconSaveQuit.png",
          "images/IconSoundOff.png", "sounds/Crowd75Db.mp3", "sounds/MainMusic1.mp3", "sounds/WheelTick.wav"})
        if (!listed.count(fixed)) missing.push_back(fixed);
    EXPECT_TRUE(missing.empty()) << "not in the manifest: " << ::testing::PrintToString(missing);
}

TEST(AssetsTest, EveryFontNameMapsToABundledFont) {
    std::ifstream in(kResources / "fonts" / "fonts.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    std::map<std::string, std::string> mapping;
    // Picks out pairs of quoted strings joined by a colon, which is enough for a flat object. It
    // does not understand escaped quotes.
    const std::regex pair(R"re("([^"]+)"\s*:\s*"([^"]+)")re");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), pair); it != std::sregex_iterator(); ++it)
        mapping[(*it)[1]] = (*it)[2];

    for (const char* font :
         {"Poppins-Light", "AvenirNextCondensed-DemiBold", "BigNoodleTitling", "DBLCDTempBlack"}) {
        SCOPED_TRACE(font);
        // Must stop the test here: mapping[font] below would insert an empty name for an unknown
        // font, and the path would then be the fonts folder itself.
        ASSERT_TRUE(mapping.count(font));
        const fs::path file = kResources / "fonts" / mapping[font];
        ASSERT_TRUE(fs::is_regular_file(file));
        const std::string head = readHead(file, 4);
        // The length is given because the marker starts with a zero byte; built from the bare
        // literal, the string would be empty.
        const bool trueType = head == std::string("\0\1\0\0", 4) || head == "true";
        EXPECT_TRUE(trueType || head == "OTTO") << "not a TrueType or OpenType font";
    }
}

// Phone-sized art keeps the bundle small; a stray full-resolution export shows up here.
TEST(AssetsTest, ImagesStayPhoneSized) {
    uintmax_t total = 0;
    std::vector<std::string> large;
    // Walks the folder itself and not the manifest, so an image that nobody listed still counts.
    // Subfolders are not entered.
    for (const auto& f : fs::directory_iterator(kResources / "images")) {
        if (!f.is_regular_file()) continue;
        total += f.file_size();
        // The limit is 307,200 bytes for one file, and a file of exactly that size passes. The
        // total below has to stay under 40 MiB.
        if (f.file_size() > 300 * 1024) large.push_back(f.path().filename().string());
    }
    EXPECT_LT(total, 40u * 1024 * 1024);
    EXPECT_TRUE(large.empty()) << "over 300 KB: " << ::testing::PrintToString(large);
}
