// Textures kept for drawing again, bounded by count and by texture pixels: the one used longest
// ago goes first, so memory stays flat however many different things a screen draws. The entry
// just added always stays, so its caller can draw it once even when it alone is over the
// budget. Textures are made for one pixel scale; a new scale drops them all. A dropped entry's
// texture is destroyed. Looking up a kept entry allocates nothing. Main thread only.
// `IndexKey` is what lookups pass: `Key` itself, or a view into it (a string_view of a string
// key) so a lookup needs no copy of the key.
#pragma once
#include <SDL_render.h>

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace velmora::platform::ui {

template <class Key, class IndexKey, class Hash, class Value>
class SdlTextureLru {
public:
    struct Limits {
        size_t entries;
        size_t pixels;
    };

    explicit SdlTextureLru(Limits limits) : limits_(limits) {}
    ~SdlTextureLru() { clear(); }
    SdlTextureLru(const SdlTextureLru&) = delete;
    SdlTextureLru& operator=(const SdlTextureLru&) = delete;

    // The value kept under `key`, now the most recently used; nullptr when none is kept.
    Value* find(const IndexKey& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, found->second);
        return &found->second->value;
    }

    // Keeps `value`, whose texture (possibly none) has `pixels` pixels, as the most recently
    // used, then drops from the other end until both limits hold.
    Value& insert(Key key, Value value, size_t pixels) {
        order_.push_front(Entry{std::move(key), std::move(value), pixels});
        index_.emplace(IndexKey(order_.front().key), order_.begin());
        pixels_ += pixels;
        trim();
        return order_.front().value;
    }

    void setPixelScale(double pixelScale) {
        if (pixelScale != pixelScale_) clear();
        pixelScale_ = pixelScale;
    }

    void clear() {
        index_.clear();
        for (Entry& entry : order_) destroy(entry);
        order_.clear();
        pixels_ = 0;
    }

    size_t size() const { return order_.size(); }
    size_t pixels() const { return pixels_; }

private:
    struct Entry {
        Key key;
        Value value;
        size_t pixels;
    };
    using Order = std::list<Entry>;  // most recently used first

    static void destroy(Entry& entry) {
        if (entry.value.texture) SDL_DestroyTexture(entry.value.texture);
    }

    void trim() {
        while (order_.size() > 1 && (order_.size() > limits_.entries || pixels_ > limits_.pixels)) {
            Entry& last = order_.back();
            pixels_ -= last.pixels;
            destroy(last);
            index_.erase(IndexKey(last.key));
            order_.pop_back();
        }
    }

    Limits limits_;
    Order order_;
    std::unordered_map<IndexKey, typename Order::iterator, Hash> index_;
    size_t pixels_ = 0;
    double pixelScale_ = 0;
};

}  // namespace velmora::platform::ui
