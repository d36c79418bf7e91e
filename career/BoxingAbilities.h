// The 32 abilities of one boxer by ABILITY_* key, and the key vocabulary: names,
// descriptions, groups, shard kinds and the fixed key lists.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "career/AbilityLevel.h"
#include "platform/archive/Archivable.h"

namespace velmora {

// Shard kinds: which store of shards raises an ability.
enum ShardType : int32_t { ShardTypeFitness = 0, ShardTypeDefense = 1, ShardTypeOffense = 2 };

class BoxingAbilities : public platform::Archivable {
public:
    static constexpr int kAbilityCount = 32;
    // Where each group starts in the fixed ability order: defence, energy, then the offence
    // keys, four for each punch.
    static constexpr int kDefenseFirst = 0, kDefenseCount = 7;
    static constexpr int kEnergyFirst = 7, kEnergyCount = 5;
    static constexpr int kOffenceFirst = 12, kOffenceCount = 20;

    // The 32 abilities at level 0 with no shards.
    BoxingAbilities() = default;

    // --- Key vocabulary (class operations) ---
    // Display name; nullopt for a text that is not one of the 32 keys.
    static std::optional<std::string> getAbilityDisplayName(const std::string& key);
    // With `withGroup`, "group title: name".
    static std::optional<std::string> getAbilityDisplayName(const std::string& key, bool withGroup);
    static std::optional<std::string> getAbilityPrefix(const std::string& key);
    static std::optional<std::string> getAbilityDescription(const std::string& key);
    // 0 for the energy keys, 1 for the defence keys, 2 for everything else.
    static ShardType getAbilityShardType(const std::string& key);
    // Index 0..31 of a key in the fixed order (defence, energy, jab .. haymaker); -1 if unknown.
    static int indexOfKey(std::string_view key);
    static const std::string& keyAt(int index);

    static std::vector<std::string> listOfDefenseAbilityKeys(bool sorted);
    static std::vector<std::string> listOfEnergyAbilityKeys(bool sorted);
    static std::vector<std::string> listOfOffenceAbilityKeys(bool sorted);
    static std::vector<std::string> listOfJabAbilityKeys(bool sorted);
    static std::vector<std::string> listOfCrossAbilityKeys(bool sorted);
    static std::vector<std::string> listOfHookAbilityKeys(bool sorted);
    static std::vector<std::string> listOfUppercutAbilityKeys(bool sorted);
    static std::vector<std::string> listOfHaymakerAbilityKeys(bool sorted);
    // Training lists, never sorted.
    static std::vector<std::string> listOfSkippingAbilities();
    static std::vector<std::string> listOfShadowBoxAbilities();
    static std::vector<std::string> listOfSparAbilities();
    static std::vector<std::string> listOfSpeedBagAbilities();
    static std::vector<std::string> listOfPunchBagAbilities();
    static std::vector<std::string> listOfWeightsAbilities();

    // --- The set ---
    // The ability of a key (owned by this set), or nullptr for an unknown key.
    AbilityLevel* getAbility(const std::string& key);
    const AbilityLevel* getAbility(const std::string& key) const;
    AbilityLevel& at(int index) { return levels_[static_cast<size_t>(index)]; }
    const AbilityLevel& at(int index) const { return levels_[static_cast<size_t>(index)]; }

    // The value the fighter model reads: multiplier x the key's balance table at the level.
    double getAbilityValue(const std::string& key) const;
    std::optional<std::string> getAbilityValueString(const std::string& key) const;
    // The DAMAGE key of the same punch for the five ENERGY keys; nullopt otherwise.
    static std::optional<std::string> getMultiplierKey(const std::string& key);
    double getMultiplierForKey(const std::string& key) const;

    // Mean level of the abilities (0 for an empty set).
    float getCurrentReputation() const;

    // All 32 keys (every set holds all of them), fixed order or sorted by display name.
    static std::vector<std::string> listOfAbilities(bool sorted);
    int32_t getCountReadyForUpgrade(const std::vector<std::string>& keys) const;
    bool isAbilitiesMaxed(const std::vector<std::string>& keys) const;
    bool isAllAbilitiesMaxed() const;
    std::vector<std::string> getMaxedAbilityKeys() const;
    std::vector<std::string> getPromotableAbilities() const;
    int32_t getLevelAverage(const std::vector<std::string>& keys) const;
    int32_t getAverageOfAbilities(const std::vector<std::string>& keys) const {
        return getLevelAverage(keys);
    }

    // Counted in the career's statistics as AbilityLevel::addShards does.
    void addShards(const std::string& key, int32_t n, UserStats& stats);
    void promoteAbility(const std::string& key);
    // Levels and shards of every key copied from `other`; no statistic moves.
    void copy(const BoxingAbilities& other);

    void debug() const;

    const char* archiveClassName() const override { return "BoxingAbilities"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);

    std::array<AbilityLevel, kAbilityCount> levels_{};
};

}  // namespace velmora
