// A storyboard: resources/storyboards/<Name>.json, holding {"scenes": {identifier: scene}},
// and/or the folder resources/storyboards/<Name>/ with one scene a file (<identifier>.json
// holding the scene), so that screens built side by side never edit the same file. A scene has a "view" node
// (see SceneLoader), optionally a "class" (default: the identifier) and, for a navigation controller, a
// "root" scene identifier. The file "initial" names the scene the storyboard starts with. Parsed files are
// cached.
#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace velmora::platform::ui {

class Storyboard {
public:
    // The five storyboards of the game.
    static const std::vector<std::string>& gameStoryboards();
    // nullptr (and a log line) when the file is missing or not a storyboard.
    static std::shared_ptr<const Storyboard> named(const std::string& name);
    static std::shared_ptr<const Storyboard> fromText(const std::string& name, const std::string& text,
                                                      std::string* error = nullptr);
    static void clearCache();
    // Puts a storyboard in the cache under its name, ahead of any file (tests, tools).
    static void install(std::shared_ptr<const Storyboard> storyboard);

    ~Storyboard();
    const std::string& name() const { return name_; }
    std::vector<std::string> sceneIdentifiers() const;
    bool hasScene(const std::string& identifier) const;
    // The scene's class name (its "class", else the identifier).
    std::string sceneClass(const std::string& identifier) const;
    // nullptr when there is no such scene.
    const nlohmann::json* sceneNode(const std::string& identifier) const;

    // A new controller for the scene: the registered class, or a plain controller when the
    // class is not registered; its view loads from the scene on first use. nullptr when the
    // scene does not exist.
    std::shared_ptr<ViewController> instantiateViewController(const std::string& identifier) const;
    std::shared_ptr<ViewController> instantiateInitialViewController() const;

private:
    Storyboard();
    static std::shared_ptr<Storyboard> fromDocument(const std::string& name, nlohmann::json doc,
                                                    std::string* error);
    static void addSceneFiles(Storyboard& storyboard, const std::filesystem::path& folder);
    std::string name_;
    struct Data;
    std::unique_ptr<Data> data_;
};

}  // namespace velmora::platform::ui
