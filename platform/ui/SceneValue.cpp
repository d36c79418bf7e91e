// Reading scene values.
#include "platform/ui/SceneValue.h"

#include <nlohmann/json.hpp>

#include "platform/ui/GeometryOps.h"

namespace velmora::platform::ui {

namespace {
std::vector<double> numbers(const nlohmann::json& v, size_t count) {
    std::vector<double> out;
    if (!v.is_array() || v.size() != count) return out;
    for (const auto& e : v) {
        if (!e.is_number()) return {};
        out.push_back(e.get<double>());
    }
    return out;
}
}  // namespace

void SceneValue::fail(const char* expected) const {
    throw SceneError(std::string("expected ") + expected + ", got " + value_.dump());
}

std::string SceneValue::asString() const {
    if (!value_.is_string()) fail("a string");
    return value_.get<std::string>();
}

double SceneValue::asNumber() const {
    if (!value_.is_number()) fail("a number");
    return value_.get<double>();
}

int SceneValue::asInt() const {
    if (!value_.is_number_integer()) fail("a whole number");
    return value_.get<int>();
}

bool SceneValue::asBool() const {
    if (!value_.is_boolean()) fail("true or false");
    return value_.get<bool>();
}

Point SceneValue::asPoint() const {
    auto n = numbers(value_, 2);
    if (n.empty()) fail("a point [x, y]");
    return {n[0], n[1]};
}

Size SceneValue::asSize() const {
    auto n = numbers(value_, 2);
    if (n.empty()) fail("a size [width, height]");
    return {n[0], n[1]};
}

Rect SceneValue::asRect() const {
    auto n = numbers(value_, 4);
    if (n.empty()) fail("a rectangle [x, y, width, height]");
    return {{n[0], n[1]}, {n[2], n[3]}};
}

Colour SceneValue::asColour() const {
    if (value_.is_string()) {
        const std::string s = value_.get<std::string>();
        static const std::pair<const char*, Colour> named[] = {{"clear", {0, 0, 0, 0}},
                                                               {"white", {1, 1, 1, 1}},
                                                               {"black", {0, 0, 0, 1}},
                                                               {"red", {1, 0, 0, 1}},
                                                               {"green", {0, 1, 0, 1}},
                                                               {"blue", {0, 0, 1, 1}},
                                                               {"yellow", {1, 1, 0, 1}},
                                                               {"orange", {1, 0.5, 0, 1}},
                                                               {"darkGray", {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}},
                                                               {"lightGray", {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}},
                                                               {"gray", {0.5, 0.5, 0.5, 1}}};
        for (const auto& [name, c] : named)
            if (s == name) return c;
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                const uint32_t v = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
                return s.size() == 7 ? colourFromHex(v) : colourFromHexRGBA(v);
            }
        }
        fail("a colour");
    }
    if (value_.is_object() && value_.contains("white")) {
        const double w = value_["white"].is_number() ? value_["white"].get<double>() : -1;
        const double a =
            value_.contains("alpha") && value_["alpha"].is_number() ? value_["alpha"].get<double>() : 1;
        if (w < 0) fail("a colour");
        return {w, w, w, a};
    }
    auto n = numbers(value_, 4);
    if (!n.empty()) return {n[0], n[1], n[2], n[3]};
    n = numbers(value_, 3);
    if (!n.empty()) return {n[0], n[1], n[2], 1};
    fail("a colour");
}

Font SceneValue::asFont() const {
    if (value_.is_array() && value_.size() == 2 && value_[0].is_string() && value_[1].is_number())
        return {value_[0].get<std::string>(), value_[1].get<double>()};
    if (value_.is_object() && value_.contains("name") && value_.contains("size") &&
        value_["name"].is_string() && value_["size"].is_number())
        return {value_["name"].get<std::string>(), value_["size"].get<double>()};
    fail("a font [name, size]");
}

std::vector<std::string> SceneValue::asStringList() const {
    if (!value_.is_array()) fail("a list of strings");
    std::vector<std::string> out;
    for (const auto& e : value_) {
        if (!e.is_string()) fail("a list of strings");
        out.push_back(e.get<std::string>());
    }
    return out;
}

size_t SceneValue::asChoice(const std::vector<std::string>& names) const {
    if (value_.is_string()) {
        const std::string s = value_.get<std::string>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == s) return i;
    }
    std::string all;
    for (const auto& n : names) all += (all.empty() ? "" : ", ") + n;
    throw SceneError("expected one of " + all + ", got " + value_.dump());
}

}  // namespace velmora::platform::ui
