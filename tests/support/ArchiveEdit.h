// A keyed archive taken apart into its keys and objects, edited field by field and put back
// together, so a test can damage one object's keys the way a flipped byte or another
// program would while the archive stays well-formed.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::test {

class ArchiveEdit {
public:
    // ok() is false when `archive` is not well-formed.
    explicit ArchiveEdit(const std::vector<uint8_t>& archive);

    bool ok() const { return ok_; }
    std::vector<uint8_t> bytes() const;

    // The ids of the objects of class `className`, in id order.
    std::vector<size_t> objectsOf(std::string_view className) const;

    // Each edit changes object `id` only, and is false when the object does not hold `key`
    // (or, for addInt32, already holds it).
    bool renameKey(size_t id, std::string_view key, std::string_view to);
    bool removeKey(size_t id, std::string_view key);
    bool addInt32(size_t id, std::string_view key, int32_t value);

private:
    struct Field {
        uint8_t kind;
        uint32_t key;
        std::vector<uint8_t> value;
    };
    struct Object {
        uint64_t classRef;  // key index + 1; 0 for the root
        std::vector<Field> fields;
    };

    bool parse(const std::vector<uint8_t>& archive);
    // The index of `key`, added to the key table when it is not there yet.
    uint32_t keyIndex(std::string_view key);
    Field* field(size_t id, std::string_view key);

    std::vector<std::string> keys_;
    std::vector<Object> objects_;
    bool ok_ = false;
};

}  // namespace velmora::test
