// Keyed archive encoder. Fields are written by key, with a type; objects carry their class
// name; an object reached twice within one archive is written once and read back shared.
// The same content always gives the same bytes. Keys are best passed as string literals:
// repeated keys are then recognised by address and cost no hashing.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/archive/Archivable.h"

namespace velmora::platform {

class KeyedArchiver {
public:
    KeyedArchiver();
    ~KeyedArchiver();
    KeyedArchiver(const KeyedArchiver&) = delete;
    KeyedArchiver& operator=(const KeyedArchiver&) = delete;

    void encodeInt32(std::string_view key, int32_t value);
    void encodeInt64(std::string_view key, int64_t value);
    void encodeFloat(std::string_view key, float value);
    void encodeDouble(std::string_view key, double value);
    void encodeBool(std::string_view key, bool value);
    void encodeString(std::string_view key, const std::string& value);
    void encodeData(std::string_view key, const std::vector<uint8_t>& value);
    // A null object is written as "no object" and reads back as nullptr.
    void encodeObject(std::string_view key, const std::shared_ptr<const Archivable>& object);
    void encodeObjectArray(std::string_view key,
                           const std::vector<std::shared_ptr<const Archivable>>& objects);
    template <class T>
    void encodeObjectArray(std::string_view key, const std::vector<std::shared_ptr<T>>& objects) {
        encodeObjectArray(key,
                          std::vector<std::shared_ptr<const Archivable>>(objects.begin(), objects.end()));
    }
    void encodeObjectDictionary(std::string_view key,
                                const std::map<std::string, std::shared_ptr<const Archivable>>& objects);
    // A dictionary of objects the encoding object holds by value (a boxer's abilities),
    // stored exactly as encodeObjectDictionary stores them. Each object is written as one of
    // its own without the look-up for shared objects, so nothing else in the archive may
    // refer to it. `entries` in the order a map would keep them (by name); a null object is
    // "no object".
    using DictionaryEntry = std::pair<std::string_view, const Archivable*>;
    void encodeValueDictionary(std::string_view key, std::span<const DictionaryEntry> entries);
    // Arrays of plain values (the platform's arrays of boxed numbers and strings).
    void encodeInt64Array(std::string_view key, const std::vector<int64_t>& values);
    void encodeDoubleArray(std::string_view key, const std::vector<double>& values);
    void encodeStringArray(std::string_view key, const std::vector<std::string>& values);

    // The finished archive: the fields encoded at the top level form its root. Call once,
    // after the last field.
    std::vector<uint8_t> finish();

    // Readies the calling thread's archive tables and buffers for archives of about `bytes`
    // in `objects` objects, building them on the background pool: there every page is
    // touched for the first time, so the thread's first large archive does not stall on
    // fresh memory. Call it on the main thread (the tables arrive through its queue).
    static void prepareInBackground(size_t bytes, size_t objects);

    // Encodes `object` as the single top-level field `key` and returns the archive.
    static std::vector<uint8_t> archive(std::string_view key,
                                        const std::shared_ptr<const Archivable>& object);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmora::platform
