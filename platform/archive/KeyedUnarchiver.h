// Keyed archive decoder. A missing key, or a key holding another kind, reads as the
// default (32- and 64-bit integers read as each other when the value fits; floats and
// doubles likewise). Only classes in ArchiveRegistry are created; a damaged archive fails
// to open (valid() is false) and never crashes. An object that refers back to one still
// being decoded (a cycle) gets nullptr for that reference.
//
// Whether every object's keys were its class's is told apart from the reads (keysDamaged()):
// an object holding a key its class never asked for, or lacking one its class requires,
// decodes as always, and the caller decides what such damage costs.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive/Archivable.h"

namespace velmora::platform {

class KeyedUnarchiver {
public:
    explicit KeyedUnarchiver(const std::vector<uint8_t>& archive);
    explicit KeyedUnarchiver(std::vector<uint8_t>&& archive);
    ~KeyedUnarchiver();
    KeyedUnarchiver(const KeyedUnarchiver&) = delete;
    KeyedUnarchiver& operator=(const KeyedUnarchiver&) = delete;

    // False when the bytes are not a well-formed archive; every read then gives defaults.
    bool valid() const;
    // Looks without requiring: a missing key is never noted as damage.
    bool containsKey(std::string_view key) const;
    // For the object being decoded: whether a key asked for from now on must be there (a
    // class's always-written keys). Each object starts with keys not required.
    void requireKeys(bool required);
    // True when an object decoded so far, or the top level, held a key that was never
    // asked for (one its class does not know, or the same key twice), or lacked a key its
    // class required.
    bool keysDamaged() const;

    int32_t decodeInt32(std::string_view key, int32_t fallback = 0);
    int64_t decodeInt64(std::string_view key, int64_t fallback = 0);
    float decodeFloat(std::string_view key, float fallback = 0);
    double decodeDouble(std::string_view key, double fallback = 0);
    bool decodeBool(std::string_view key, bool fallback = false);
    std::string decodeString(std::string_view key, const std::string& fallback = {});
    std::vector<uint8_t> decodeData(std::string_view key);
    // nullptr when missing, of an unregistered class, or damaged.
    ArchivablePtr decodeObject(std::string_view key);
    // The object cast to T; nullptr when it is missing or of another class.
    template <class T>
    std::shared_ptr<T> decodeObjectOf(std::string_view key) {
        return std::dynamic_pointer_cast<T>(decodeObject(key));
    }
    // Elements that cannot be created are left out.
    std::vector<ArchivablePtr> decodeObjectArray(std::string_view key);
    template <class T>
    std::vector<std::shared_ptr<T>> decodeObjectArrayOf(std::string_view key) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& o : decodeObjectArray(key))
            if (auto t = std::dynamic_pointer_cast<T>(o)) out.push_back(std::move(t));
        return out;
    }
    std::map<std::string, ArchivablePtr> decodeObjectDictionary(std::string_view key);
    // For a dictionary of values the caller keeps itself (a boxer's abilities): each entry
    // is decoded straight into `target(name)`, and entries it gives nullptr for are skipped.
    // No map and no objects are made. A target whose class is not the stored one stays as it
    // was, and so does one whose object is still being decoded (a cycle).
    using DictionaryTarget = std::function<Archivable*(std::string_view name)>;
    void decodeValueDictionary(std::string_view key, const DictionaryTarget& target);
    std::vector<int64_t> decodeInt64Array(std::string_view key);
    std::vector<double> decodeDoubleArray(std::string_view key);
    std::vector<std::string> decodeStringArray(std::string_view key);

    // Decodes the top-level object under `key`; nullptr if anything is wrong.
    static ArchivablePtr unarchive(const std::vector<uint8_t>& archive, std::string_view key);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmora::platform
