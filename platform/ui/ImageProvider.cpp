// Image lookup by name, the headless provider and the image cache.
#include "platform/ui/ImageProvider.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/files/Paths.h"
#include "platform/log/Log.h"
#include "platform/process/WaitDuration.h"
#include "platform/runloop/RunLoop.h"
#include "platform/settings/Settings.h"

namespace velmora::platform::ui {

namespace {

// Shared by the main thread and the background decoders: `mutex` guards everything here,
// and a name in `decoding` is being loaded by some thread (once per thread loading it),
// which announces the result on `decoded`.
struct Registry {
    std::mutex mutex;
    std::condition_variable decoded;
    std::shared_ptr<ImageProvider> provider = std::make_shared<HeadlessImageProvider>();
    std::unordered_map<std::string, std::shared_ptr<const Image>> cache;
    std::unordered_multiset<std::string> decoding;
    std::unordered_set<std::string> reportedMissing;
    uint64_t generation = 0;  // counts clearings, so a decode begun before one is not cached
};

Registry& registry() {
    static Registry r;
    return r;
}

bool isSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

uint32_t bigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

ImageProvider& ImageProvider::current() {
    std::lock_guard lock(registry().mutex);
    return *registry().provider;
}

void ImageProvider::install(std::shared_ptr<ImageProvider> provider) {
    {
        std::lock_guard lock(registry().mutex);
        registry().provider = provider ? std::move(provider) : std::make_shared<HeadlessImageProvider>();
    }
    Image::clearCache();
}

std::optional<ImageProvider::Located> ImageProvider::locate(const std::string& name) {
    if (!isSafeName(name)) return std::nullopt;
    const auto folder = Paths::resources() / "images";
    std::string stem = name;
    std::string ext = ".png";
    const std::filesystem::path asPath(name);
    if (asPath.has_extension()) {
        ext = asPath.extension().string();
        stem = name.substr(0, name.size() - ext.size());
    }
    std::error_code ec;
    const auto plain = folder / (stem + ext);
    if (std::filesystem::is_regular_file(plain, ec)) return Located{plain, 1};
    const auto doubled = folder / (stem + "@2x" + ext);
    if (std::filesystem::is_regular_file(doubled, ec)) return Located{doubled, 2};
    return std::nullopt;
}

std::optional<Size> readPngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, head.begin())) return std::nullopt;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
    return Size{double(bigEndian(&head[16])), double(bigEndian(&head[20]))};
}

std::shared_ptr<Image> HeadlessImageProvider::load(const std::string& name) {
    auto located = locate(name);
    if (!located) return nullptr;
    auto pixels = readPngSize(located->path);
    const Size size = pixels ? Size{pixels->width / located->scale, pixels->height / located->scale} : Size{};
    return std::make_shared<Image>(name, size, located->scale);
}

std::shared_ptr<const Image> Image::named(const std::string& name) {
    auto& r = registry();
    const double limit = Settings::current().waitLimitSeconds;
    std::unique_lock lock(r.mutex);
    // Another thread's decode is waited for, within the wait limit: one stuck on a disk that
    // stopped answering must not hold up a frame, so the name is then decoded here as well
    // (and found in the cache by the next caller, though the stuck decode is still running).
    const auto decodedOrFree = [&] { return r.cache.count(name) || !r.decoding.count(name); };
    if (!r.decoded.wait_for(lock, waitDuration(limit), decodedOrFree))
        logWarning("Picture %s was still decoding elsewhere after %.1f s: decoding it here", name.c_str(),
                   limit);
    if (auto it = r.cache.find(name); it != r.cache.end()) return it->second;
    // Decoding runs unlocked, so other names (and the main thread) are not held up by it.
    r.decoding.insert(name);
    std::shared_ptr<ImageProvider> provider = r.provider;
    const uint64_t generation = r.generation;
    lock.unlock();
    std::shared_ptr<const Image> image = provider->load(name);
    lock.lock();
    r.decoding.erase(r.decoding.find(name));
    r.decoded.notify_all();
    if (!image && !name.empty() && r.reportedMissing.insert(name).second)
        logWarning("Missing image: %s", name.c_str());
    // A cache cleared (or a provider installed) meanwhile must not get an image of the old one.
    if (generation == r.generation) r.cache.emplace(name, image);
    return image;
}

void Image::decodeInBackground(std::vector<std::string> names, std::function<void()> done) {
    // Pictures already decoded (a screen shown again) need no trip through the pool.
    bool allCached;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        allCached = std::all_of(names.begin(), names.end(),
                                [&r](const std::string& name) { return r.cache.count(name) > 0; });
    }
    if (allCached) {
        if (done) done();
        return;
    }
    RunLoop::main().runInBackground(
        [names = std::move(names)] {
            for (const auto& name : names) Image::named(name);
        },
        std::move(done));
}

void Image::clearCache() {
    std::lock_guard lock(registry().mutex);
    registry().cache.clear();
    registry().reportedMissing.clear();
    ++registry().generation;
}

}  // namespace velmora::platform::ui
