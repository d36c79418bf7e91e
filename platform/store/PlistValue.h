// A property-list value: what the plain key-value store holds.
#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace velmora::platform {

struct PlistValue;
using PlistArray = std::vector<PlistValue>;
using PlistDict = std::map<std::string, PlistValue>;
using PlistData = std::vector<uint8_t>;
// A date as seconds since 1970 (the store keeps dates as dates).
struct PlistDate {
    double secondsSince1970 = 0;
    bool operator==(const PlistDate&) const = default;
};

// Holds exactly one of the listed types. Equality compares the type as well as the content, so
// PlistValue(1) and PlistValue(1.0) differ.
struct PlistValue {
    using Storage =
        std::variant<bool, int64_t, double, std::string, PlistData, PlistDate, PlistArray, PlistDict>;
    Storage value;

    // There is no empty state: a default value is the boolean false, which is also what operator[]
    // of a PlistDict creates for a new key.
    PlistValue() : value(false) {}
    PlistValue(bool v) : value(v) {}
    // Without this overload a plain int would be ambiguous between bool, int64_t and double.
    PlistValue(int v) : value(int64_t{v}) {}
    PlistValue(int64_t v) : value(v) {}
    PlistValue(double v) : value(v) {}
    // Without this overload a string literal would turn into a bool.
    PlistValue(const char* v) : value(std::string(v)) {}
    PlistValue(std::string v) : value(std::move(v)) {}
    PlistValue(PlistData v) : value(std::move(v)) {}
    PlistValue(PlistDate v) : value(v) {}
    PlistValue(PlistArray v) : value(std::move(v)) {}
    PlistValue(PlistDict v) : value(std::move(v)) {}

    template <class T>
    bool is() const {
        return std::holds_alternative<T>(value);
    }
    // Null when another type is held; otherwise it points into this value.
    template <class T>
    const T* get() const {
        return std::get_if<T>(&value);
    }
    bool operator==(const PlistValue&) const = default;
};

}  // namespace velmora::platform
