// Keyed archive decoder over the layout in ArchiveFormat.h.
//
// Opening checks the whole archive once and indexes every field (its key, kind and where
// its value starts), so the reads afterwards never look past a checked bound. Reads then
// look the key up in the current object's fields, starting after the last field found:
// classes read their fields in the order they wrote them, so that is nearly always the
// next one.
//
// Each field is marked the first time it is read, and each object counts its marked fields:
// when its class is done, an object holding more fields than were read carries a key the
// class does not know, and one whose class asked for a required key it lacks misses one.
// Either makes the keys damaged (keysDamaged()).
#include "platform/archive/KeyedUnarchiver.h"

#include <limits>
#include <unordered_map>

#include "platform/archive/ArchiveFormat.h"

namespace velmora::platform {

using namespace archive;

namespace {

constexpr uint32_t kNoKey = std::numeric_limits<uint32_t>::max();
// Objects nested deeper than this are not created (a damaged or hostile archive could
// otherwise recurse until the stack runs out).
constexpr size_t kMaxDepth = 256;

struct Field {
    uint32_t key;
    Kind kind;
    bool read;       // asked for by the object's class (fits in the padding)
    uint32_t value;  // offset of the value in the archive
};

struct ObjectEntry {
    uint32_t classKey;  // kNoKey for the root
    uint32_t firstField;
    uint32_t fieldCount;
};

enum class State : uint8_t { Unmade, Making, Made };

// The field index of the last archive read on this thread, kept for the next one: a load
// reads archives of similar size one after another.
thread_local std::vector<Field> spareFields;

}  // namespace

struct KeyedUnarchiver::Impl {
    std::vector<uint8_t> bytes;
    bool valid = false;
    std::vector<std::string_view> keys;
    std::unordered_map<std::string_view, uint32_t> keyIndex;
    mutable KeyCache keyCache;
    std::vector<Field> fields;
    std::vector<ObjectEntry> objects;
    std::vector<ArchivablePtr> made;
    std::vector<State> state;
    std::vector<ArchiveRegistry::Factory> factories;  // by key index, looked up once
    std::vector<uint8_t> factoryLooked;

    Impl() {
        fields = std::move(spareFields);
        fields.clear();
    }
    ~Impl() {
        fields.clear();
        spareFields = std::move(fields);
    }

    struct Cursor {
        uint32_t object;
        uint32_t next = 0;      // field to try first, relative to the object's first field
        uint32_t read = 0;      // distinct fields asked for
        bool required = false;  // a key asked for must be there
        bool missing = false;   // a required key was not
    };
    std::vector<Cursor> stack;
    bool keysDamaged = false;

    void open() {
        valid = parse();
        if (!valid) {
            keys.clear();
            keyIndex.clear();
            fields.clear();
            objects.clear();
            return;
        }
        made.resize(objects.size());
        state.assign(objects.size(), State::Unmade);
        factories.resize(keys.size());
        factoryLooked.assign(keys.size(), 0);
        stack.push_back(Cursor{0});
    }

    bool parse() {
        if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0) return false;
        if (bytes.size() > std::numeric_limits<uint32_t>::max()) return false;
        Reader r{bytes.data() + 4, bytes.data() + bytes.size()};
        uint64_t version, flags;
        if (!r.fixed(version, 2) || !r.fixed(flags, 2) || version != kVersion || flags != 0) return false;
        return parseKeys(r) && parseObjects(r) && r.remaining() == 0;
    }

    bool parseKeys(Reader& r) {
        uint64_t count;
        if (!r.count(count)) return false;
        keys.reserve(count);
        keyIndex.reserve(count);
        for (uint64_t i = 0; i < count; ++i) {
            uint64_t len;
            if (!r.varint(len)) return false;
            const uint8_t* start = r.p;
            if (!r.skip(len)) return false;
            std::string_view key(reinterpret_cast<const char*>(start), len);
            if (!keyIndex.emplace(key, static_cast<uint32_t>(i)).second) return false;  // duplicate
            keys.push_back(key);
        }
        return true;
    }

    bool parseObjects(Reader& r) {
        uint64_t count;
        if (!r.count(count, 2) || count == 0) return false;
        objects.reserve(count);
        // About one field per four bytes is typical; reserving avoids most regrowth.
        fields.reserve(r.remaining() / 4);
        for (uint64_t i = 0; i < count; ++i) {
            uint64_t classRef, fieldCount;
            if (!r.varint(classRef) || !r.count(fieldCount, 2)) return false;
            // The root has no class; every other object names one.
            if ((i == 0) != (classRef == 0) || classRef > keys.size()) return false;
            ObjectEntry entry{i == 0 ? kNoKey : static_cast<uint32_t>(classRef - 1),
                              static_cast<uint32_t>(fields.size()), static_cast<uint32_t>(fieldCount)};
            for (uint64_t f = 0; f < fieldCount; ++f)
                if (!parseField(r, count)) return false;
            objects.push_back(entry);
        }
        return true;
    }

    bool parseField(Reader& r, uint64_t objectCount) {
        uint64_t kindByte, key;
        if (!r.fixed(kindByte, 1) || kindByte >= static_cast<uint64_t>(Kind::Count)) return false;
        if (!r.varint(key) || key >= keys.size()) return false;
        auto kind = static_cast<Kind>(kindByte);
        fields.push_back(
            Field{static_cast<uint32_t>(key), kind, false, static_cast<uint32_t>(r.p - bytes.data())});
        return skipValue(r, kind, objectCount);
    }

    uint32_t lookupKey(std::string_view key) const {
        uint32_t index;
        if (keyCache.find(key, index)) return index;
        auto it = keyIndex.find(key);
        if (it == keyIndex.end()) return kNoKey;
        keyCache.remember(key, it->first.data(), it->second);
        return it->second;
    }

    // The current object's field under `key`, or nullptr; a required key that is not
    // there is noted.
    const Field* find(std::string_view key) {
        const Field* f = lookup(key);
        if (!f && valid) stack.back().missing |= stack.back().required;
        return f;
    }

    // The current object's field under `key`, or nullptr, marked as read.
    const Field* lookup(std::string_view key) {
        if (!valid || stack.empty()) return nullptr;
        uint32_t index = lookupKey(key);
        if (index == kNoKey) return nullptr;
        Cursor& c = stack.back();
        const ObjectEntry& o = objects[c.object];
        Field* base = fields.data() + o.firstField;
        for (uint32_t i = 0; i < o.fieldCount; ++i) {
            uint32_t at = c.next + i;
            if (at >= o.fieldCount) at -= o.fieldCount;
            if (base[at].key == index) {
                c.next = at + 1 == o.fieldCount ? 0 : at + 1;
                if (!base[at].read) {
                    base[at].read = true;
                    ++c.read;
                }
                return base + at;
            }
        }
        return nullptr;
    }

    // Whether the current object's class read every key the object holds and found every
    // key it required.
    bool keysMatch() const {
        const Cursor& c = stack.back();
        return !c.missing && c.read == objects[c.object].fieldCount;
    }

    const uint8_t* valueOf(const Field& f) const { return bytes.data() + f.value; }

    std::string readString(const uint8_t*& p) const {
        auto len = static_cast<size_t>(readVarintUnchecked(p));
        std::string s(reinterpret_cast<const char*>(p), len);
        p += len;
        return s;
    }

    const ArchiveRegistry::Factory& factoryFor(uint32_t classKey) {
        if (!factoryLooked[classKey]) {
            factoryLooked[classKey] = 1;
            factories[classKey] = ArchiveRegistry::shared().factory(std::string(keys[classKey]));
        }
        return factories[classKey];
    }

    // Runs `target.initWithCoder` over the fields of object `ref`.
    void decodeFields(KeyedUnarchiver& coder, uint64_t ref, Archivable& target) {
        stack.push_back(Cursor{static_cast<uint32_t>(ref)});
        target.initWithCoder(coder);
        keysDamaged |= !keysMatch();
        stack.pop_back();
    }

    // Decodes object `ref` into `target`, which the caller owns; false (target untouched)
    // when the stored class is another, the object is still being decoded or too deep.
    bool decodeInto(KeyedUnarchiver& coder, uint64_t ref, Archivable& target) {
        if (ref == 0 || ref >= objects.size() || state[ref] == State::Making || stack.size() > kMaxDepth)
            return false;
        if (keys[objects[ref].classKey] != target.archiveClassName()) return false;
        State was = state[ref];
        state[ref] = State::Making;  // a reference back to it reads as a cycle
        decodeFields(coder, ref, target);
        state[ref] = was;
        return true;
    }

    // Calls `visit(name, ref)` for each entry of the object dictionary under `key`.
    template <class Visit>
    void forEachDictionaryEntry(std::string_view key, Visit&& visit) {
        const Field* f = find(key);
        if (!f || f->kind != Kind::ObjectDict) return;
        const uint8_t* p = valueOf(*f);
        auto n = static_cast<size_t>(readVarintUnchecked(p));
        for (size_t i = 0; i < n; ++i) {
            auto len = static_cast<size_t>(readVarintUnchecked(p));
            std::string_view name(reinterpret_cast<const char*>(p), len);
            p += len;
            visit(name, readVarintUnchecked(p));
        }
    }

    // The object with reference `ref`, created and decoded on first use.
    ArchivablePtr object(KeyedUnarchiver& coder, uint64_t ref) {
        if (ref == 0 || ref >= objects.size()) return nullptr;
        switch (state[ref]) {
            case State::Made:
                return made[ref];
            case State::Making:
                return nullptr;  // a cycle back to an object still being read
            case State::Unmade:
                break;
        }
        if (stack.size() > kMaxDepth) return nullptr;
        state[ref] = State::Made;  // whatever happens, it is decided now
        auto& make = factoryFor(objects[ref].classKey);
        ArchivablePtr instance = make ? make() : nullptr;
        if (!instance) return nullptr;
        state[ref] = State::Making;
        decodeFields(coder, ref, *instance);
        state[ref] = State::Made;
        made[ref] = instance;
        return instance;
    }
};

KeyedUnarchiver::KeyedUnarchiver(const std::vector<uint8_t>& archive) : impl_(std::make_unique<Impl>()) {
    impl_->bytes = archive;
    impl_->open();
}

KeyedUnarchiver::KeyedUnarchiver(std::vector<uint8_t>&& archive) : impl_(std::make_unique<Impl>()) {
    impl_->bytes = std::move(archive);
    impl_->open();
}

KeyedUnarchiver::~KeyedUnarchiver() = default;

bool KeyedUnarchiver::valid() const {
    return impl_->valid;
}

bool KeyedUnarchiver::containsKey(std::string_view key) const {
    return impl_->lookup(key) != nullptr;
}

void KeyedUnarchiver::requireKeys(bool required) {
    if (!impl_->stack.empty()) impl_->stack.back().required = required;
}

bool KeyedUnarchiver::keysDamaged() const {
    return impl_->valid && (impl_->keysDamaged || !impl_->keysMatch());
}

int64_t KeyedUnarchiver::decodeInt64(std::string_view key, int64_t fallback) {
    const Field* f = impl_->find(key);
    if (!f || (f->kind != Kind::Int32 && f->kind != Kind::Int64)) return fallback;
    const uint8_t* p = impl_->valueOf(*f);
    return unzigzag(readVarintUnchecked(p));
}

int32_t KeyedUnarchiver::decodeInt32(std::string_view key, int32_t fallback) {
    const Field* f = impl_->find(key);
    if (!f || (f->kind != Kind::Int32 && f->kind != Kind::Int64)) return fallback;
    const uint8_t* p = impl_->valueOf(*f);
    int64_t v = unzigzag(readVarintUnchecked(p));
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return fallback;
    return static_cast<int32_t>(v);
}

double KeyedUnarchiver::decodeDouble(std::string_view key, double fallback) {
    const Field* f = impl_->find(key);
    if (!f) return fallback;
    const uint8_t* p = impl_->valueOf(*f);
    if (f->kind == Kind::Double) {
        uint64_t bits = readFixedUnchecked(p, 8);
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    if (f->kind == Kind::Float) {
        auto bits = static_cast<uint32_t>(readFixedUnchecked(p, 4));
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    return fallback;
}

float KeyedUnarchiver::decodeFloat(std::string_view key, float fallback) {
    const Field* f = impl_->find(key);
    if (!f || (f->kind != Kind::Float && f->kind != Kind::Double)) return fallback;
    const uint8_t* p = impl_->valueOf(*f);
    if (f->kind == Kind::Float) {
        auto bits = static_cast<uint32_t>(readFixedUnchecked(p, 4));
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    uint64_t bits = readFixedUnchecked(p, 8);
    double d;
    std::memcpy(&d, &bits, 8);
    return static_cast<float>(d);
}

bool KeyedUnarchiver::decodeBool(std::string_view key, bool fallback) {
    const Field* f = impl_->find(key);
    if (!f || f->kind != Kind::Bool) return fallback;
    return *impl_->valueOf(*f) != 0;
}

std::string KeyedUnarchiver::decodeString(std::string_view key, const std::string& fallback) {
    const Field* f = impl_->find(key);
    if (!f || f->kind != Kind::String) return fallback;
    const uint8_t* p = impl_->valueOf(*f);
    return impl_->readString(p);
}

std::vector<uint8_t> KeyedUnarchiver::decodeData(std::string_view key) {
    const Field* f = impl_->find(key);
    if (!f || f->kind != Kind::Data) return {};
    const uint8_t* p = impl_->valueOf(*f);
    auto len = static_cast<size_t>(readVarintUnchecked(p));
    return std::vector<uint8_t>(p, p + len);
}

ArchivablePtr KeyedUnarchiver::decodeObject(std::string_view key) {
    const Field* f = impl_->find(key);
    if (!f || f->kind != Kind::Object) return nullptr;
    const uint8_t* p = impl_->valueOf(*f);
    return impl_->object(*this, readVarintUnchecked(p));
}

std::vector<ArchivablePtr> KeyedUnarchiver::decodeObjectArray(std::string_view key) {
    std::vector<ArchivablePtr> out;
    const Field* f = impl_->find(key);
    if (!f || f->kind != Kind::ObjectArray) return out;
    const uint8_t* p = impl_->valueOf(*f);
    auto n = static_cast<size_t>(readVarintUnchecked(p));
    out.reserve(n);
    for (size_t i = 0; i < n; ++i)
        if (auto o = impl_->object(*this, readVarintUnchecked(p))) out.push_back(std::move(o));
    return out;
}

std::map<std::string, ArchivablePtr> KeyedUnarchiver::decodeObjectDictionary(std::string_view key) {
    std::map<std::string, ArchivablePtr> out;
    impl_->forEachDictionaryEntry(key, [&](std::string_view name, uint64_t ref) {
        if (auto o = impl_->object(*this, ref)) out[std::string(name)] = std::move(o);
    });
    return out;
}

void KeyedUnarchiver::decodeValueDictionary(std::string_view key, const DictionaryTarget& target) {
    impl_->forEachDictionaryEntry(key, [&](std::string_view name, uint64_t ref) {
        if (Archivable* into = target(name)) impl_->decodeInto(*this, ref, *into);
    });
}

std::vector<int64_t> KeyedUnarchiver::decodeInt64Array(std::string_view key) {
    std::vector<int64_t> out;
    const Field* f = impl_->find(key);
    if (!f || f->kind != Kind::Int64Array) return out;
    const uint8_t* p = impl_->valueOf(*f);
    auto n = static_cast<size_t>(readVarintUnchecked(p));
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back(unzigzag(readVarintUnchecked(p)));
    return out;
}

std::vector<double> KeyedUnarchiver::decodeDoubleArray(std::string_view key) {
    std::vector<double> out;
    const Field* f = impl_->find(key);
    if (!f || f->kind != Kind::DoubleArray) return out;
    const uint8_t* p = impl_->valueOf(*f);
    auto n = static_cast<size_t>(readVarintUnchecked(p));
    out.resize(n);
    for (size_t i = 0; i < n; ++i) {
        uint64_t bits = readFixedUnchecked(p, 8);
        std::memcpy(&out[i], &bits, 8);
    }
    return out;
}

std::vector<std::string> KeyedUnarchiver::decodeStringArray(std::string_view key) {
    std::vector<std::string> out;
    const Field* f = impl_->find(key);
    if (!f || f->kind != Kind::StringArray) return out;
    const uint8_t* p = impl_->valueOf(*f);
    auto n = static_cast<size_t>(readVarintUnchecked(p));
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back(impl_->readString(p));
    return out;
}

ArchivablePtr KeyedUnarchiver::unarchive(const std::vector<uint8_t>& archive, std::string_view key) {
    KeyedUnarchiver coder(archive);
    return coder.decodeObject(key);
}

}  // namespace velmora::platform
