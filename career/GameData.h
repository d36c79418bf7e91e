// The boxing world of one career: the ladder of each boxing class 0 to 7 (the player is a
// member of his own class's list) and the money, shard and medal event rosters. Members
// and positions go by object identity.
#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "career/BoxingPerson.h"
#include "career/CareerComponent.h"

namespace velmora {

class UserBoxer;

class GameData : public CareerComponent {
public:
    using BoxerPtr = std::shared_ptr<BoxingPerson>;
    using BoxerList = std::vector<BoxerPtr>;

    static constexpr int64_t kNotFound = std::numeric_limits<int64_t>::max();
    static constexpr uint64_t kLegendaryClass = 7;

    GameData() = default;

    // Builds every roster and appends the player to class 6.
    void newGame() override;
    // The same new game in short steps, to be run in this order (newGame runs them at once):
    // the rosters emptied, each class built a few boxers per step, the legendary class and
    // each event roster in a step of its own, the player added last. The steps use this
    // object: keep it alive while they run.
    std::vector<std::function<void()>> newGameSteps();
    void weeklyProcessing() override {}
    void newSeason() override {}
    void debug() const override;

    // After a load: the player's boxer takes the place of the roster's stored copy of him,
    // in the class the boxer has; any other stored player is dropped.
    void continueGame();
    // Whether the list of the boxer's own class holds a stored copy of him (a player with his
    // id and name), as the world saved with him always does.
    bool holdsCopyOf(const UserBoxer& boxer) const;

    // The class's list itself, or nullptr for a class that is not filed.
    BoxerList* getBoxersForClassification(uint64_t boxingClass);
    const BoxerList* getBoxersForClassification(uint64_t boxingClass) const;
    int64_t getUserIndex() const;
    int64_t indexOfBoxer(uint64_t boxingClass, const BoxingPerson* boxer) const;
    // Running ids are unique only within one run; nothing should look boxers up by them.
    BoxerPtr getBoxersForUUID(uint64_t boxingClass, int32_t uuid) const;
    void swapBoxers(uint64_t boxingClass, const BoxingPerson* a, const BoxingPerson* b);
    void promoteUser(const std::shared_ptr<UserBoxer>& boxer, uint64_t boxingClass);

    BoxerList& eventMoneyBoxers() { return eventMoneyBoxers_; }
    BoxerList& eventShardBoxers() { return eventShardBoxers_; }
    BoxerList& eventMedalBoxers() { return eventMedalBoxers_; }
    const BoxerList& eventMoneyBoxers() const { return eventMoneyBoxers_; }
    const BoxerList& eventShardBoxers() const { return eventShardBoxers_; }
    const BoxerList& eventMedalBoxers() const { return eventMedalBoxers_; }
    const std::map<uint64_t, BoxerList>& divisionBoxers() const { return divisionBoxers_; }

    void buildBoxerDivisions();
    void buildBoxerLegendaryDivision();
    void buildEventMoneyBoxers();
    void buildEventShardBoxers();
    void buildEventMedalBoxers();
    static BoxerList generateBoxers(int32_t count, int32_t minRep, int32_t maxRep);
    void addUserBoxer();

    const char* archiveClassName() const override { return "GameData"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
    // Brings what a load read back within this class's rules.
    void validate();

    static BoxerList buildEventRoster(std::initializer_list<int32_t> reputations);
    void clearRosters();

    std::map<uint64_t, BoxerList> divisionBoxers_;
    BoxerList eventMoneyBoxers_;
    BoxerList eventShardBoxers_;
    BoxerList eventMedalBoxers_;
};

}  // namespace velmora
