// The byte layout shared by KeyedArchiver and KeyedUnarchiver (internal to platform/archive).
//
// Little-endian throughout; "varint" is unsigned LEB128, signed integers are zigzag varints.
//   header   "VKA1" magic, u16 version (1), u16 flags (0)
//   keys     varint count, then each key: varint length, bytes   (field keys and class names)
//   objects  varint count, then each object in id order: varint class (key index + 1; 0 for
//            the root, which is object 0), varint field count, fields
//   field    u8 kind, varint key index, value (see Kind)
// An object field holds a reference: 0 for "no object", else the id (1..count-1) of the object.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace velmora::platform::archive {

inline constexpr uint8_t kMagic[4] = {'V', 'K', 'A', '1'};
inline constexpr uint16_t kVersion = 1;
inline constexpr size_t kHeaderSize = 8;

enum class Kind : uint8_t {
    Int32 = 0,         // zigzag varint, within 32 bits
    Int64 = 1,         // zigzag varint
    Float = 2,         // 4 bytes IEEE
    Double = 3,        // 8 bytes IEEE
    Bool = 4,          // 1 byte, 0 or 1
    String = 5,        // varint length, bytes
    Data = 6,          // varint length, bytes
    Object = 7,        // varint reference
    ObjectArray = 8,   // varint count, references
    ObjectDict = 9,    // varint count, then (varint length, key bytes, varint reference) each
    Int64Array = 10,   // varint count, zigzag varints
    DoubleArray = 11,  // varint count, 8 bytes each
    StringArray = 12,  // varint count, (varint length, bytes) each
    Count
};

inline uint64_t zigzag(int64_t v) {
    return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}
inline int64_t unzigzag(uint64_t v) {
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
}

// Appends to a byte vector; the caller reserves.
inline void putVarint(std::vector<uint8_t>& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<uint8_t>(v) | 0x80);
        v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
}

inline void putFixed(std::vector<uint8_t>& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline uint32_t floatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}
inline uint64_t doubleBits(double d) {
    uint64_t u;
    std::memcpy(&u, &d, 8);
    return u;
}

// A bounds-checked reader over [p, end). Every read fails (returns false) rather than
// stepping past the end; after a failure `ok` stays false.
struct Reader {
    const uint8_t* p;
    const uint8_t* end;
    bool ok = true;

    size_t remaining() const { return static_cast<size_t>(end - p); }

    bool varint(uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (p == end) return ok = false;
            uint8_t b = *p++;
            if (shift == 63 && (b & 0x7e)) return ok = false;  // more than 64 bits
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return ok = false;
    }
    bool fixed(uint64_t& v, int bytes) {
        if (remaining() < static_cast<size_t>(bytes)) return ok = false;
        v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
        p += bytes;
        return true;
    }
    bool skip(uint64_t n) {
        if (n > remaining()) return ok = false;
        p += n;
        return true;
    }
    // A count of items each at least `minItemSize` bytes long: refuses counts the rest of
    // the input could not hold, so a damaged count never drives a large allocation.
    bool count(uint64_t& n, size_t minItemSize = 1) {
        if (!varint(n)) return false;
        if (n > remaining() / minItemSize) return ok = false;
        return true;
    }
};

inline bool skipString(Reader& r) {
    uint64_t len;
    return r.varint(len) && r.skip(len);
}

inline bool skipRef(Reader& r, uint64_t objectCount) {
    uint64_t ref;
    return r.varint(ref) && ref < objectCount;
}

// Steps over one field value of `kind`, checked as the decoder reads it later unchecked:
// integers within their width, booleans 0 or 1, references below `objectCount`, no count
// larger than the bytes left could hold.
inline bool skipValue(Reader& r, Kind kind, uint64_t objectCount) {
    uint64_t v, n;
    switch (kind) {
        case Kind::Int32: {
            if (!r.varint(v)) return false;
            int64_t s = unzigzag(v);
            return s >= std::numeric_limits<int32_t>::min() && s <= std::numeric_limits<int32_t>::max();
        }
        case Kind::Int64:
            return r.varint(v);
        case Kind::Float:
            return r.skip(4);
        case Kind::Double:
            return r.skip(8);
        case Kind::Bool:
            return r.fixed(v, 1) && v <= 1;
        case Kind::String:
        case Kind::Data:
            return skipString(r);
        case Kind::Object:
            return skipRef(r, objectCount);
        case Kind::ObjectArray:
            if (!r.count(n)) return false;
            for (uint64_t i = 0; i < n; ++i)
                if (!skipRef(r, objectCount)) return false;
            return true;
        case Kind::ObjectDict:
            if (!r.count(n, 2)) return false;
            for (uint64_t i = 0; i < n; ++i)
                if (!skipString(r) || !skipRef(r, objectCount)) return false;
            return true;
        case Kind::Int64Array:
            if (!r.count(n)) return false;
            for (uint64_t i = 0; i < n; ++i)
                if (!r.varint(v)) return false;
            return true;
        case Kind::DoubleArray:
            return r.count(n, 8) && r.skip(n * 8);
        case Kind::StringArray:
            if (!r.count(n)) return false;
            for (uint64_t i = 0; i < n; ++i)
                if (!skipString(r)) return false;
            return true;
        case Kind::Count:
            break;
    }
    return false;
}

// Unchecked reads of values already validated by the unarchiver's indexing pass.
inline uint64_t readVarintUnchecked(const uint8_t*& p) {
    uint64_t v = 0;
    int shift = 0;
    uint8_t b;
    do {
        b = *p++;
        v |= static_cast<uint64_t>(b & 0x7f) << shift;
        shift += 7;
    } while (b & 0x80);
    return v;
}
inline uint64_t readFixedUnchecked(const uint8_t*& p, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    p += bytes;
    return v;
}

// Byte comparison for short keys, inline (a library call costs more than the compare).
inline bool sameBytes(const char* a, const char* b, size_t n) {
    for (; n >= 8; a += 8, b += 8, n -= 8) {
        uint64_t x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y) return false;
    }
    for (; n; --n)
        if (*a++ != *b++) return false;
    return true;
}

// Remembers recent key look-ups by the address of the caller's key text. Keys are
// nearly always string literals, so the same address comes back for every object of a
// class; a hit is confirmed by comparing the text, so a reused address is never wrong.
// Two ways per set, so two hot keys that share a set do not evict each other.
class KeyCache {
public:
    bool find(std::string_view key, uint32_t& index) const {
        size_t s = set(key);
        for (size_t way = 0; way < 2; ++way) {
            const Entry& e = entries_[s + way];
            if (e.ptr == key.data() && e.len == key.size() && sameBytes(e.interned, key.data(), key.size())) {
                index = e.index;
                return true;
            }
        }
        return false;
    }
    void remember(std::string_view key, const char* interned, uint32_t index) {
        size_t s = set(key);
        entries_[s + 1] = entries_[s];
        entries_[s] = Entry{key.data(), key.size(), interned, index};
    }

private:
    struct Entry {
        const char* ptr = nullptr;
        size_t len = 0;
        const char* interned = nullptr;
        uint32_t index = 0;
    };
    static constexpr int kSetBits = 10;
    static size_t set(std::string_view key) {
        uint64_t h =
            (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key.data())) ^ (uint64_t{key.size()} << 48)) *
            0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> (64 - kSetBits)) * 2;
    }
    Entry entries_[size_t{2} << kSetBits];
};

// A growing byte buffer written through raw pointers: room() makes space for at least n
// more bytes and returns where they go; commit() records how many were written.
class ByteBuffer {
public:
    uint8_t* room(size_t n) {
        if (size_ + n > bytes_.size()) bytes_.resize(std::max(bytes_.size() * 2, size_ + n + 4096));
        return bytes_.data() + size_;
    }
    void commit(const uint8_t* end) { size_ = static_cast<size_t>(end - bytes_.data()); }
    void append(const void* data, size_t n) {
        uint8_t* p = room(n);
        if (n) std::memcpy(p, data, n);
        size_ += n;
    }
    void truncate(size_t size) { size_ = size; }
    size_t size() const { return size_; }
    const uint8_t* data() const { return bytes_.data(); }
    void clear() { size_ = 0; }
    // Room for `n` bytes, every page of it written once.
    void reserve(size_t n) {
        if (bytes_.size() < n) bytes_.resize(n);
    }
    size_t capacity() const { return bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
    size_t size_ = 0;
};

inline uint8_t* writeVarint(uint8_t* p, uint64_t v) {
    while (v >= 0x80) {
        *p++ = static_cast<uint8_t>(v) | 0x80;
        v >>= 7;
    }
    *p++ = static_cast<uint8_t>(v);
    return p;
}

inline uint8_t* writeFixed(uint8_t* p, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
    return p + bytes;
}

}  // namespace velmora::platform::archive
