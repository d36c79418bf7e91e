// The fixed catalogue of the 35 lifestyle items, in the lifestyle screen's order.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "career/LifestyleItem.h"

namespace velmora {

class LifestyleHandler {
public:
    LifestyleHandler();

    // The item with that key; nullptr when there is none.
    const LifestyleItem* getLifestyleForKey(uint64_t key) const;
    static std::vector<std::shared_ptr<LifestyleItem>> getLifestyleItems();
    // Logs the total percent and price; true when the percents add up to 100.
    bool validateLifestyles() const;
    void debug() const;
    const std::vector<std::shared_ptr<LifestyleItem>>& lifestyle() const { return lifestyle_; }

private:
    std::vector<std::shared_ptr<LifestyleItem>> lifestyle_;
};

}  // namespace velmora
