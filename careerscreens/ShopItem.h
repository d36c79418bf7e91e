// One offer of the item shop: a pack of shards of one kind, a pack of medals or the
// passport, with its price in career money; and the shop's five sections of offers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "career/PurchaseRefusal.h"

namespace velmora {

class UserBoxer;
class UserManager;

class ShopItem {
public:
    enum Type : uint64_t {
        kFitnessShards = 0,
        kOffenceShards = 1,
        kDefenceShards = 2,
        kMedals = 3,
        kPassport = 4
    };
    // A shard's worth and a medal's worth in career money, for the "free" badges.
    static constexpr int64_t kShardValue = 5000;
    static constexpr int64_t kMedalValue = 5000000;

    ShopItem(uint64_t shopItemType, std::string title, int32_t rewardCount, int32_t cost);

    uint64_t shopItemType() const { return shopItemType_; }
    const std::string& title() const { return title_; }
    int32_t rewardCount() const { return rewardCount_; }
    int32_t cost() const { return cost_; }
    bool isShards() const { return shopItemType_ <= kDefenceShards; }

    // The boxer's shard kind of a shard pack (fitness 0, defence 1, offence 2).
    int32_t shardType() const;
    // How many of the pack come free against single items; 0 shows no badge.
    int64_t freeCount() const;
    std::string iconName(bool passportBought) const;
    // The phrase naming the pack in the purchase question ("50 defence shards").
    std::string itemPhrase() const;

    // The five sections: defence, fitness and offence shards, medals, the passport.
    static std::vector<std::vector<ShopItem>> buildSections();
    static std::vector<std::string> sectionHeaders();

    // Whether the boxer can buy this now: a sold passport first, then money, then what the
    // boxer can hold (a pack that would pass it would be paid for and thrown away).
    PurchaseRefusal check(int64_t balance, const UserBoxer& boxer) const;
    // Books the price and hands over the pack.
    void apply(UserManager& career) const;

private:
    uint64_t shopItemType_;
    std::string title_;
    int32_t rewardCount_;
    int32_t cost_;
};

}  // namespace velmora
