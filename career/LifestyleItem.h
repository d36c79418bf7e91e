// One of the 35 lifestyle items: its lasting key, icon, price and share of the lifestyle level.
#pragma once
#include <cstdint>
#include <string>

namespace velmora {

class LifestyleItem {
public:
    LifestyleItem(uint64_t key, std::string icon, int32_t cost, int32_t percentInc)
        : cost_(cost), percentInc_(percentInc), key_(key), icon_(std::move(icon)) {}

    uint64_t key() const { return key_; }
    const std::string& icon() const { return icon_; }
    int32_t cost() const { return cost_; }
    int32_t percentInc() const { return percentInc_; }
    // The text key of the item's title on the lifestyle screen.
    std::string titleKey() const;

private:
    int32_t cost_;
    int32_t percentInc_;
    uint64_t key_;
    std::string icon_;
};

}  // namespace velmora
