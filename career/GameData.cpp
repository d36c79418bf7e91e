// The world rosters: building, ladder operations, reuniting the player after a load.
#include "career/GameData.h"

#include <algorithm>
#include <memory>

#include "career/PeopleBuilder.h"
#include "career/RosterList.h"
#include "career/UserBoxer.h"
#include "career/UserManager.h"
#include "foundation/Helper.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

struct ClassSize {
    uint64_t boxingClass;
    int32_t count;
    int32_t minRep;
    int32_t maxRep;
};

// Classes 6 down to 0, in the order they are generated.
const ClassSize kClassSizes[] = {{6, 60, 1, 12},   {5, 80, 12, 24},  {4, 100, 24, 36}, {3, 120, 36, 50},
                                 {2, 140, 50, 64}, {1, 160, 64, 80}, {0, 200, 80, 96}};
constexpr int32_t kLegendaryCount = 9, kLegendaryMin = 91, kLegendaryMax = 100;

bool byReputationThenSurname(const GameData::BoxerPtr& a, const GameData::BoxerPtr& b) {
    float ra = a->getReputation(), rb = b->getReputation();
    if (ra != rb) return ra > rb;
    return a->surname() < b->surname();
}

// "0" to "7" only.
std::optional<uint64_t> classFromKey(const std::string& key) {
    if (key.size() != 1 || key[0] < '0' || key[0] > '7') return std::nullopt;
    return static_cast<uint64_t>(key[0] - '0');
}

bool isPlayer(const GameData::BoxerPtr& boxer) {
    return dynamic_cast<const UserBoxer*>(boxer.get()) != nullptr;
}

// The boxer and the roster's copy of him are one object when saved and two once loaded:
// the same person has the same id and name.
bool isCopyOf(const GameData::BoxerPtr& stored, const UserBoxer& boxer) {
    return isPlayer(stored) && stored->uuid() == boxer.uuid() && stored->firstName() == boxer.firstName() &&
           stored->surname() == boxer.surname();
}

GameData::BoxerList withoutPlayers(GameData::BoxerList list) {
    std::erase_if(list, isPlayer);
    return list;
}

using RosterLists = std::map<std::string, std::shared_ptr<RosterList>>;

RosterLists rosterLists(const std::map<uint64_t, GameData::BoxerList>& divisions) {
    RosterLists rosters;
    for (const auto& [boxingClass, list] : divisions) {
        auto roster = std::make_shared<RosterList>();
        roster->boxers = list;
        rosters.emplace(std::to_string(boxingClass), std::move(roster));
    }
    return rosters;
}

std::map<uint64_t, GameData::BoxerList> divisionsOf(const RosterLists& rosters) {
    std::map<uint64_t, GameData::BoxerList> divisions;
    for (const auto& [key, roster] : rosters)
        if (auto boxingClass = classFromKey(key)) divisions[*boxingClass] = roster->boxers;
    return divisions;
}

// A class's roster generated a few boxers at a time: the same boxers, in the same order and
// from the same reputations, as generating the whole class at once.
constexpr int32_t kBoxersPerStep = 50;

struct RosterDraft {
    GameData::BoxerList list;
    float reputation = 0;
    float step = 0;
};

RosterDraft startDraft(int32_t count, int32_t minRep, int32_t maxRep) {
    RosterDraft draft;
    draft.list.reserve(static_cast<size_t>(count) + 1);
    draft.step = static_cast<float>(maxRep - minRep) / static_cast<float>(count);
    draft.reputation = static_cast<float>(minRep);
    return draft;
}

void draftBoxers(RosterDraft& draft, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        draft.list.push_back(
            PeopleBuilder::generateBoxerWithAvgReputation(static_cast<int32_t>(draft.reputation)));
        draft.reputation += draft.step;
    }
}

GameData::BoxerList finishDraft(RosterDraft& draft) {
    std::stable_sort(draft.list.begin(), draft.list.end(), byReputationThenSurname);
    return std::move(draft.list);
}

}  // namespace

void GameData::newGame() {
    for (const auto& step : newGameSteps()) step();
}

std::vector<std::function<void()>> GameData::newGameSteps() {
    std::vector<std::function<void()>> steps;
    steps.emplace_back([this] { clearRosters(); });
    for (const ClassSize& c : kClassSizes) {
        // The larger classes take too long for one frame: a few boxers per step.
        auto draft = std::make_shared<RosterDraft>(startDraft(c.count, c.minRep, c.maxRep));
        for (int32_t made = 0; made < c.count; made += kBoxersPerStep) {
            const int32_t count = std::min(kBoxersPerStep, c.count - made);
            const bool last = made + count == c.count;
            steps.emplace_back([this, draft, count, last, boxingClass = c.boxingClass] {
                draftBoxers(*draft, count);
                if (last) divisionBoxers_[boxingClass] = finishDraft(*draft);
            });
        }
    }
    steps.emplace_back([this] { buildBoxerLegendaryDivision(); });
    steps.emplace_back([this] { buildEventMoneyBoxers(); });
    steps.emplace_back([this] { buildEventShardBoxers(); });
    steps.emplace_back([this] { buildEventMedalBoxers(); });
    steps.emplace_back([this] { addUserBoxer(); });
    return steps;
}

void GameData::clearRosters() {
    divisionBoxers_.clear();
    eventMoneyBoxers_.clear();
    eventShardBoxers_.clear();
    eventMedalBoxers_.clear();
}

void GameData::buildBoxerDivisions() {
    for (const ClassSize& c : kClassSizes)
        divisionBoxers_[c.boxingClass] = generateBoxers(c.count, c.minRep, c.maxRep);
    buildBoxerLegendaryDivision();
}

void GameData::buildBoxerLegendaryDivision() {
    divisionBoxers_[kLegendaryClass] = generateBoxers(kLegendaryCount, kLegendaryMin, kLegendaryMax);
}

GameData::BoxerList GameData::buildEventRoster(std::initializer_list<int32_t> reputations) {
    BoxerList roster;
    for (int32_t rep : reputations) roster.push_back(PeopleBuilder::generateBoxerWithAvgReputation(rep));
    return roster;
}

void GameData::buildEventMoneyBoxers() {
    eventMoneyBoxers_ = buildEventRoster({96, 86, 75, 64, 55, 46, 36, 24, 12});
}
void GameData::buildEventShardBoxers() {
    eventShardBoxers_ = buildEventRoster({96, 86, 75, 64, 55, 46, 36, 23, 11});
}
void GameData::buildEventMedalBoxers() {
    eventMedalBoxers_ = buildEventRoster({98, 86, 76, 65, 54, 45, 34, 25});
}

GameData::BoxerList GameData::generateBoxers(int32_t count, int32_t minRep, int32_t maxRep) {
    if (count < 1) return {};
    RosterDraft draft = startDraft(count, minRep, maxRep);
    draftBoxers(draft, count);
    return finishDraft(draft);
}

void GameData::addUserBoxer() {
    divisionBoxers_[UserBoxer::kNewCareerClass].push_back(career().userBoxer());
}

void GameData::continueGame() {
    const std::shared_ptr<UserBoxer>& user = career().userBoxer();
    const uint64_t userClass = user->boxingClass();
    bool placed = false;
    for (auto& [boxingClass, list] : divisionBoxers_) {
        for (auto it = list.begin(); it != list.end();) {
            if (!isPlayer(*it)) {
                ++it;
            } else if (boxingClass == userClass && !placed && isCopyOf(*it, *user)) {
                *it = user;
                placed = true;
                ++it;
            } else {
                // Another stored player (an older roster could hold one at the top of class
                // 0): one player only, in the class his boxer has.
                it = list.erase(it);
            }
        }
    }
    // A world loaded with its boxer always holds him; this keeps one player all the same.
    if (!placed) divisionBoxers_[userClass].push_back(user);
}

bool GameData::holdsCopyOf(const UserBoxer& boxer) const {
    const BoxerList* list = getBoxersForClassification(boxer.boxingClass());
    return list && std::any_of(list->begin(), list->end(),
                               [&boxer](const BoxerPtr& stored) { return isCopyOf(stored, boxer); });
}

GameData::BoxerList* GameData::getBoxersForClassification(uint64_t boxingClass) {
    auto it = divisionBoxers_.find(boxingClass);
    return it == divisionBoxers_.end() ? nullptr : &it->second;
}

const GameData::BoxerList* GameData::getBoxersForClassification(uint64_t boxingClass) const {
    auto it = divisionBoxers_.find(boxingClass);
    return it == divisionBoxers_.end() ? nullptr : &it->second;
}

int64_t GameData::indexOfBoxer(uint64_t boxingClass, const BoxingPerson* boxer) const {
    const BoxerList* list = getBoxersForClassification(boxingClass);
    if (!list || !boxer) return kNotFound;
    auto it =
        std::find_if(list->begin(), list->end(), [boxer](const BoxerPtr& b) { return b.get() == boxer; });
    return it == list->end() ? kNotFound : static_cast<int64_t>(it - list->begin());
}

int64_t GameData::getUserIndex() const {
    const auto& user = career().userBoxer();
    return indexOfBoxer(user->boxingClass(), user.get());
}

GameData::BoxerPtr GameData::getBoxersForUUID(uint64_t boxingClass, int32_t uuid) const {
    const BoxerList* list = getBoxersForClassification(boxingClass);
    if (!list) return nullptr;
    auto it =
        std::find_if(list->begin(), list->end(), [uuid](const BoxerPtr& b) { return b->uuid() == uuid; });
    return it == list->end() ? nullptr : *it;
}

void GameData::swapBoxers(uint64_t boxingClass, const BoxingPerson* a, const BoxingPerson* b) {
    int64_t ia = indexOfBoxer(boxingClass, a), ib = indexOfBoxer(boxingClass, b);
    if (ia == kNotFound || ib == kNotFound) return;
    BoxerList& list = *getBoxersForClassification(boxingClass);
    std::swap(list[static_cast<size_t>(ia)], list[static_cast<size_t>(ib)]);
}

void GameData::promoteUser(const std::shared_ptr<UserBoxer>& boxer, uint64_t boxingClass) {
    if (!boxer || boxingClass > kLegendaryClass) return;
    if (BoxerList* from = getBoxersForClassification(boxer->boxingClass()))
        std::erase_if(*from, [&](const BoxerPtr& b) { return b.get() == boxer.get(); });
    boxer->setBoxingClass(boxingClass);
    divisionBoxers_[boxingClass].push_back(boxer);
}

void GameData::debug() const {
    platform::logLine("-------------------");
    platform::logLine("Game Data");
    platform::logLine("-------------------");
    for (uint64_t c : {7, 0, 1, 2, 3, 4, 5, 6}) {
        const BoxerList* list = getBoxersForClassification(c);
        platform::logLine("%s - %d",
                          Helper::boxingClassToString(static_cast<int32_t>(c)).value_or("").c_str(),
                          list ? static_cast<int>(list->size()) : 0);
    }
}

template <class Self, class Io>
void GameData::serialise(Self& self, Io io) {
    // Each class's roster is stored as a RosterList under the class's number.
    std::map<std::string, std::shared_ptr<RosterList>> rosters;
    if constexpr (!Io::reading) rosters = rosterLists(self.divisionBoxers_);
    io.objectDictionary("GameData.classificationBoxers", rosters);
    if constexpr (Io::reading) self.divisionBoxers_ = divisionsOf(rosters);
    io.objects("GameData.eventMoneyBoxers", self.eventMoneyBoxers_);
    io.objects("GameData.eventShardBoxers", self.eventShardBoxers_);
    io.objects("GameData.eventMedalBoxers", self.eventMedalBoxers_);
}

void GameData::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void GameData::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
    validate();
}

void GameData::validate() {
    // The player is never an event opponent.
    for (BoxerList* list : {&eventMoneyBoxers_, &eventShardBoxers_, &eventMedalBoxers_})
        *list = withoutPlayers(std::move(*list));
    // Rosters stored before the legendary list existed gain a fresh one; the player stays
    // in the class his own boxer records (see continueGame).
    if (!divisionBoxers_.count(kLegendaryClass)) buildBoxerLegendaryDivision();
    for (uint64_t c = 0; c < kLegendaryClass; ++c) divisionBoxers_[c];
}

}  // namespace velmora
