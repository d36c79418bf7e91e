// The game's named fonts as TrueType/OpenType files opened with SDL_ttf: a name maps to a
// bundled file through resources/fonts/fonts.json ({"FontName": "File.ttf"}), else to a
// file of that name in the fonts folder or under /usr/share/fonts, else to a fallback font
// of the system. Opened fonts are cached by file and pixel size, and read from the file's
// bytes kept in memory: from a file, FreeType would seek and read (two system calls) for
// every glyph it loads. Main thread only.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace velmora::platform::ui {

class SdlFontLibrary {
public:
    // One per process: each font is opened once and shared by every view.
    static SdlFontLibrary& shared();
    ~SdlFontLibrary();

    // The file used for a font name (empty when the system has no font at all).
    std::filesystem::path fileFor(const std::string& name);
    // The font at a size in pixels (clamped to 1..512); nullptr when no font opens.
    TTF_Font* font(const std::string& name, int pixelSize);
    // Forgets the mapping and closes every font (tests pointing the resources elsewhere).
    void reset();
    // Counts resets: text rendered under an older generation may show the wrong font.
    uint64_t generation() const { return generation_; }

private:
    SdlFontLibrary();
    void loadMapping();
    void scanSystemFonts();
    std::filesystem::path fallbackFor(const std::string& name);
    // The file's bytes, read on first use; nullptr when it cannot be read.
    const std::vector<uint8_t>* contentsOf(const std::string& file);

    bool ready_ = false;
    uint64_t generation_ = 0;
    bool mappingLoaded_ = false;
    bool systemScanned_ = false;
    std::map<std::string, std::filesystem::path> mapping_;   // name -> file
    std::map<std::string, std::filesystem::path> resolved_;  // name -> file, memo
    std::map<std::string, std::filesystem::path> system_;    // file stem -> file
    std::map<std::string, std::vector<uint8_t>> files_;      // file -> bytes, shared by its sizes
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

}  // namespace velmora::platform::ui
