// The sponsor catalogue: 127 made-up brands in fixed groups by line of business.
#include "career/EndorsementHandler.h"

#include "platform/log/Log.h"

namespace velmora {

namespace {

struct Group {
    const char* icon;
    std::vector<const char*> titles;
};

// The order is part of every saved contract (a contract stores its sponsor's position).
const std::vector<Group>& groups() {
    static const std::vector<Group> all = {
        {"EndorseCereal",
         {"All-Corn Breakfast Cereal", "Golden Oat Crunch", "Sunrise Flakes", "Honey Halos", "Bran Barn",
          "Choco Comets", "Mighty Muesli", "Rise & Shine Rice Pops", "Granola Grove"}},
        {"EndorseSports",
         {"Stridewell Sportswear", "Apex Athletic", "Velocity Gear", "Northpeak Active", "Pulsewear",
          "Titan Track", "Kinetic Kit", "Swiftline Apparel", "RedCorner Clothing"}},
        {"EndorseGamble",
         {"LuckyLion Bets", "Royal Flush Poker", "Silver Dice Casino", "Oddsmaker Online", "Jackpot Lane",
          "AceHigh Poker Club", "Golden Reel Casino"}},
        {"EndorseAftershave",
         {"Cedar & Smoke Aftershave", "Mariner Musk", "Black Oak Cologne", "Frost Tonic", "Midnight Cask",
          "Urban Spice", "Coastline Splash", "Ironwood Essence"}},
        {"EndorseWatch",
         {"Chronovo Watches", "Meridale Timepieces", "Steelhand Watch Co.", "Orbital Horology", "Tempo Luxe",
          "Kensington Chrono"}},
        {"EndorseHeadphones",
         {"BassCore Audio", "Quietwave Headphones", "Soniqa Pro", "Echo Drum Audio", "Decibel Lab",
          "Airtone Buds", "Studio Nine Sound", "Pulse Beat Audio"}},
        {"EndorseGames",
         {"Pixel Forge Games", "Ironhollow Interactive", "Nebula Play", "Knockout Studios", "Quest Harbor",
          "Arcade Atlas", "Glitch Garden Games", "Level Loft", "Bitstorm Entertainment"}},
        {"EndorseMotor",
         {"Corvano Motors", "Halden Automotive", "Vantor Cars", "Ridgeway Motor Co.", "Lumen Electric Cars"}},
        {"EndorseDrink",
         {"Kapow Energy", "Voltara Cola", "Hydra Sport Drink", "Fizzbolt", "Recharge Isotonic"}},
        {"EndorseWater",
         {"Glacier Peak Water", "Clearbrook Spring", "Glenmist Water", "Aqua Vale", "Blue Fjord",
          "Stillbrook Spring", "Crystal Ridge", "Alpine Dewdrop"}},
        {"EndorseAirplane",
         {"USA Airlines", "Skyvale Air", "TransGlobal Airways", "Jetstream Express", "Coral Coast Air",
          "Northern Star Airlines", "BlueHorizon Airways", "Atlasia Airways", "Falcon Wing Airways"}},
        {"EndorseSocialMedia",
         {"FriendCircle", "Chatterbox", "Snapreel", "Linkora", "Buzzline Social", "Pictoria", "Hangout Hub",
          "Vibe Network"}},
        {"EndorseFood", {"Burger Barn", "Cluck Shack", "Taco Town", "Pizza Barn"}},
        {"EndorseCoffee", {"Bean & Bell Coffee"}},
        {"EndorseFood", {"Noodle Nook", "Hot Dog Harbor", "Wrap Republic"}},
        {"EndorseShaver", {"Razorline", "Smooth Edge Shavers", "Blade & Bristle", "Precision Glide"}},
        {"EndorseCondom", {"SafeGuard Protection", "Trustline", "Shield Plus", "Lovesafe"}},
        {"EndorseToothbrush", {"Brightgleam Toothpaste", "Fresh Mint Dental", "Pearl White Paste"}},
        {"EndorseCrisps", {"Crunch Crate Crisps"}},
        {"EndorseChocolate",
         {"Cocoa Castle", "Velvet Bar Chocolate", "Nutty Nugget", "Dark Harbour Chocolate", "Caramel Crown"}},
        {"EndorseBoxing",
         {"EverWear Boxing", "Iron Glove Gear", "Ringside Pro", "Southpaw Supplies", "Jab & Hook Equipment",
          "Heavy Bag Co."}},
        {"EndorseBodyBuild",
         {"Musclemight Nutrition", "Whey Forward", "Protein Peak", "Lean Machine Supplements",
          "BulkUp Labs"}},
    };
    return all;
}

}  // namespace

EndorsementHandler::EndorsementHandler() : endorsements_(buildEndorsements()) {}

std::vector<std::shared_ptr<Endorsement>> EndorsementHandler::buildEndorsements() {
    std::vector<std::shared_ptr<Endorsement>> out;
    out.reserve(kEndorsementCount);
    for (const auto& group : groups())
        for (const char* title : group.titles)
            out.push_back(std::make_shared<Endorsement>(title, group.icon));
    return out;
}

const Endorsement* EndorsementHandler::at(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(endorsements_.size())) return nullptr;
    return endorsements_[static_cast<size_t>(index)].get();
}

int32_t EndorsementHandler::indexOf(const Endorsement& endorsement) const {
    for (size_t i = 0; i < endorsements_.size(); ++i)
        if (endorsements_[i].get() == &endorsement || endorsements_[i]->title() == endorsement.title())
            return static_cast<int32_t>(i);
    return -1;
}

void EndorsementHandler::debug() const {
    platform::logLine("Total Endorsements:%d", static_cast<int>(endorsements_.size()));
}

}  // namespace velmora
