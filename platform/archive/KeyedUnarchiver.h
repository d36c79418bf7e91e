// Keyed archive decoder. A missing key, or a key holding another kind, reads as the
// default. Only classes in ArchiveRegistry are created; a damaged archive fails to open
// (valid() is false) and never crashes.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "platform/archive/Archivable.h"

namespace velmora::platform {

class KeyedUnarchiver {
public:
    explicit KeyedUnarchiver(const std::vector<uint8_t>& archive);
    ~KeyedUnarchiver();
    KeyedUnarchiver(const KeyedUnarchiver&) = delete;
    KeyedUnarchiver& operator=(const KeyedUnarchiver&) = delete;

    // False when the bytes are not a well-formed archive; every read then gives defaults.
    bool valid() const;
    bool containsKey(const std::string& key) const;

    int32_t decodeInt32(const std::string& key, int32_t fallback = 0);
    int64_t decodeInt64(const std::string& key, int64_t fallback = 0);
    float decodeFloat(const std::string& key, float fallback = 0);
    double decodeDouble(const std::string& key, double fallback = 0);
    bool decodeBool(const std::string& key, bool fallback = false);
    std::string decodeString(const std::string& key, const std::string& fallback = {});
    std::vector<uint8_t> decodeData(const std::string& key);
    // nullptr when missing, of an unregistered class, or damaged.
    ArchivablePtr decodeObject(const std::string& key);
    // The object cast to T; nullptr when it is missing or of another class.
    template <class T> std::shared_ptr<T> decodeObjectOf(const std::string& key) {
        return std::dynamic_pointer_cast<T>(decodeObject(key));
    }
    // Elements that cannot be created are left out.
    std::vector<ArchivablePtr> decodeObjectArray(const std::string& key);
    template <class T> std::vector<std::shared_ptr<T>> decodeObjectArrayOf(const std::string& key) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& o : decodeObjectArray(key))
            if (auto t = std::dynamic_pointer_cast<T>(o)) out.push_back(std::move(t));
        return out;
    }
    std::map<std::string, ArchivablePtr> decodeObjectDictionary(const std::string& key);
    std::vector<int64_t> decodeInt64Array(const std::string& key);
    std::vector<double> decodeDoubleArray(const std::string& key);
    std::vector<std::string> decodeStringArray(const std::string& key);

    // Decodes the top-level object under `key`; nullptr if anything is wrong.
    static ArchivablePtr unarchive(const std::vector<uint8_t>& archive, const std::string& key);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmora::platform
