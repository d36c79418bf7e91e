// Controllers by class name, so a scene's identifier can make its controller. Screens
// register their classes at start-up (and test programs before they load scenes).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace velmora::platform::ui {

class ControllerRegistry {
public:
    using Factory = std::function<std::shared_ptr<ViewController>()>;

    static void add(const std::string& className, Factory factory);
    template <class T>
    static void add(const std::string& className) {
        add(className, [] { return std::make_shared<T>(); });
    }
    static bool has(const std::string& className);
    // A new controller of that class with its class name set; nullptr when unknown.
    static std::shared_ptr<ViewController> create(const std::string& className);
    static std::vector<std::string> classNames();
};

}  // namespace velmora::platform::ui
