// Keyed archive encoder: builds the binary layout described in ArchiveFormat.h.
//
// Objects are written depth first. The fields of the objects being encoded sit on one
// stack buffer (`scratch`); when an object is done its bytes move to `records` and the
// stack shrinks back, so the parent's field for it is written after it and nothing
// interleaves. Objects get their ids when they start, so a cycle writes a reference to an
// object still in progress; finish() lays the records out in id order.
#include "platform/archive/KeyedArchiver.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_map>

#include "platform/archive/ArchiveFormat.h"
#include "platform/runloop/RunLoop.h"

namespace velmora::platform {

using namespace archive;

namespace {

// Object address -> id, open addressing (one archive holds tens of thousands of objects;
// a node-based map would allocate for each of them). The table is kept from one archive to
// the next; a slot counts only when it carries the current round, so clearing a table sized
// for the largest archive costs nothing when a small one follows.
class ObjectIds {
public:
    ObjectIds() : slots_(kSmallestTable) {}
    // The id stored for `p`, or 0 when there is none.
    uint32_t find(const void* p) const {
        for (size_t i = hash(p);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[i];
            if (s.round != round_) return 0;
            if (s.key == p) return s.id;
        }
    }
    void insert(const void* p, uint32_t id) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        place(p, id);
        ++used_;
    }
    // A table for `objects` entries without growing. Only on an empty table.
    void reserve(size_t objects) {
        size_t size = slots_.size();
        while (size < objects * 2) size *= 2;
        if (size > slots_.size()) slots_.assign(size, Slot{});
    }
    // Forgets every entry; the table keeps its size.
    void clear() {
        used_ = 0;
        if (++round_ == 0) {  // the round count wrapped: old slots could match again
            std::fill(slots_.begin(), slots_.end(), Slot{});
            round_ = 1;
        }
    }

private:
    struct Slot {
        const void* key = nullptr;
        uint32_t id = 0;
        uint32_t round = 0;  // never the current round when empty
    };
    static constexpr size_t kSmallestTable = 1024;
    size_t hash(const void* p) const {
        auto h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
    }
    void place(const void* p, uint32_t id) {
        size_t i = hash(p);
        while (slots_[i].round == round_) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = Slot{p, id, round_};
    }
    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.round == round_) place(s.key, s.id);
    }
    std::vector<Slot> slots_;
    size_t used_ = 0;
    uint32_t round_ = 1;
};

struct Frame {
    size_t start;  // where this object's fields begin in scratch
    uint32_t fieldCount;
    uint32_t classRef;  // key index + 1; 0 for the root
    uint32_t id;
};

struct Record {
    size_t offset;
    size_t size;
};

// What an archive works in, kept per thread between archives. A save makes a dozen archives
// in a row, one of them holding most of the career: reusing these tables and buffers at the
// size the largest archive needed keeps a save from growing them again and faulting in fresh
// megabytes. An archive made while another is open on the thread (an object archiving
// something on its own) works in a workspace of its own.
struct Workspace {
    ByteBuffer scratch;
    ByteBuffer records;
    std::vector<Record> recordOf;  // by id; entry 0 (the root) is written by finish()
    std::vector<Frame> frames;
    std::vector<uint32_t> refStack;  // references of arrays being collected
    ObjectIds ids;
    // Keeps every archived object alive until the archive is done, so a freed object's
    // address can never be mistaken for a later object's.
    std::vector<std::shared_ptr<const Archivable>> keepAlive;
    std::vector<uint8_t> spareOutput;  // for the next finish(), when it is large enough
    bool inUse = false;

    // Room for archives of about `bytes` in `objects` objects, every page written once.
    void reserve(size_t bytes, size_t objects) {
        scratch.reserve(bytes / 4);
        records.reserve(bytes);
        recordOf.resize(objects);
        recordOf.clear();
        keepAlive.resize(objects / 4);
        keepAlive.clear();
        ids.reserve(objects / 4);
        spareOutput.resize(bytes);
        spareOutput.clear();
    }
    size_t capacity() const { return records.capacity(); }

    // Empties everything, keeping the capacity.
    void clear() {
        scratch.clear();
        records.clear();
        recordOf.clear();
        frames.clear();
        refStack.clear();
        ids.clear();
        keepAlive.clear();
    }
};

thread_local Workspace threadWorkspace;

}  // namespace

struct KeyedArchiver::Impl {
    std::deque<std::string> keys;
    std::unordered_map<std::string_view, uint32_t> keyIndex;
    KeyCache keyCache;

    std::unique_ptr<Workspace> own;  // only when the thread's workspace is taken
    Workspace& work;
    ByteBuffer& scratch;
    ByteBuffer& records;
    std::vector<Record>& recordOf;
    std::vector<Frame>& frames;
    std::vector<uint32_t>& refStack;
    ObjectIds& ids;
    std::vector<std::shared_ptr<const Archivable>>& keepAlive;

    Impl()
        : own(threadWorkspace.inUse ? std::make_unique<Workspace>() : nullptr),
          work(own ? *own : threadWorkspace),
          scratch(work.scratch),
          records(work.records),
          recordOf(work.recordOf),
          frames(work.frames),
          refStack(work.refStack),
          ids(work.ids),
          keepAlive(work.keepAlive) {
        work.inUse = true;
        recordOf.push_back({0, 0});
        frames.push_back(Frame{0, 0, 0, 0});
    }
    ~Impl() {
        work.clear();
        work.inUse = false;
    }

    uint32_t intern(std::string_view key) {
        uint32_t index;
        if (keyCache.find(key, index)) return index;
        auto it = keyIndex.find(key);
        if (it != keyIndex.end()) {
            index = it->second;
        } else {
            index = static_cast<uint32_t>(keys.size());
            keys.emplace_back(key);
            keyIndex.emplace(keys.back(), index);
        }
        keyCache.remember(key, keys[index].data(), index);
        return index;
    }

    // Starts a field and leaves room for `valueBytes` more; returns where the value goes.
    uint8_t* beginField(std::string_view key, Kind kind, size_t valueBytes) {
        uint32_t index = intern(key);
        ++frames.back().fieldCount;
        uint8_t* p = scratch.room(1 + 5 + valueBytes);
        *p++ = static_cast<uint8_t>(kind);
        return writeVarint(p, index);
    }

    void putBytes(const void* data, size_t size) {
        scratch.commit(writeVarint(scratch.room(10), size));
        scratch.append(data, size);
    }

    // Gives `object` the next id and opens its record.
    uint32_t startObject(const Archivable& object) {
        auto id = static_cast<uint32_t>(recordOf.size());
        recordOf.push_back({0, 0});
        frames.push_back(Frame{scratch.size(), 0, intern(object.archiveClassName()) + 1, id});
        return id;
    }

    // The reference for `object`, starting its record when it is new.
    uint32_t reference(const std::shared_ptr<const Archivable>& object) {
        if (!object) return 0;
        if (uint32_t id = ids.find(object.get())) return id;
        uint32_t id = startObject(*object);
        ids.insert(object.get(), id);
        keepAlive.push_back(object);
        return id;
    }

    // Encodes an object held by value as a new object; its reference.
    uint32_t encodeValue(KeyedArchiver& coder, const Archivable* object) {
        if (!object) return 0;
        uint32_t id = startObject(*object);
        object->encodeWithCoder(coder);
        endObject();
        return id;
    }

    // The dictionary field for `entries` (pairs of name and object), whose references wait
    // on refStack from `base`.
    template <class Entries>
    void putDictionary(std::string_view key, const Entries& entries, size_t base) {
        scratch.commit(writeVarint(beginField(key, Kind::ObjectDict, 10), std::size(entries)));
        size_t i = base;
        for (auto& entry : entries) {
            putBytes(entry.first.data(), entry.first.size());
            scratch.commit(writeVarint(scratch.room(5), refStack[i++]));
        }
        refStack.resize(base);
    }

    // Encodes `object` (when new) and returns its reference.
    uint32_t encodeReference(KeyedArchiver& coder, const std::shared_ptr<const Archivable>& object) {
        size_t depth = frames.size();
        uint32_t ref = reference(object);
        if (frames.size() > depth) {
            object->encodeWithCoder(coder);
            endObject();
        }
        return ref;
    }

    void endObject() {
        Frame f = frames.back();
        frames.pop_back();
        size_t offset = records.size();
        uint8_t* p = records.room(20);
        p = writeVarint(p, f.classRef);
        records.commit(writeVarint(p, f.fieldCount));
        records.append(scratch.data() + f.start, scratch.size() - f.start);
        recordOf[f.id] = {offset, records.size() - offset};
        scratch.truncate(f.start);
    }
};

KeyedArchiver::KeyedArchiver() : impl_(std::make_unique<Impl>()) {}
KeyedArchiver::~KeyedArchiver() = default;

void KeyedArchiver::encodeInt32(std::string_view key, int32_t value) {
    uint8_t* p = impl_->beginField(key, Kind::Int32, 10);
    impl_->scratch.commit(writeVarint(p, zigzag(value)));
}

void KeyedArchiver::encodeInt64(std::string_view key, int64_t value) {
    uint8_t* p = impl_->beginField(key, Kind::Int64, 10);
    impl_->scratch.commit(writeVarint(p, zigzag(value)));
}

void KeyedArchiver::encodeFloat(std::string_view key, float value) {
    uint8_t* p = impl_->beginField(key, Kind::Float, 4);
    impl_->scratch.commit(writeFixed(p, floatBits(value), 4));
}

void KeyedArchiver::encodeDouble(std::string_view key, double value) {
    uint8_t* p = impl_->beginField(key, Kind::Double, 8);
    impl_->scratch.commit(writeFixed(p, doubleBits(value), 8));
}

void KeyedArchiver::encodeBool(std::string_view key, bool value) {
    uint8_t* p = impl_->beginField(key, Kind::Bool, 1);
    *p++ = value ? 1 : 0;
    impl_->scratch.commit(p);
}

void KeyedArchiver::encodeString(std::string_view key, const std::string& value) {
    impl_->scratch.commit(impl_->beginField(key, Kind::String, 0));
    impl_->putBytes(value.data(), value.size());
}

void KeyedArchiver::encodeData(std::string_view key, const std::vector<uint8_t>& value) {
    impl_->scratch.commit(impl_->beginField(key, Kind::Data, 0));
    impl_->putBytes(value.data(), value.size());
}

void KeyedArchiver::encodeObject(std::string_view key, const std::shared_ptr<const Archivable>& object) {
    uint32_t ref = impl_->encodeReference(*this, object);
    uint8_t* p = impl_->beginField(key, Kind::Object, 5);
    impl_->scratch.commit(writeVarint(p, ref));
}

void KeyedArchiver::encodeObjectArray(std::string_view key,
                                      const std::vector<std::shared_ptr<const Archivable>>& objects) {
    // Elements first (each may add records), then the field with their references.
    size_t base = impl_->refStack.size();
    for (auto& o : objects) {
        uint32_t ref = impl_->encodeReference(*this, o);
        impl_->refStack.push_back(ref);
    }
    size_t n = impl_->refStack.size() - base;
    uint8_t* p = impl_->beginField(key, Kind::ObjectArray, 10 + 5 * n);
    p = writeVarint(p, n);
    for (size_t i = base; i < impl_->refStack.size(); ++i) p = writeVarint(p, impl_->refStack[i]);
    impl_->scratch.commit(p);
    impl_->refStack.resize(base);
}

void KeyedArchiver::encodeObjectDictionary(
    std::string_view key, const std::map<std::string, std::shared_ptr<const Archivable>>& objects) {
    size_t base = impl_->refStack.size();
    for (auto& entry : objects) {
        uint32_t ref = impl_->encodeReference(*this, entry.second);
        impl_->refStack.push_back(ref);
    }
    impl_->putDictionary(key, objects, base);
}

void KeyedArchiver::encodeValueDictionary(std::string_view key, std::span<const DictionaryEntry> entries) {
    size_t base = impl_->refStack.size();
    for (auto& entry : entries) {
        uint32_t ref = impl_->encodeValue(*this, entry.second);
        impl_->refStack.push_back(ref);
    }
    impl_->putDictionary(key, entries, base);
}

void KeyedArchiver::encodeInt64Array(std::string_view key, const std::vector<int64_t>& values) {
    uint8_t* p = impl_->beginField(key, Kind::Int64Array, 10 + 10 * values.size());
    p = writeVarint(p, values.size());
    for (int64_t v : values) p = writeVarint(p, zigzag(v));
    impl_->scratch.commit(p);
}

void KeyedArchiver::encodeDoubleArray(std::string_view key, const std::vector<double>& values) {
    uint8_t* p = impl_->beginField(key, Kind::DoubleArray, 10 + 8 * values.size());
    p = writeVarint(p, values.size());
    for (double v : values) p = writeFixed(p, doubleBits(v), 8);
    impl_->scratch.commit(p);
}

void KeyedArchiver::encodeStringArray(std::string_view key, const std::vector<std::string>& values) {
    impl_->scratch.commit(writeVarint(impl_->beginField(key, Kind::StringArray, 10), values.size()));
    for (auto& v : values) impl_->putBytes(v.data(), v.size());
}

std::vector<uint8_t> KeyedArchiver::finish() {
    Impl& m = *impl_;
    // Only the root frame is open here unless finish() was called from inside an object.
    while (m.frames.size() > 1) m.endObject();
    const Frame& root = m.frames.front();

    size_t size = kHeaderSize + 10 + 10 + 20 + m.scratch.size() + m.records.size();
    for (auto& k : m.keys) size += k.size() + 10;
    std::vector<uint8_t> out;
    if (m.work.spareOutput.capacity() >= size) out.swap(m.work.spareOutput);
    out.resize(size);
    uint8_t* p = out.data();
    std::memcpy(p, kMagic, 4);
    p = writeFixed(p + 4, kVersion, 2);
    p = writeFixed(p, 0, 2);
    p = writeVarint(p, m.keys.size());
    for (auto& k : m.keys) {
        p = writeVarint(p, k.size());
        if (!k.empty()) std::memcpy(p, k.data(), k.size());
        p += k.size();
    }
    p = writeVarint(p, m.recordOf.size());
    p = writeVarint(p, 0);
    p = writeVarint(p, root.fieldCount);
    if (m.scratch.size()) std::memcpy(p, m.scratch.data(), m.scratch.size());
    p += m.scratch.size();
    for (size_t id = 1; id < m.recordOf.size(); ++id) {
        std::memcpy(p, m.records.data() + m.recordOf[id].offset, m.recordOf[id].size);
        p += m.recordOf[id].size;
    }
    out.resize(static_cast<size_t>(p - out.data()));
    return out;
}

void KeyedArchiver::prepareInBackground(size_t bytes, size_t objects) {
    // One at a time: loads in a row (a benchmark's) must not pile up workspaces.
    thread_local bool preparing = false;
    if (preparing || threadWorkspace.capacity() >= bytes) return;
    preparing = true;
    auto prepared = std::make_shared<Workspace>();
    RunLoop::main().runInBackground(
        [prepared, bytes, objects] { prepared->reserve(bytes, objects); },
        [prepared] {
            preparing = false;
            // Taken only when larger, and never from under an archive.
            if (threadWorkspace.inUse || threadWorkspace.capacity() >= prepared->capacity()) return;
            std::swap(threadWorkspace, *prepared);
        });
}

std::vector<uint8_t> KeyedArchiver::archive(std::string_view key,
                                            const std::shared_ptr<const Archivable>& object) {
    KeyedArchiver coder;
    coder.encodeObject(key, object);
    return coder.finish();
}

}  // namespace velmora::platform
