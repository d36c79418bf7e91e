// Storyboard files and scene instantiation.
#include "platform/ui/Storyboard.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/files/Paths.h"
#include "platform/log/Log.h"
#include "platform/ui/ControllerRegistry.h"
#include "platform/ui/NavigationController.h"

namespace velmora::platform::ui {

struct Storyboard::Data {
    nlohmann::json doc;
};

namespace {
std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<const Storyboard>> cache;

bool validName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}
}  // namespace

Storyboard::Storyboard() : data_(std::make_unique<Data>()) {}
Storyboard::~Storyboard() = default;

const std::vector<std::string>& Storyboard::gameStoryboards() {
    static const std::vector<std::string> names{"Main", "Game1", "Game2", "Popups", "Fight"};
    return names;
}

std::shared_ptr<const Storyboard> Storyboard::fromText(const std::string& name, const std::string& text,
                                                       std::string* error) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = "not valid JSON";
        return nullptr;
    }
    return fromDocument(name, std::move(doc), error);
}

std::shared_ptr<Storyboard> Storyboard::fromDocument(const std::string& name, nlohmann::json doc,
                                                     std::string* error) {
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_object()) {
        if (error) *error = "no \"scenes\" object";
        return nullptr;
    }
    std::shared_ptr<Storyboard> sb(new Storyboard());
    sb->name_ = name;
    sb->data_->doc = std::move(doc);
    return sb;
}

namespace {
std::optional<std::string> readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The scene files of a storyboard's folder, in name order so loading is the same everywhere.
std::vector<std::filesystem::path> sceneFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

std::shared_ptr<const Storyboard> Storyboard::named(const std::string& name) {
    {
        std::lock_guard lock(cacheMutex);
        if (auto it = cache.find(name); it != cache.end()) return it->second;
    }
    if (!validName(name)) {
        logWarning("Storyboard name not allowed: %s", name.c_str());
        return nullptr;
    }
    const auto base = Paths::resources() / "storyboards";
    const auto folder = base / name;
    std::error_code ec;
    const bool hasFolder = std::filesystem::is_directory(folder, ec);
    auto text = readText(base / (name + ".json"));
    if (!text && !hasFolder) {
        logWarning("Storyboard missing: %s", (base / (name + ".json")).string().c_str());
        return nullptr;
    }
    auto doc = text ? nlohmann::json::parse(*text, nullptr, false)
                    : nlohmann::json{{"scenes", nlohmann::json::object()}};
    std::string error = "not valid JSON";
    auto sb = doc.is_discarded() ? nullptr : fromDocument(name, std::move(doc), &error);
    if (!sb) {
        logWarning("Storyboard %s unreadable: %s", name.c_str(), error.c_str());
        return nullptr;
    }
    if (hasFolder) addSceneFiles(*sb, folder);
    std::lock_guard lock(cacheMutex);
    cache[name] = sb;
    return sb;
}

void Storyboard::addSceneFiles(Storyboard& storyboard, const std::filesystem::path& folder) {
    auto& scenes = storyboard.data_->doc["scenes"];
    for (const auto& file : sceneFiles(folder)) {
        const std::string id = file.stem().string();
        auto scene = nlohmann::json::parse(readText(file).value_or(""), nullptr, false);
        if (scene.is_discarded() || !scene.is_object()) {
            logWarning("Storyboard %s: scene file %s unreadable", storyboard.name_.c_str(),
                       file.filename().c_str());
            continue;
        }
        if (scenes.contains(id)) {
            logWarning("Storyboard %s: scene %s defined twice", storyboard.name_.c_str(), id.c_str());
            continue;
        }
        scenes[id] = std::move(scene);
    }
}

void Storyboard::install(std::shared_ptr<const Storyboard> storyboard) {
    if (!storyboard) return;
    std::lock_guard lock(cacheMutex);
    cache[storyboard->name()] = std::move(storyboard);
}

void Storyboard::clearCache() {
    std::lock_guard lock(cacheMutex);
    cache.clear();
}

std::vector<std::string> Storyboard::sceneIdentifiers() const {
    std::vector<std::string> ids;
    for (const auto& [id, scene] : data_->doc["scenes"].items()) ids.push_back(id);
    return ids;
}

bool Storyboard::hasScene(const std::string& identifier) const {
    return sceneNode(identifier) != nullptr;
}

const nlohmann::json* Storyboard::sceneNode(const std::string& identifier) const {
    const auto& scenes = data_->doc["scenes"];
    auto it = scenes.find(identifier);
    if (it == scenes.end() || !it->is_object()) return nullptr;
    return &*it;
}

std::string Storyboard::sceneClass(const std::string& identifier) const {
    const auto* scene = sceneNode(identifier);
    if (scene && scene->contains("class") && (*scene)["class"].is_string())
        return (*scene)["class"].get<std::string>();
    return identifier;
}

std::shared_ptr<ViewController> Storyboard::instantiateViewController(const std::string& identifier) const {
    const auto* scene = sceneNode(identifier);
    if (!scene) {
        logWarning("Storyboard %s has no scene %s", name_.c_str(), identifier.c_str());
        return nullptr;
    }
    const std::string cls = sceneClass(identifier);
    if (cls == "NavigationController") {
        std::shared_ptr<ViewController> root;
        if (scene->contains("root") && (*scene)["root"].is_string())
            root = instantiateViewController((*scene)["root"].get<std::string>());
        auto nav = std::make_shared<NavigationController>(root);
        return nav;
    }
    auto vc = ControllerRegistry::create(cls);
    if (!vc) {
        vc = std::make_shared<ViewController>();
        vc->setClassName(cls);
        vc->setStandIn(true);
    }
    if (scene->contains("view")) vc->setScene(name_, identifier);
    return vc;
}

std::shared_ptr<ViewController> Storyboard::instantiateInitialViewController() const {
    const auto& doc = data_->doc;
    if (!doc.contains("initial") || !doc["initial"].is_string()) return nullptr;
    return instantiateViewController(doc["initial"].get<std::string>());
}

}  // namespace velmora::platform::ui
