// The reading half of a class's one list of saved fields (see ArchiveWriter): the same calls,
// each reading what the matching ArchiveWriter call writes. A read only converts; what a
// class's own rules bound is brought back into range by its validate() after the load.
// Every key the writer always writes is required: when it is missing, the object's keys are
// damaged (KeyedUnarchiver::keysDamaged). A key that older saves may lack, with a default the
// class means, is read through mayLack(); an optional string is never required.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/archive/KeyedUnarchiver.h"

namespace velmora::platform {

class ArchiveReader {
public:
    static constexpr bool reading = true;

    explicit ArchiveReader(KeyedUnarchiver& coder) : coder_(coder) { coder_.requireKeys(true); }
    ~ArchiveReader() {
        if (lenient_) coder_.requireKeys(true);
    }
    ArchiveReader(const ArchiveReader&) = default;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    // The same calls for a key that may be missing, which then reads as the call's default:
    // `io.mayLack().objects(key, list)`.
    ArchiveReader mayLack() { return ArchiveReader(coder_, Lenient{}); }

    // An unsigned field (or an enumeration over an unsigned type) keeps the stored 32 bits:
    // a negative stored number reads back above the signed range, never as a small one.
    template <class T>
    void int32(std::string_view key, T& value) {
        const int32_t stored = coder_.decodeInt32(key);
        if constexpr (std::is_unsigned_v<Underlying<T>>)
            value = static_cast<T>(static_cast<uint32_t>(stored));
        else
            value = static_cast<T>(stored);
    }
    template <class T>
    void int64(std::string_view key, T& value) {
        value = static_cast<T>(coder_.decodeInt64(key));
    }
    void float32(std::string_view key, float& value) { value = coder_.decodeFloat(key); }
    void boolean(std::string_view key, bool& value) { value = coder_.decodeBool(key); }
    void string(std::string_view key, std::string& value) { value = coder_.decodeString(key); }
    // Empty when the key is missing.
    void optionalString(std::string_view key, std::optional<std::string>& value);
    // Read as the kind `value` holds beforehand: the loading class says which it keeps.
    void number(std::string_view key, std::variant<int64_t, double>& value);
    // nullptr when missing or of another class.
    template <class T>
    void object(std::string_view key, std::shared_ptr<T>& value) {
        value = coder_.decodeObjectOf<T>(key);
    }
    // Elements of another class are left out.
    template <class T>
    void objects(std::string_view key, std::vector<std::shared_ptr<T>>& values) {
        values = coder_.decodeObjectArrayOf<T>(key);
    }
    // Entries of another class are left out.
    template <class T>
    void objectDictionary(std::string_view key, std::map<std::string, std::shared_ptr<T>>& values) {
        values.clear();
        for (auto& [name, object] : coder_.decodeObjectDictionary(key))
            if (auto t = std::dynamic_pointer_cast<T>(object)) values.emplace(name, std::move(t));
    }
    // Stored numbers the element type cannot hold are left out.
    template <class T>
    void int64Array(std::string_view key, std::vector<T>& values) {
        values.clear();
        for (int64_t stored : coder_.decodeInt64Array(key))
            if (std::in_range<T>(stored)) values.push_back(static_cast<T>(stored));
    }
    // Each stored entry is read straight into `target(name)` (see KeyedUnarchiver).
    void valueDictionary(std::string_view key, const KeyedUnarchiver::DictionaryTarget& target) {
        coder_.decodeValueDictionary(key, target);
    }

private:
    struct Lenient {};
    ArchiveReader(KeyedUnarchiver& coder, Lenient) : coder_(coder), lenient_(true) {
        coder_.requireKeys(false);
    }

    template <class T>
    using Underlying =
        typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;

    KeyedUnarchiver& coder_;
    bool lenient_ = false;
};

}  // namespace velmora::platform
