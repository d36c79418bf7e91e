// The shop's offers, their badges and their purchase.
#include "careerscreens/ShopItem.h"

#include <algorithm>

#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"

namespace velmora {

namespace {

// Turns fixed price tables into the shop's five groups of offers, and lets each offer judge and
// carry out its own purchase. An offer stores just its kind, title, count and price; the balance
// and the boxer's holdings are passed in or read from the career at the time of asking. Run
// check() first and apply() only when it answers None, since apply() books the price and hands
// over the pack without asking check() itself.
struct Pack {
    int32_t count;
    int32_t cost;
};
constexpr Pack kShardPacks[] = {{5, 25000}, {50, 245000}, {500, 2400000}, {5000, 23000000}};
constexpr Pack kMedalPacks[] = {{1, 5000000}, {10, 45000000}, {50, 200000000}};
constexpr int32_t kPassportCost = 1000000;

// Lower case for the letters of the English texts; other bytes stay as they are.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

std::vector<ShopItem> shardSection(uint64_t type, int32_t shardType) {
    std::vector<ShopItem> items;
    for (const Pack& pack : kShardPacks)
        items.emplace_back(type, Helper::getShardName(shardType, false).value_or(""), pack.count, pack.cost);
    return items;
}

}  // namespace

ShopItem::ShopItem(uint64_t shopItemType, std::string title, int32_t rewardCount, int32_t cost)
    : shopItemType_(shopItemType), title_(std::move(title)), rewardCount_(rewardCount), cost_(cost) {}

// Offer numbers and the boxer's shard numbers differ: offence is offer 1 but shard kind 2, defence
// is offer 2 but shard kind 1. Medals and the passport would also fall into the default, so ask
// isShards() before using the answer.
int32_t ShopItem::shardType() const {
    switch (shopItemType_) {
        case kFitnessShards:
            return 0;
        case kOffenceShards:
            return 2;
        default:
            return 1;
    }
}

// Compares the pack's price with the same count bought singly and expresses the saving in whole
// items. 500 shards at 5000 are worth 2500000; less the price of 2400000 that saves 100000, so 20
// count as free. A saving below one item, as with the 5-shard pack, gives 0.
int64_t ShopItem::freeCount() const {
    if (shopItemType_ == kPassport) return 0;
    const int64_t unit = isShards() ? kShardValue : kMedalValue;
    const int64_t saving = int64_t{rewardCount_} * unit - cost_;
    return saving >= unit ? saving / unit : 0;
}

std::string ShopItem::iconName(bool passportBought) const {
    if (isShards()) return Helper::getShardImage(shardType());
    if (shopItemType_ == kPassport) return passportBought ? "SoldTag" : "Passport";
    return "Medal";
}

std::string ShopItem::itemPhrase() const {
    if (isShards())
        return std::to_string(rewardCount_) + " " +
               lower(Helper::getShardName(shardType(), true).value_or(""));
    if (shopItemType_ == kMedals)
        return std::to_string(rewardCount_) + " " + lower(LanguageHelper::get("MiscMedals"));
    return lower(LanguageHelper::get("Shop_Passport"));
}

std::vector<std::vector<ShopItem>> ShopItem::buildSections() {
    std::vector<ShopItem> medals;
    for (const Pack& pack : kMedalPacks)
        medals.emplace_back(kMedals, LanguageHelper::get("MiscMedals"), pack.count,
                            static_cast<int32_t>(Helper::roundDownToMostSignificantDigits(pack.cost, 2)));
    return {shardSection(kDefenceShards, 1),
            shardSection(kFitnessShards, 0),
            shardSection(kOffenceShards, 2),
            std::move(medals),
            {ShopItem(kPassport, LanguageHelper::get("Shop_Passport"), 1, kPassportCost)}};
}

// Headers are matched to buildSections() by index alone, so a section added or moved in one must
// change in the other too.
std::vector<std::string> ShopItem::sectionHeaders() {
    return {Helper::getShardName(1, true).value_or(""), Helper::getShardName(0, true).value_or(""),
            Helper::getShardName(2, true).value_or(""), LanguageHelper::get("MiscMedals"),
            LanguageHelper::get("MiscMisc")};
}

PurchaseRefusal ShopItem::check(int64_t balance, const UserBoxer& boxer) const {
    if (shopItemType_ == kPassport && boxer.doctoredPassportBought()) return PurchaseRefusal::Sold;
    if (balance < cost_) return PurchaseRefusal::NoFunds;
    // The sum is widened to 64 bits so it cannot overflow. A pack that lands exactly on the cap is
    // still allowed.
    if (isShards() && int64_t{boxer.getShardCountForType(shardType())} + rewardCount_ > UserBoxer::kMaxShards)
        return PurchaseRefusal::ShardCap;
    if (shopItemType_ == kMedals && int64_t{boxer.medals()} + rewardCount_ > UserBoxer::kMaxMedals)
        return PurchaseRefusal::MedalCap;
    return PurchaseRefusal::None;
}

void ShopItem::apply(UserManager& career) const {
    UserBoxer& boxer = *career.userBoxer();
    UserFinance& finance = *career.userFinance();
    if (isShards()) {
        finance.addEntry(FINANCE_SHOP_SHARDS, -int64_t{cost_});
        boxer.addShardType(shardType(), rewardCount_);
    } else if (shopItemType_ == kMedals) {
        finance.addEntry(FINANCE_SHOP_MEDALS, -int64_t{cost_});
        boxer.addMedals(rewardCount_);
    } else {
        finance.addEntry(FINANCE_SHOP_MISC, -int64_t{cost_});
        boxer.doctorPassport();
    }
}

}  // namespace velmora
