// The writing half of a class's one list of saved fields. A saved class spells each field
// once, in a `serialise(self, io)` template that runs with an ArchiveWriter to save and with
// an ArchiveReader to load; both have the same calls, so the two directions cannot drift
// apart. The calls write exactly what the KeyedArchiver call of the same kind writes.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/archive/KeyedArchiver.h"

namespace velmora::platform {

class ArchiveWriter {
public:
    static constexpr bool reading = false;

    explicit ArchiveWriter(KeyedArchiver& coder) : coder_(coder) {}

    // Written as always; the reader lets older saves lack the key (ArchiveReader::mayLack).
    ArchiveWriter& mayLack() { return *this; }

    // Numbers and enumerations stored as 32- or 64-bit integers, whatever their own width.
    template <class T>
    void int32(std::string_view key, const T& value) {
        coder_.encodeInt32(key, static_cast<int32_t>(value));
    }
    template <class T>
    void int64(std::string_view key, const T& value) {
        coder_.encodeInt64(key, static_cast<int64_t>(value));
    }
    void float32(std::string_view key, float value) { coder_.encodeFloat(key, value); }
    void boolean(std::string_view key, bool value) { coder_.encodeBool(key, value); }
    void string(std::string_view key, const std::string& value) { coder_.encodeString(key, value); }
    // Nothing is written for an empty value.
    void optionalString(std::string_view key, const std::optional<std::string>& value);
    // A 64-bit integer or a double, by what the value holds.
    void number(std::string_view key, const std::variant<int64_t, double>& value);
    template <class T>
    void object(std::string_view key, const std::shared_ptr<T>& value) {
        coder_.encodeObject(key, value);
    }
    template <class T>
    void objects(std::string_view key, const std::vector<std::shared_ptr<T>>& values) {
        coder_.encodeObjectArray(key, values);
    }
    template <class T>
    void objectDictionary(std::string_view key, const std::map<std::string, std::shared_ptr<T>>& values) {
        coder_.encodeObjectDictionary(
            key, std::map<std::string, std::shared_ptr<const Archivable>>(values.begin(), values.end()));
    }
    template <class T>
    void int64Array(std::string_view key, const std::vector<T>& values) {
        coder_.encodeInt64Array(key, std::vector<int64_t>(values.begin(), values.end()));
    }
    // Values the saving object holds itself, in name order (see KeyedArchiver).
    void valueDictionary(std::string_view key, std::span<const KeyedArchiver::DictionaryEntry> entries) {
        coder_.encodeValueDictionary(key, entries);
    }

private:
    KeyedArchiver& coder_;
};

}  // namespace velmora::platform
