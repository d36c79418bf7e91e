// Font lookup and the cache of opened SDL_ttf fonts.
#include "platform/ui/sdl/SdlFontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/files/AtomicFile.h"
#include "platform/files/Paths.h"
#include "platform/log/Log.h"

namespace velmora::platform::ui {
namespace {

constexpr int kMaxPixelSize = 512;

bool isFontFile(const std::filesystem::path& path) {
    auto ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".otf";
}

// Only plain file names from the mapping: it must not point out of the fonts folder.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

bool isFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

SdlFontLibrary& SdlFontLibrary::shared() {
    static SdlFontLibrary library;
    return library;
}

SdlFontLibrary::SdlFontLibrary() {
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_) logWarning("Fonts unavailable: %s", TTF_GetError());
}

SdlFontLibrary::~SdlFontLibrary() {
    reset();
}

void SdlFontLibrary::reset() {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    open_.clear();
    files_.clear();  // only once no font reads from them
    mapping_.clear();
    resolved_.clear();
    mappingLoaded_ = false;
    ++generation_;
}

void SdlFontLibrary::loadMapping() {
    mappingLoaded_ = true;
    const auto folder = Paths::resources() / "fonts";
    std::ifstream in(folder / "fonts.json");
    if (!in) return;
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_object() && json.contains("fonts") && json["fonts"].is_object()) json = json["fonts"];
    if (!json.is_object()) {
        logWarning("fonts.json is not a font mapping");
        return;
    }
    for (const auto& [name, file] : json.items()) {
        if (file.is_string() && isPlainFileName(file.get<std::string>())) {
            mapping_[name] = folder / file.get<std::string>();
        }
    }
}

void SdlFontLibrary::scanSystemFonts() {
    systemScanned_ = true;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && isFontFile(it->path()))
            system_.emplace(it->path().stem().string(), it->path());
    }
}

// A system font close to the name: bold for bold names, else a plain sans.
std::filesystem::path SdlFontLibrary::fallbackFor(const std::string& name) {
    const bool bold = name.find("Bold") != std::string::npos || name.find("Black") != std::string::npos ||
                      name.find("Heavy") != std::string::npos;
    const std::vector<std::string> choices =
        bold ? std::vector<std::string>{"DejaVuSans-Bold", "Roboto-Bold", "Lato-Bold", "DejaVuSans"}
             : std::vector<std::string>{"DejaVuSans", "Roboto-Regular", "Lato-Regular"};
    for (const auto& stem : choices) {
        if (auto it = system_.find(stem); it != system_.end()) return it->second;
    }
    return system_.empty() ? std::filesystem::path{} : system_.begin()->second;
}

std::filesystem::path SdlFontLibrary::fileFor(const std::string& name) {
    if (auto it = resolved_.find(name); it != resolved_.end()) return it->second;
    if (!mappingLoaded_) loadMapping();
    std::filesystem::path file;
    if (auto it = mapping_.find(name); it != mapping_.end() && isFile(it->second)) file = it->second;
    if (file.empty() && isPlainFileName(name)) {
        for (const char* ext : {".ttf", ".otf"}) {
            const auto bundled = Paths::resources() / "fonts" / (name + ext);
            if (isFile(bundled)) {
                file = bundled;
                break;
            }
        }
    }
    if (file.empty()) {
        // Walking the system's font folders takes milliseconds: only for names the game
        // does not bundle.
        if (!systemScanned_) scanSystemFonts();
        if (auto it = system_.find(name); it != system_.end()) file = it->second;
    }
    if (file.empty()) file = fallbackFor(name);
    resolved_[name] = file;
    return file;
}

const std::vector<uint8_t>* SdlFontLibrary::contentsOf(const std::string& file) {
    if (auto it = files_.find(file); it != files_.end()) return &it->second;
    auto bytes = readFile(file);
    // SDL reads memory of an int's length at most.
    if (!bytes || bytes->empty() || bytes->size() > static_cast<size_t>(INT_MAX)) return nullptr;
    return &files_.emplace(file, std::move(*bytes)).first->second;
}

TTF_Font* SdlFontLibrary::font(const std::string& name, int pixelSize) {
    if (!ready_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto file = fileFor(name);
    if (file.empty()) return nullptr;
    const auto key = std::make_pair(file.string(), pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    const auto* bytes = contentsOf(key.first);
    SDL_RWops* source = bytes ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
    TTF_Font* font = source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr;
    if (!font) logWarning("Font not readable: %s", key.first.c_str());
    // Full hinting snaps every advance to whole pixels, so small sizes draw up to 15% wider
    // than the same text measured large (and text runs out of its label). Light hinting
    // only aligns vertically: widths then scale with the size, as layout assumes.
    else
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open_[key] = font;
    return font;
}

}  // namespace velmora::platform::ui
