// The view types a scene may name, each with a factory, a base type and the properties a
// scene may set on it (a property unknown to a type is looked up in its base types).
// The toolkit's own types are registered on first use; controls built on the toolkit add
// theirs with registerType and registerProperty.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/SceneValue.h"
#include "platform/ui/View.h"

namespace velmora::platform::ui {

class ViewRegistry {
public:
    using Factory = std::function<std::shared_ptr<View>()>;
    using Setter = std::function<void(View&, const SceneValue&)>;

    static void registerType(const std::string& type, const std::string& base, Factory factory);
    static void registerPropertySetter(const std::string& type, const std::string& property, Setter setter);
    template <class T>
    static void registerProperty(const std::string& type, const std::string& property,
                                 std::function<void(T&, const SceneValue&)> set) {
        registerPropertySetter(type, property, [set](View& v, const SceneValue& value) {
            if (auto* typed = dynamic_cast<T*>(&v))
                set(*typed, value);
            else
                throw SceneError("view is not of the property's type");
        });
    }

    static bool isKnown(const std::string& type);
    // Whether `type` is `ancestor` or derives from it.
    static bool isKindOf(const std::string& type, const std::string& ancestor);
    // nullptr for an unknown type.
    static std::shared_ptr<View> create(const std::string& type);
    // False when neither the type nor its bases know the property; throws SceneError for a
    // value of the wrong kind.
    static bool applyProperty(const std::string& type, View& view, const std::string& property,
                              const SceneValue& value);
    static std::vector<std::string> types();
};

}  // namespace velmora::platform::ui
