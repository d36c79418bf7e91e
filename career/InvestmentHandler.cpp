// The investment catalogue.
#include "career/InvestmentHandler.h"

#include "foundation/LanguageHelper.h"

namespace velmora {

namespace {
struct InvestmentRow {
    int32_t reputation;
    const char* titleKey;
    const char* icon;
    float depreciation;
    float risk;
};
constexpr InvestmentRow kInvestments[] = {
    {5, LanguageHelper::key("Invest_BoxingClub"), "InvestBoxing", 0.002f, 0.002f},
    {12, LanguageHelper::key("Invest_Coffee"), "InvestCoffee", 0.0005f, 0.0015f},
    {18, LanguageHelper::key("Invest_Gym"), "InvestGym", 0.0035f, 0.003f},
    {23, LanguageHelper::key("Invest_HairSalon"), "InvestHairSalon", 0.002f, 0.0005f},
    {30, LanguageHelper::key("Invest_Fashion"), "InvestFashon", 0.0005f, 0.0005f},
    {38, LanguageHelper::key("Invest_Wine"), "InvestWine", 0.0001f, 0.0015f},
    {45, LanguageHelper::key("Invest_Health"), "InvestHealth", 0.0005f, 0.0005f},
    {52, LanguageHelper::key("Invest_Bar"), "InvestBar", 0.0035f, 0.003f},
    {59, LanguageHelper::key("Invest_Resturant"), "InvestResturant", 0.005f, 0.0015f},
    {68, LanguageHelper::key("Invest_Sports"), "InvestSports", 0.0005f, 0.0005f},
    {77, LanguageHelper::key("Invest_Jewelry"), "InvestJewelry", 0.0001f, 0.0005f},
    {81, LanguageHelper::key("Invest_GameDev"), "InvestGameDev", 0.001f, 0.0005f},
    {86, LanguageHelper::key("Invest_MusicStudio"), "InvestMusicStudio", 0.0005f, 0.001f},
    {91, LanguageHelper::key("Invest_SwimmingPool"), "InvestPool", 0.0005f, 0.0005f},
    {97, LanguageHelper::key("Invest_Casino"), "InvestCasino", 0.0035f, 0.002f},
};
}  // namespace

InvestmentHandler::InvestmentHandler() : investments_(buildInvestments()) {}

std::vector<std::shared_ptr<Investment>> InvestmentHandler::buildInvestments() {
    std::vector<std::shared_ptr<Investment>> out;
    out.reserve(std::size(kInvestments));
    for (const auto& row : kInvestments)
        out.push_back(std::make_shared<Investment>(row.reputation, LanguageHelper::get(row.titleKey),
                                                   row.icon, row.depreciation, row.risk));
    return out;
}

const Investment* InvestmentHandler::at(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(investments_.size())) return nullptr;
    return investments_[static_cast<size_t>(index)].get();
}

int32_t InvestmentHandler::indexOf(const Investment& investment) const {
    for (size_t i = 0; i < investments_.size(); ++i)
        if (investments_[i].get() == &investment) return static_cast<int32_t>(i);
    // An entry of an earlier build of the catalogue: the reputations are unique.
    for (size_t i = 0; i < investments_.size(); ++i)
        if (investments_[i]->reputation() == investment.reputation()) return static_cast<int32_t>(i);
    return -1;
}

}  // namespace velmora
