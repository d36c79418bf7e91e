// Keyed archive encoder. Fields are written by key, with a type; objects carry their class
// name; an object reached twice within one archive is written once and read back shared.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "platform/archive/Archivable.h"

namespace velmora::platform {

class KeyedArchiver {
public:
    KeyedArchiver();
    ~KeyedArchiver();
    KeyedArchiver(const KeyedArchiver&) = delete;
    KeyedArchiver& operator=(const KeyedArchiver&) = delete;

    void encodeInt32(const std::string& key, int32_t value);
    void encodeInt64(const std::string& key, int64_t value);
    void encodeFloat(const std::string& key, float value);
    void encodeDouble(const std::string& key, double value);
    void encodeBool(const std::string& key, bool value);
    void encodeString(const std::string& key, const std::string& value);
    void encodeData(const std::string& key, const std::vector<uint8_t>& value);
    // A null object is written as "no object" and reads back as nullptr.
    void encodeObject(const std::string& key, const std::shared_ptr<const Archivable>& object);
    void encodeObjectArray(const std::string& key, const std::vector<std::shared_ptr<const Archivable>>& objects);
    template <class T>
    void encodeObjectArray(const std::string& key, const std::vector<std::shared_ptr<T>>& objects) {
        encodeObjectArray(key, std::vector<std::shared_ptr<const Archivable>>(objects.begin(), objects.end()));
    }
    void encodeObjectDictionary(const std::string& key,
                                const std::map<std::string, std::shared_ptr<const Archivable>>& objects);
    // Arrays of plain values (the platform's arrays of boxed numbers and strings).
    void encodeInt64Array(const std::string& key, const std::vector<int64_t>& values);
    void encodeDoubleArray(const std::string& key, const std::vector<double>& values);
    void encodeStringArray(const std::string& key, const std::vector<std::string>& values);

    // The finished archive: the fields encoded at the top level form its root.
    std::vector<uint8_t> finish();

    // Encodes `object` as the single top-level field `key` and returns the archive.
    static std::vector<uint8_t> archive(const std::string& key, const std::shared_ptr<const Archivable>& object);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmora::platform
