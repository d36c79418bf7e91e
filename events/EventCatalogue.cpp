// Dispatch from an event type to its builder.
#include "events/EventCatalogue.h"

#include <cctype>
#include <limits>

#include "events/Event.h"
#include "events/EventBuilders0to13.h"
#include "events/EventBuilders14to29.h"
#include "events/EventBuilders30to39.h"
#include "events/EventBuilders40to51.h"
#include "foundation/HelperMaths.h"

namespace velmora {

namespace {

using Builder = std::shared_ptr<Event> (*)(UserManager&);

// Every type without an argument; the two that carry an amount and the blackmail pair are
// handled in build().
constexpr Builder kBuilders[EventCatalogue::kEventTypeCount] = {
    &EventBuilders0to13::getEventIntro,
    &EventBuilders0to13::getEventEndorsement,
    &EventBuilders0to13::getEventScam1,
    &EventBuilders0to13::getEventScam2,
    &EventBuilders0to13::getEventScam2a,
    &EventBuilders0to13::getEventStartupCompany,
    nullptr,  // 6: startup result, with its amount
    &EventBuilders0to13::getEventCharity,
    &EventBuilders0to13::getEventTrainingPick1,
    &EventBuilders0to13::getEventParentsGift,
    &EventBuilders0to13::getEventInvestRepair,
    &EventBuilders0to13::getEventMusicVideo,
    &EventBuilders0to13::getEventMusicVideoBaby,
    &EventBuilders0to13::getEventMusicVideoNoBaby,
    &EventBuilders14to29::getEventInjuredTreatment,
    &EventBuilders14to29::getEventFamiltyHelp,
    &EventBuilders14to29::getEventSportsScience,
    &EventBuilders14to29::getEventGetMugged,
    &EventBuilders14to29::getEventAutographs,
    &EventBuilders14to29::getEventGoingBald,
    &EventBuilders14to29::getEventWomensBoxing,
    &EventBuilders14to29::getEventInheritance,
    &EventBuilders14to29::getEventInheritanceBoxing,
    &EventBuilders14to29::getEventInheritanceMartialArts,
    &EventBuilders14to29::getEventAppealSuspend,
    &EventBuilders14to29::getEventLockerMoneySteal,
    &EventBuilders14to29::getEventSellMedalMoney,
    &EventBuilders14to29::getEventSellMedalShards,
    &EventBuilders14to29::getEventBuyMedal,
    &EventBuilders14to29::getEventRivalTakingDrugs,
    &EventBuilders30to39::getEventFreeDrugs,
    &EventBuilders30to39::getEventThanksForPlaying,
    &EventBuilders30to39::getEventSparAggression,
    &EventBuilders30to39::getEventCpuGame,
    &EventBuilders30to39::getEventDrugTest,
    &EventBuilders30to39::getEventTaxDodge,
    nullptr,  // 36: tax bill, with its amount
    &EventBuilders30to39::getEventAssholeInGym,
    &EventBuilders30to39::getEventTrainingFight,
    nullptr,  // 39: blackmail, man or woman by a coin
    &EventBuilders40to51::getEventTrainWithChamp,
    &EventBuilders40to51::getEventSignedGlove,
    &EventBuilders40to51::getEventSportExpo,
    &EventBuilders40to51::getEventTrainWealthy,
    &EventBuilders40to51::getEventFitnessTrainer,
    &EventBuilders40to51::getEventBoxingTrainer,
    &EventBuilders40to51::getEventTvAd,
    &EventBuilders40to51::getEventTVCommentator,
    &EventBuilders40to51::getEventAgingEyesight,
    &EventBuilders40to51::getEventSurgerySpeed,
    &EventBuilders40to51::getEventExtraTraining,
    &EventBuilders40to51::getEventPowerPills,
};

}  // namespace

std::shared_ptr<Event> EventCatalogue::build(UserManager& career, uint64_t eventType,
                                             const std::optional<std::string>& data) {
    switch (eventType) {
        case 6:
            return EventBuilders0to13::getEventStartupCompanyResult(career, dataAmount(data));
        case 36:
            return EventBuilders30to39::getEventTaxDodgeCaught(career, dataAmount(data));
        case 39:
            return HelperMaths::randomBoolean() ? EventBuilders30to39::getEventBlackmailMan(career)
                                                : EventBuilders30to39::getEventBlackmailWoman(career);
        default:
            break;
    }
    if (eventType >= kEventTypeCount) return nullptr;
    return kBuilders[eventType](career);
}

int32_t EventCatalogue::dataAmount(const std::optional<std::string>& data) {
    if (!data) return 0;
    const std::string& text = *data;
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > std::numeric_limits<int32_t>::max()) {
            value = std::numeric_limits<int32_t>::max();
            break;
        }
    }
    return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace velmora
