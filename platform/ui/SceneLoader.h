// Builds view trees from scene descriptions. A node names its "type" (a registered view
// type) and may give "frame", "outlet" (a name the controller reaches it by), "actions"
// (control event -> action name), "gestures" (tap, longPress, swipe with an action name),
// "subviews", "prototypes" (reusable cells of a table or collection view, by identifier)
// and any property its type knows. Unknown types, properties, events, action names and
// malformed values are reported as diagnostics ("<path>: <problem>") and skipped; nothing
// throws out of the loader.
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace velmora::platform::ui {

class ViewController;

class SceneLoader {
public:
    // The scene's view tree; actions go to `owner` (may be nullptr). nullptr when the
    // storyboard or the scene is missing.
    static std::shared_ptr<View> buildScene(const std::string& storyboard, const std::string& identifier,
                                            ViewController* owner, std::vector<std::string>& diagnostics);
    // One node and its subtree; `path` names it in diagnostics.
    static std::shared_ptr<View> buildNode(const nlohmann::json& node, ViewController* owner,
                                           std::vector<std::string>& diagnostics, const std::string& path);
    // A tree from JSON text (a node object).
    static std::shared_ptr<View> buildFromText(const std::string& text, ViewController* owner,
                                               std::vector<std::string>& diagnostics);
    // The images a scene's nodes name (their "image"), each once, for decoding them ahead of
    // building the scene; empty when the storyboard or the scene is missing.
    static std::vector<std::string> imageNames(const std::string& storyboard, const std::string& identifier);
    // The control event of a name used in scenes ("touchUpInside", ...); 0 when unknown.
    static unsigned controlEventNamed(const std::string& name);
};

}  // namespace velmora::platform::ui
