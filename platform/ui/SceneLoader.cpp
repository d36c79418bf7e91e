// Scene nodes into views, with outlets, actions, gestures and cell prototypes.
#include "platform/ui/SceneLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/ui/CarouselView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Control.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewRegistry.h"

namespace velmora::platform::ui {

namespace {

using json = nlohmann::json;

const std::vector<std::pair<const char*, unsigned>>& eventNames() {
    static const std::vector<std::pair<const char*, unsigned>> names{
        {"touchDown", kTouchDown},
        {"touchDownRepeat", kTouchDownRepeat},
        {"touchDragInside", kTouchDragInside},
        {"touchDragOutside", kTouchDragOutside},
        {"touchDragEnter", kTouchDragEnter},
        {"touchDragExit", kTouchDragExit},
        {"touchUpInside", kTouchUpInside},
        {"touchUpOutside", kTouchUpOutside},
        {"touchCancel", kTouchCancel},
        {"valueChanged", kValueChanged},
        {"editingDidBegin", kEditingDidBegin},
        {"editingChanged", kEditingChanged},
        {"editingDidEnd", kEditingDidEnd},
        {"editingDidEndOnExit", kEditingDidEndOnExit}};
    return names;
}

bool isStructuralKey(const std::string& key) {
    return key == "type" || key == "frame" || key == "outlet" || key == "actions" || key == "gestures" ||
           key == "subviews" || key == "prototypes" || key == "comment";
}

// The owner reached at event time, so actions bound after loading work and a gone owner is
// never called.
struct OwnerRef {
    std::weak_ptr<ViewController> weak;
    ViewController* raw = nullptr;
    bool shared = false;
    explicit OwnerRef(ViewController* owner) : raw(owner) {
        if (owner) {
            weak = owner->weak_from_this();
            shared = !weak.expired();
        }
    }
    ViewController* get() const {
        if (shared) return weak.expired() ? nullptr : raw;
        return raw;
    }
};

class Builder {
public:
    Builder(ViewController* owner, std::vector<std::string>& diagnostics)
        : owner_(owner), diags_(diagnostics) {}

    std::shared_ptr<View> build(const json& node, const std::string& path) {
        if (!node.is_object()) return problem(path, "a view must be an object");
        if (!node.contains("type") || !node["type"].is_string()) return problem(path, "no \"type\"");
        std::string type = node["type"].get<std::string>();
        auto view = ViewRegistry::create(type);
        // An unknown type stands in as a plain view (a control when it has actions), so the
        // rest of the scene (frames, outlets, actions, subviews) is still built and checked;
        // its own properties are unknowable.
        const bool placeholder = !view;
        if (placeholder) {
            problem(path, "unknown view type '" + type + "'");
            type = node.contains("actions") ? "Control" : "View";
            view = ViewRegistry::create(type);
        }
        for (const auto& [key, value] : node.items()) {
            if (isStructuralKey(key)) continue;
            try {
                if (!ViewRegistry::applyProperty(type, *view, key, SceneValue(value)) && !placeholder)
                    problem(path, "unknown property '" + key + "' for " + type);
            } catch (const std::exception& e) {
                problem(path, "property '" + key + "': " + e.what());
            }
        }
        if (node.contains("frame")) {
            try {
                view->setFrame(SceneValue(node["frame"]).asRect());
            } catch (const std::exception& e) {
                problem(path, std::string("frame: ") + e.what());
            }
        }
        if (node.contains("outlet")) {
            if (node["outlet"].is_string())
                view->setOutletName(node["outlet"].get<std::string>());
            else
                problem(path, "outlet must be a name");
        }
        if (node.contains("actions")) bindActions(*view, node["actions"], path);
        if (node.contains("gestures")) addGestures(*view, node["gestures"], path);
        if (node.contains("prototypes")) addPrototypes(*view, type, node["prototypes"], path);
        if (node.contains("subviews")) {
            const json& subs = node["subviews"];
            if (!subs.is_array()) {
                problem(path, "subviews must be a list");
            } else {
                for (size_t i = 0; i < subs.size(); ++i) {
                    if (auto child = build(subs[i], path + "/" + std::to_string(i) + childName(subs[i])))
                        view->addSubview(child);
                }
            }
        }
        return view;
    }

private:
    static std::string childName(const json& node) {
        if (node.is_object() && node.contains("outlet") && node["outlet"].is_string())
            return "(" + node["outlet"].get<std::string>() + ")";
        return "";
    }

    std::shared_ptr<View> problem(const std::string& path, const std::string& what) {
        diags_.push_back(path + ": " + what);
        return nullptr;
    }

    void checkAction(const std::string& path, const std::string& name, bool gesture) {
        if (!owner_ || owner_->isStandIn()) return;
        const bool known =
            gesture ? owner_->gestureAction(name) != nullptr : owner_->controlAction(name) != nullptr;
        if (!known) problem(path, "action '" + name + "' is not bound by " + owner_->className());
    }

    void bindActions(View& view, const json& actions, const std::string& path) {
        auto* control = dynamic_cast<Control*>(&view);
        if (!control) {
            problem(path, "actions on a view that is not a control");
            return;
        }
        if (!actions.is_object()) {
            problem(path, "actions must map events to action names");
            return;
        }
        for (const auto& [event, name] : actions.items()) {
            const unsigned bits = SceneLoader::controlEventNamed(event);
            if (!bits) {
                problem(path, "unknown control event '" + event + "'");
                continue;
            }
            if (!name.is_string()) {
                problem(path, "action for '" + event + "' must be a name");
                continue;
            }
            const std::string action = name.get<std::string>();
            checkAction(path, action, false);
            OwnerRef owner(owner_);
            control->addAction(bits, [owner, action](Control& sender) {
                ViewController* vc = owner.get();
                if (!vc) return;
                if (const auto* handler = vc->controlAction(action); handler && *handler) (*handler)(sender);
            });
        }
    }

    void addGestures(View& view, const json& gestures, const std::string& path) {
        if (!gestures.is_array()) {
            problem(path, "gestures must be a list");
            return;
        }
        for (const json& g : gestures) {
            if (!g.is_object() || !g.contains("type") || !g["type"].is_string() || !g.contains("action") ||
                !g["action"].is_string()) {
                problem(path, "a gesture needs a type and an action");
                continue;
            }
            const std::string type = g["type"].get<std::string>();
            const std::string action = g["action"].get<std::string>();
            std::shared_ptr<GestureRecognizer> recognizer;
            try {
                recognizer = makeGesture(type, g);
            } catch (const std::exception& e) {
                problem(path, std::string("gesture: ") + e.what());
                continue;
            }
            if (!recognizer) {
                problem(path, "unknown gesture type '" + type + "'");
                continue;
            }
            checkAction(path, action, true);
            OwnerRef owner(owner_);
            recognizer->addAction([owner, action](GestureRecognizer& sender) {
                ViewController* vc = owner.get();
                if (!vc) return;
                if (const auto* handler = vc->gestureAction(action); handler && *handler) (*handler)(sender);
            });
            view.addGestureRecognizer(recognizer);
        }
    }

    static std::shared_ptr<GestureRecognizer> makeGesture(const std::string& type, const json& g) {
        if (type == "tap") {
            auto tap = std::make_shared<TapGestureRecognizer>();
            if (g.contains("taps")) tap->numberOfTapsRequired = SceneValue(g["taps"]).asInt();
            return tap;
        }
        if (type == "longPress") {
            auto press = std::make_shared<LongPressGestureRecognizer>();
            if (g.contains("duration")) press->minimumPressDuration = SceneValue(g["duration"]).asNumber();
            return press;
        }
        if (type == "swipe") {
            auto swipe = std::make_shared<SwipeGestureRecognizer>();
            if (g.contains("direction")) {
                static const unsigned dirs[] = {kSwipeRight, kSwipeLeft, kSwipeUp, kSwipeDown};
                swipe->direction = dirs[SceneValue(g["direction"]).asChoice({"right", "left", "up", "down"})];
            }
            return swipe;
        }
        return nullptr;
    }

    void addPrototypes(View& view, const std::string& type, const json& prototypes, const std::string& path) {
        auto* table = dynamic_cast<TableView*>(&view);
        auto* collection = dynamic_cast<CollectionView*>(&view);
        auto* carousel = dynamic_cast<CarouselView*>(&view);
        if (!table && !collection && !carousel) {
            problem(path, "prototypes on a " + type);
            return;
        }
        if (!prototypes.is_object()) {
            problem(path, "prototypes must map identifiers to cells");
            return;
        }
        for (const auto& [identifier, node] : prototypes.items()) {
            const std::string cellPath = path + "/prototype(" + identifier + ")";
            // Built once now so its problems are reported at load time.
            auto sample = build(node, cellPath);
            if (!sample) continue;
            if (carousel) {
                // A carousel's items are plain views made by name.
                addItemPrototype(*carousel, identifier, node, cellPath);
                continue;
            }
            const std::string wanted = table ? "TableViewCell" : "CollectionViewCell";
            if (!std::dynamic_pointer_cast<TableViewCell>(sample) ||
                (collection && !std::dynamic_pointer_cast<CollectionViewCell>(sample))) {
                problem(cellPath, "a prototype must be a " + wanted);
                continue;
            }
            auto copy = std::make_shared<json>(node);
            OwnerRef owner(owner_);
            auto make = [copy, owner, cellPath]() -> std::shared_ptr<View> {
                std::vector<std::string> ignored;  // reported when the scene loaded
                Builder b(owner.get(), ignored);
                return b.build(*copy, cellPath);
            };
            if (table)
                table->registerCell(identifier,
                                    [make] { return std::dynamic_pointer_cast<TableViewCell>(make()); });
            else
                collection->registerCell(
                    identifier, [make] { return std::dynamic_pointer_cast<CollectionViewCell>(make()); });
        }
    }

    void addItemPrototype(CarouselView& carousel, const std::string& name, const json& node,
                          const std::string& path) {
        auto copy = std::make_shared<json>(node);
        OwnerRef owner(owner_);
        carousel.registerItemView(name, [copy, owner, path]() -> std::shared_ptr<View> {
            std::vector<std::string> ignored;  // reported when the scene loaded
            Builder b(owner.get(), ignored);
            return b.build(*copy, path);
        });
    }

    ViewController* owner_;
    std::vector<std::string>& diags_;
};

}  // namespace

unsigned SceneLoader::controlEventNamed(const std::string& name) {
    for (const auto& [n, bits] : eventNames())
        if (name == n) return bits;
    return 0;
}

std::shared_ptr<View> SceneLoader::buildNode(const nlohmann::json& node, ViewController* owner,
                                             std::vector<std::string>& diagnostics, const std::string& path) {
    try {
        Builder b(owner, diagnostics);
        return b.build(node, path);
    } catch (const std::exception& e) {
        diagnostics.push_back(path + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<View> SceneLoader::buildFromText(const std::string& text, ViewController* owner,
                                                 std::vector<std::string>& diagnostics) {
    auto node = nlohmann::json::parse(text, nullptr, false);
    if (node.is_discarded()) {
        diagnostics.push_back("scene: not valid JSON");
        return nullptr;
    }
    return buildNode(node, owner, diagnostics, "scene");
}

std::shared_ptr<View> SceneLoader::buildScene(const std::string& storyboard, const std::string& identifier,
                                              ViewController* owner, std::vector<std::string>& diagnostics) {
    auto sb = Storyboard::named(storyboard);
    if (!sb) {
        diagnostics.push_back(storyboard + ": storyboard missing or unreadable");
        return nullptr;
    }
    const auto* scene = sb->sceneNode(identifier);
    if (!scene) {
        diagnostics.push_back(storyboard + ": no scene '" + identifier + "'");
        return nullptr;
    }
    if (!scene->contains("view")) {
        diagnostics.push_back(storyboard + "/" + identifier + ": no view");
        return nullptr;
    }
    return buildNode((*scene)["view"], owner, diagnostics, storyboard + "/" + identifier);
}

namespace {

void collectImageNames(const nlohmann::json& node, std::vector<std::string>& names) {
    if (node.is_object()) {
        if (auto it = node.find("image"); it != node.end() && it->is_string()) {
            const auto& name = it->get_ref<const std::string&>();
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
        for (const auto& [key, value] : node.items()) collectImageNames(value, names);
    } else if (node.is_array()) {
        for (const auto& value : node) collectImageNames(value, names);
    }
}

}  // namespace

std::vector<std::string> SceneLoader::imageNames(const std::string& storyboard,
                                                 const std::string& identifier) {
    std::vector<std::string> names;
    auto sb = Storyboard::named(storyboard);
    const nlohmann::json* scene = sb ? sb->sceneNode(identifier) : nullptr;
    if (scene) collectImageNames(*scene, names);
    return names;
}

}  // namespace velmora::platform::ui
