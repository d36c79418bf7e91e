#include "platform/files/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>

namespace velmora::platform {
namespace {
std::mutex pathsMutex;
std::filesystem::path documentsOverride;
std::filesystem::path resourcesOverride;

std::filesystem::path fromEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value && *value) ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path executableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}
}  // namespace

std::filesystem::path Paths::documents() {
    std::filesystem::path dir;
    {
        std::lock_guard lock(pathsMutex);
        dir = documentsOverride;
    }
    if (dir.empty()) dir = fromEnv("VELMORA_HOME");
    if (dir.empty()) {
        auto xdg = fromEnv("XDG_DATA_HOME");
        if (!xdg.empty()) dir = xdg / "velmora";
    }
    if (dir.empty()) {
        auto home = fromEnv("HOME");
        dir = (home.empty() ? std::filesystem::path(".") : home) / ".local/share/velmora";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

std::filesystem::path Paths::resources() {
    {
        std::lock_guard lock(pathsMutex);
        if (!resourcesOverride.empty()) return resourcesOverride;
    }
    auto env = fromEnv("VELMORA_RESOURCES");
    if (!env.empty()) return env;
    auto beside = executableDir() / "resources";
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) return beside;
    // An installed game: <prefix>/bin/velmora with its bundle in <prefix>/share/velmora.
    auto installed = executableDir().parent_path() / "share" / "velmora" / "resources";
    if (std::filesystem::is_directory(installed, ec)) return installed;
    return std::filesystem::current_path(ec) / "resources";
}

void Paths::overrideDocuments(const std::filesystem::path& path) {
    std::lock_guard lock(pathsMutex);
    documentsOverride = path;
}

void Paths::overrideResources(const std::filesystem::path& path) {
    std::lock_guard lock(pathsMutex);
    resourcesOverride = path;
}

}  // namespace velmora::platform
