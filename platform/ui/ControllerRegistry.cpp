// The class-name table of controllers.
#include "platform/ui/ControllerRegistry.h"

#include <map>

#include "platform/ui/NavigationController.h"

namespace velmora::platform::ui {

namespace {
std::map<std::string, ControllerRegistry::Factory>& table() {
    static std::map<std::string, ControllerRegistry::Factory> t = [] {
        std::map<std::string, ControllerRegistry::Factory> builtin;
        builtin["ViewController"] = [] { return std::make_shared<ViewController>(); };
        builtin["NavigationController"] = [] { return std::make_shared<NavigationController>(); };
        return builtin;
    }();
    return t;
}
}  // namespace

void ControllerRegistry::add(const std::string& className, Factory factory) {
    table()[className] = std::move(factory);
}

bool ControllerRegistry::has(const std::string& className) {
    return table().count(className) > 0;
}

std::shared_ptr<ViewController> ControllerRegistry::create(const std::string& className) {
    auto it = table().find(className);
    if (it == table().end()) return nullptr;
    auto vc = it->second();
    if (vc) vc->setClassName(className);
    return vc;
}

std::vector<std::string> ControllerRegistry::classNames() {
    std::vector<std::string> names;
    for (const auto& [name, f] : table()) names.push_back(name);
    return names;
}

}  // namespace velmora::platform::ui
