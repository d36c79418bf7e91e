#include "support/ArchiveEdit.h"

#include <algorithm>
#include <cstring>

#include "platform/archive/ArchiveFormat.h"

namespace velmora::test {

using namespace platform::archive;

ArchiveEdit::ArchiveEdit(const std::vector<uint8_t>& archive) : ok_(parse(archive)) {}

bool ArchiveEdit::parse(const std::vector<uint8_t>& archive) {
    if (archive.size() < kHeaderSize || std::memcmp(archive.data(), kMagic, 4) != 0) return false;
    Reader r{archive.data() + kHeaderSize, archive.data() + archive.size()};
    uint64_t count, len;
    if (!r.count(count)) return false;
    for (uint64_t i = 0; i < count; ++i) {
        if (!r.varint(len) || !r.skip(len)) return false;
        keys_.emplace_back(reinterpret_cast<const char*>(r.p - len), len);
    }
    if (!r.count(count)) return false;
    for (uint64_t i = 0; i < count; ++i) {
        Object object;
        uint64_t fields, kind, key;
        if (!r.varint(object.classRef) || !r.count(fields)) return false;
        for (uint64_t f = 0; f < fields; ++f) {
            if (!r.fixed(kind, 1) || kind >= static_cast<uint64_t>(Kind::Count) || !r.varint(key))
                return false;
            const uint8_t* value = r.p;
            if (!skipValue(r, static_cast<Kind>(kind), count)) return false;
            object.fields.push_back(Field{static_cast<uint8_t>(kind), static_cast<uint32_t>(key),
                                          std::vector<uint8_t>(value, r.p)});
        }
        objects_.push_back(std::move(object));
    }
    return r.remaining() == 0;
}

std::vector<uint8_t> ArchiveEdit::bytes() const {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    putFixed(out, kVersion, 2);
    putFixed(out, 0, 2);
    putVarint(out, keys_.size());
    for (const auto& key : keys_) {
        putVarint(out, key.size());
        out.insert(out.end(), key.begin(), key.end());
    }
    putVarint(out, objects_.size());
    for (const auto& object : objects_) {
        putVarint(out, object.classRef);
        putVarint(out, object.fields.size());
        for (const auto& f : object.fields) {
            out.push_back(f.kind);
            putVarint(out, f.key);
            out.insert(out.end(), f.value.begin(), f.value.end());
        }
    }
    return out;
}

std::vector<size_t> ArchiveEdit::objectsOf(std::string_view className) const {
    std::vector<size_t> ids;
    for (size_t id = 0; id < objects_.size(); ++id) {
        const uint64_t ref = objects_[id].classRef;
        if (ref > 0 && keys_[ref - 1] == className) ids.push_back(id);
    }
    return ids;
}

uint32_t ArchiveEdit::keyIndex(std::string_view key) {
    auto at = std::find(keys_.begin(), keys_.end(), key);
    if (at == keys_.end()) at = keys_.insert(keys_.end(), std::string(key));
    return static_cast<uint32_t>(at - keys_.begin());
}

ArchiveEdit::Field* ArchiveEdit::field(size_t id, std::string_view key) {
    if (id >= objects_.size()) return nullptr;
    for (auto& f : objects_[id].fields)
        if (keys_[f.key] == key) return &f;
    return nullptr;
}

bool ArchiveEdit::renameKey(size_t id, std::string_view key, std::string_view to) {
    Field* f = field(id, key);
    if (!f) return false;
    f->key = keyIndex(to);
    return true;
}

bool ArchiveEdit::removeKey(size_t id, std::string_view key) {
    Field* f = field(id, key);
    if (!f) return false;
    auto& fields = objects_[id].fields;
    fields.erase(fields.begin() + (f - fields.data()));
    return true;
}

bool ArchiveEdit::addInt32(size_t id, std::string_view key, int32_t value) {
    if (id >= objects_.size() || field(id, key)) return false;
    Field f{static_cast<uint8_t>(Kind::Int32), keyIndex(key), {}};
    putVarint(f.value, zigzag(value));
    objects_[id].fields.push_back(std::move(f));
    return true;
}

}  // namespace velmora::test
