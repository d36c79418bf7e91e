// The lifestyle catalogue: 35 items whose shares of the lifestyle level add up to 100.
#include "career/LifestyleHandler.h"

#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

struct LifestyleRow {
    uint64_t key;
    const char* titleKey;
    const char* icon;
    int32_t cost;
    int32_t percent;
};

// In the lifestyle screen's order. The keys are stored with the boxer and never change.
constexpr LifestyleRow kLifestyles[] = {
    {0, LanguageHelper::key("Lifestyle_BikePedal"), "LifePedalBike", 100, 1},
    {3, LanguageHelper::key("Lifestyle_BoatRow"), "LifeBoat1", 200, 1},
    {22, LanguageHelper::key("Lifestyle_Tablet"), "LifeTablet", 400, 1},
    {16, LanguageHelper::key("Lifestyle_Gym"), "LifeGym", 500, 1},
    {33, LanguageHelper::key("Lifestyle_VR"), "LifeVr", 700, 1},
    {30, LanguageHelper::key("Lifestyle_GolfClubs"), "LifeGolfClubs", 800, 1},
    {21, LanguageHelper::key("Lifestyle_Phone"), "LifePhone", 1000, 1},
    {27, LanguageHelper::key("Lifestyle_AnimalCat"), "LifeCat", 1200, 1},
    {19, LanguageHelper::key("Lifestyle_Jewelry"), "LifeJewelry", 1400, 1},
    {20, LanguageHelper::key("Lifestyle_Laptop"), "LifeLaptop", 1500, 1},
    {1, LanguageHelper::key("Lifestyle_BikeScooter"), "LifeScooter", 2200, 1},
    {31, LanguageHelper::key("Lifestyle_GolfBuggy"), "LifeGolfBuggy", 2600, 1},
    {17, LanguageHelper::key("Lifestyle_Clothes"), "LifeClothes", 3000, 1},
    {28, LanguageHelper::key("Lifestyle_AnimalDog"), "LifeDog", 4000, 1},
    {34, LanguageHelper::key("Lifestyle_WineCellar"), "LifeWine", 5000, 1},
    {18, LanguageHelper::key("Lifestyle_Watch"), "LifeWatches", 6000, 1},
    {2, LanguageHelper::key("Lifestyle_BikeMotor"), "LifeMotorBike", 8000, 1},
    {11, LanguageHelper::key("Lifestyle_MotorCar"), "LifeCar", 10000, 2},
    {4, LanguageHelper::key("Lifestyle_Jetski"), "LifeJetski", 15000, 2},
    {13, LanguageHelper::key("Lifestyle_MotorRally"), "LifeCarRally", 35000, 2},
    {12, LanguageHelper::key("Lifestyle_Motor4x4"), "Life4x4", 65000, 2},
    {8, LanguageHelper::key("Lifestyle_PlaneProp"), "LifePlane1", 80000, 3},
    {29, LanguageHelper::key("Lifestyle_AnimalHorse"), "LifeHorse", 90000, 3},
    {5, LanguageHelper::key("Lifestyle_BoatCruser"), "LifeBoat2", 120000, 3},
    {23, LanguageHelper::key("Lifestyle_Apartment"), "LifeApartment", 230000, 3},
    {14, LanguageHelper::key("Lifestyle_MotorSupercar"), "LifeSupercar", 350000, 3},
    {24, LanguageHelper::key("Lifestyle_House"), "LifeHouse", 800000, 4},
    {7, LanguageHelper::key("Lifestyle_Heli"), "LifeHelicopter", 1500000, 4},
    {25, LanguageHelper::key("Lifestyle_Cottage"), "LifeCottage", 2400000, 4},
    {15, LanguageHelper::key("Lifestyle_MotorHypercar"), "LifeHypercar", 5000000, 5},
    {26, LanguageHelper::key("Lifestyle_Mansion"), "LifeMansion", 8000000, 6},
    {32, LanguageHelper::key("Lifestyle_Painting"), "LifePainting", 12000000, 7},
    {9, LanguageHelper::key("Lifestyle_PlaneJet"), "LifePlane2", 18000000, 8},
    {6, LanguageHelper::key("Lifestyle_Yacht"), "LifeYacht", 24000000, 10},
    {10, LanguageHelper::key("Lifestyle_PlanePassenger"), "LifePlane3", 32000000, 12},
};

const LifestyleRow* rowForKey(uint64_t key) {
    for (const auto& row : kLifestyles)
        if (row.key == key) return &row;
    return nullptr;
}

}  // namespace

std::string LifestyleItem::titleKey() const {
    const LifestyleRow* row = rowForKey(key_);
    return row ? row->titleKey : "";
}

LifestyleHandler::LifestyleHandler() : lifestyle_(getLifestyleItems()) {}

const LifestyleItem* LifestyleHandler::getLifestyleForKey(uint64_t key) const {
    for (const auto& item : lifestyle_)
        if (item->key() == key) return item.get();
    return nullptr;
}

std::vector<std::shared_ptr<LifestyleItem>> LifestyleHandler::getLifestyleItems() {
    std::vector<std::shared_ptr<LifestyleItem>> items;
    items.reserve(std::size(kLifestyles));
    for (const auto& row : kLifestyles)
        items.push_back(std::make_shared<LifestyleItem>(row.key, row.icon, row.cost, row.percent));
    return items;
}

bool LifestyleHandler::validateLifestyles() const {
    int32_t percent = 0;
    int64_t cost = 0;
    for (const auto& item : lifestyle_) {
        percent += item->percentInc();
        cost += item->cost();
    }
    platform::logLine("Lifestyle [Percent:%d] [Cost:%s]", percent, Helper::commasToMoney(cost).c_str());
    return percent == 100;
}

void LifestyleHandler::debug() const {
    platform::logLine("Total Lifestyle Items:%d", static_cast<int>(lifestyle_.size()));
}

}  // namespace velmora
