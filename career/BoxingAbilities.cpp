// The 32 abilities of a boxer and the ability-key vocabulary.
#include "career/BoxingAbilities.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "career/SafeConvert.h"
#include "career/WorldTables.h"
#include "foundation/Helper.h"
#include "foundation/HelperMaths.h"
#include "foundation/LanguageHelper.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

enum class ValueText { Percent, Points, Seconds };

struct KeyInfo {
    std::string key;
    const char* nameKey;
    const char* descKey;
    const char* groupKey;
    ShardType shard;
    ValueText valueText;
};

constexpr int kPunchCount = 5, kAspectCount = 4;
// Aspect positions within a punch's four keys.
constexpr int kAccuracy = 0, kDamage = 1, kEnergy = 2, kSpeed = 3;

using L = LanguageHelper;

std::vector<KeyInfo> buildKeyTable() {
    const char* defence = L::key("Punch_DefenceTitle");
    const char* energy = L::key("Punch_EnergyTitle");
    std::vector<KeyInfo> t = {
        {"ABILITY_EVADE", L::key("PlrAbility_EvadeTitle"), L::key("PlrAbility_EvadeDesc"), defence,
         ShardTypeDefense, ValueText::Percent},
        {"ABILITY_BLOCK", L::key("PlrAbility_BlockTitle"), L::key("PlrAbility_BlockDesc"), defence,
         ShardTypeDefense, ValueText::Percent},
        {"ABILITY_ROLL", L::key("PlrAbility_RollTitle"), L::key("PlrAbility_RollDesc"), defence,
         ShardTypeDefense, ValueText::Percent},
        {"ABILITY_DAMAGE", L::key("PlrAbility_DamageTitle"), L::key("PlrAbility_DamageDesc"), defence,
         ShardTypeDefense, ValueText::Points},
        {"ABILITY_ROUND_RECOVERY", L::key("PlrAbility_RoundRecoveryTitle"),
         L::key("PlrAbility_RoundRecoveryDesc"), defence, ShardTypeDefense, ValueText::Points},
        {"ABILITY_BEAT_THE_COUNT", L::key("PlrAbility_BeatTheCountTitle"),
         L::key("PlrAbility_BeatTheCountDesc"), defence, ShardTypeDefense, ValueText::Percent},
        {"ABILITY_KNOCKDOWN_RECOVERY", L::key("PlrAbility_KnockdownRecoveryTitle"),
         L::key("PlrAbility_KnockdownRecoveryDesc"), defence, ShardTypeDefense, ValueText::Points},
        {"ABILITY_ENERGY_TOTAL", L::key("PlrAbility_EnergyTotalTitle"), L::key("PlrAbility_EnergyTotalDesc"),
         energy, ShardTypeFitness, ValueText::Points},
        {"ABILITY_ENERGY_CAPACITY", L::key("PlrAbility_EnergyCapacityTitle"),
         L::key("PlrAbility_EnergyCapacityDesc"), energy, ShardTypeFitness, ValueText::Points},
        {"ABILITY_ENERGY_ROUND_RECOVERY", L::key("PlrAbility_EnergyRoundRecoveryTitle"),
         L::key("PlrAbility_EnergyRoundRecoveryDesc"), energy, ShardTypeFitness, ValueText::Points},
        {"ABILITY_ENERGY_FIGHT_RECOVERY", L::key("PlrAbility_EnergyFightRecoveryTitle"),
         L::key("PlrAbility_EnergyFightRecoveryDesc"), energy, ShardTypeFitness, ValueText::Points},
        {"ABILITY_ENERGY_HIT_THE_CANVAS", L::key("PlrAbility_EnergyHitTheCanvasTitle"),
         L::key("PlrAbility_EnergyHitTheCanvasDesc"), energy, ShardTypeFitness, ValueText::Points},
    };
    static const char* punches[] = {"JAB", "CROSS", "HOOK", "UPPERCUT", "HAYMAKER"};
    static const char* punchGroups[] = {L::key("Punch_JabTitle"), L::key("Punch_CrossTitle"),
                                        L::key("Punch_HookTitle"), L::key("Punch_UppercutTitle"),
                                        L::key("Punch_HaymakerTitle")};
    struct Aspect {
        const char* suffix;
        const char* nameKey;
        const char* descKey;
        ValueText valueText;
    };
    static const Aspect aspects[] = {{"ACCURACY", L::key("PlrAbility_PunchAccuracyTitle"),
                                      L::key("PlrAbility_PunchAccuracyDesc"), ValueText::Percent},
                                     {"DAMAGE", L::key("PlrAbility_PunchDamageTitle"),
                                      L::key("PlrAbility_PunchDamageDesc"), ValueText::Points},
                                     {"ENERGY", L::key("PlrAbility_PunchEnergyTitle"),
                                      L::key("PlrAbility_PunchEnergyDesc"), ValueText::Points},
                                     {"SPEED", L::key("PlrAbility_PunchSpeedTitle"),
                                      L::key("PlrAbility_PunchSpeedDesc"), ValueText::Seconds}};
    for (int p = 0; p < kPunchCount; ++p)
        for (const Aspect& a : aspects)
            t.push_back({std::string("ABILITY_") + punches[p] + "_" + a.suffix, a.nameKey, a.descKey,
                         punchGroups[p], ShardTypeOffense, a.valueText});
    return t;
}

const std::vector<KeyInfo>& keyTable() {
    static const std::vector<KeyInfo> table = buildKeyTable();
    return table;
}

// Looked up by any text (std::string, std::string_view) without building a string.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using KeyIndex = std::unordered_map<std::string, int, KeyHash, std::equal_to<>>;

const KeyIndex& keyIndex() {
    static const KeyIndex index = [] {
        KeyIndex m;
        const auto& t = keyTable();
        for (size_t i = 0; i < t.size(); ++i) m.emplace(t[i].key, static_cast<int>(i));
        return m;
    }();
    return index;
}

const KeyInfo* infoFor(const std::string& key) {
    int i = BoxingAbilities::indexOfKey(key);
    return i < 0 ? nullptr : &keyTable()[static_cast<size_t>(i)];
}

std::vector<std::string> keysInRange(int first, int count) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = first; i < first + count; ++i) out.push_back(keyTable()[static_cast<size_t>(i)].key);
    return out;
}

std::vector<std::string> sortedByDisplayName(std::vector<std::string> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        return BoxingAbilities::getAbilityDisplayName(a).value_or("") <
               BoxingAbilities::getAbilityDisplayName(b).value_or("");
    });
    return keys;
}

std::vector<std::string> maybeSorted(std::vector<std::string> keys, bool sorted) {
    return sorted ? sortedByDisplayName(std::move(keys)) : keys;
}

std::vector<std::string> punchKeys(int punch) {
    return keysInRange(BoxingAbilities::kOffenceFirst + punch * kAspectCount, kAspectCount);
}

// The keys of one aspect across the five punches, in punch order.
std::vector<std::string> aspectKeys(int aspect) {
    std::vector<std::string> out;
    for (int p = 0; p < kPunchCount; ++p)
        out.push_back(
            keyTable()[static_cast<size_t>(BoxingAbilities::kOffenceFirst + p * kAspectCount + aspect)].key);
    return out;
}

}  // namespace

int BoxingAbilities::indexOfKey(std::string_view key) {
    const auto& index = keyIndex();
    auto it = index.find(key);
    return it == index.end() ? -1 : it->second;
}

const std::string& BoxingAbilities::keyAt(int index) {
    return keyTable().at(static_cast<size_t>(index)).key;
}

std::optional<std::string> BoxingAbilities::getAbilityDisplayName(const std::string& key) {
    const KeyInfo* info = infoFor(key);
    if (!info) return std::nullopt;
    return LanguageHelper::get(info->nameKey);
}

std::optional<std::string> BoxingAbilities::getAbilityDisplayName(const std::string& key, bool withGroup) {
    auto name = getAbilityDisplayName(key);
    if (!name || !withGroup) return name;
    return *getAbilityPrefix(key) + ": " + *name;
}

std::optional<std::string> BoxingAbilities::getAbilityPrefix(const std::string& key) {
    const KeyInfo* info = infoFor(key);
    if (!info) return std::nullopt;
    return LanguageHelper::get(info->groupKey);
}

std::optional<std::string> BoxingAbilities::getAbilityDescription(const std::string& key) {
    const KeyInfo* info = infoFor(key);
    if (!info) return std::nullopt;
    return LanguageHelper::get(info->descKey);
}

ShardType BoxingAbilities::getAbilityShardType(const std::string& key) {
    const KeyInfo* info = infoFor(key);
    return info ? info->shard : ShardTypeOffense;
}

std::vector<std::string> BoxingAbilities::listOfDefenseAbilityKeys(bool sorted) {
    return maybeSorted(keysInRange(kDefenseFirst, kDefenseCount), sorted);
}
std::vector<std::string> BoxingAbilities::listOfEnergyAbilityKeys(bool sorted) {
    return maybeSorted(keysInRange(kEnergyFirst, kEnergyCount), sorted);
}
std::vector<std::string> BoxingAbilities::listOfOffenceAbilityKeys(bool sorted) {
    return maybeSorted(keysInRange(kOffenceFirst, kOffenceCount), sorted);
}
std::vector<std::string> BoxingAbilities::listOfJabAbilityKeys(bool sorted) {
    return maybeSorted(punchKeys(0), sorted);
}
std::vector<std::string> BoxingAbilities::listOfCrossAbilityKeys(bool sorted) {
    return maybeSorted(punchKeys(1), sorted);
}
std::vector<std::string> BoxingAbilities::listOfHookAbilityKeys(bool sorted) {
    return maybeSorted(punchKeys(2), sorted);
}
std::vector<std::string> BoxingAbilities::listOfUppercutAbilityKeys(bool sorted) {
    return maybeSorted(punchKeys(3), sorted);
}
std::vector<std::string> BoxingAbilities::listOfHaymakerAbilityKeys(bool sorted) {
    return maybeSorted(punchKeys(4), sorted);
}
std::vector<std::string> BoxingAbilities::listOfSkippingAbilities() {
    return listOfEnergyAbilityKeys(false);
}
std::vector<std::string> BoxingAbilities::listOfShadowBoxAbilities() {
    return listOfDefenseAbilityKeys(false);
}
std::vector<std::string> BoxingAbilities::listOfSparAbilities() {
    return aspectKeys(kAccuracy);
}
std::vector<std::string> BoxingAbilities::listOfSpeedBagAbilities() {
    return aspectKeys(kSpeed);
}
std::vector<std::string> BoxingAbilities::listOfPunchBagAbilities() {
    return aspectKeys(kEnergy);
}
std::vector<std::string> BoxingAbilities::listOfWeightsAbilities() {
    return aspectKeys(kDamage);
}

AbilityLevel* BoxingAbilities::getAbility(const std::string& key) {
    int i = indexOfKey(key);
    return i < 0 ? nullptr : &levels_[static_cast<size_t>(i)];
}

const AbilityLevel* BoxingAbilities::getAbility(const std::string& key) const {
    int i = indexOfKey(key);
    return i < 0 ? nullptr : &levels_[static_cast<size_t>(i)];
}

std::optional<std::string> BoxingAbilities::getMultiplierKey(const std::string& key) {
    int i = indexOfKey(key);
    if (i < kOffenceFirst || (i - kOffenceFirst) % kAspectCount != kEnergy) return std::nullopt;
    return keyAt(i - kEnergy + kDamage);
}

double BoxingAbilities::getMultiplierForKey(const std::string& key) const {
    auto damageKey = getMultiplierKey(key);
    if (!damageKey) return 1.0;
    float damageLevel = static_cast<float>(getAbility(*damageKey)->currentLevel());
    return HelperMaths::map(damageLevel, 0.0f, 99.0f, 1.0f, 2.0f);
}

double BoxingAbilities::getAbilityValue(const std::string& key) const {
    const AbilityLevel* ability = getAbility(key);
    double level = ability ? ability->currentLevel() : 0;
    return getMultiplierForKey(key) * WorldTables::lookupGrid(key, level);
}

std::optional<std::string> BoxingAbilities::getAbilityValueString(const std::string& key) const {
    const KeyInfo* info = infoFor(key);
    if (!info) return std::nullopt;
    double value = getAbilityValue(key);
    char buf[64];
    switch (info->valueText) {
        case ValueText::Percent:
            std::snprintf(buf, sizeof buf, "%.1f%%", value * 100.0);
            return std::string(buf);
        case ValueText::Seconds:
            std::snprintf(buf, sizeof buf, "%.1f", value);
            return std::string(buf) + LanguageHelper::get("Punch_SecsVerySmall");
        case ValueText::Points:
            break;
    }
    return Helper::commasToLongLongNumber(clampedInt64(value)) + " " +
           LanguageHelper::get("Punch_PointsSmall");
}

float BoxingAbilities::getCurrentReputation() const {
    if (levels_.empty()) return 0.0f;
    float sum = 0.0f;
    for (const auto& level : levels_) sum += static_cast<float>(level.currentLevel());
    return sum / static_cast<float>(levels_.size());
}

std::vector<std::string> BoxingAbilities::listOfAbilities(bool sorted) {
    return maybeSorted(keysInRange(0, kAbilityCount), sorted);
}

int32_t BoxingAbilities::getCountReadyForUpgrade(const std::vector<std::string>& keys) const {
    int32_t count = 0;
    for (const auto& key : keys)
        if (const AbilityLevel* a = getAbility(key); a && a->isPromotionAvailable()) ++count;
    return count;
}

bool BoxingAbilities::isAbilitiesMaxed(const std::vector<std::string>& keys) const {
    return std::all_of(keys.begin(), keys.end(), [this](const std::string& key) {
        const AbilityLevel* a = getAbility(key);
        return a && a->isLevelMaxed();
    });
}

bool BoxingAbilities::isAllAbilitiesMaxed() const {
    return isAbilitiesMaxed(listOfAbilities(false));
}

std::vector<std::string> BoxingAbilities::getMaxedAbilityKeys() const {
    std::vector<std::string> out;
    for (int i = 0; i < kAbilityCount; ++i)
        if (levels_[static_cast<size_t>(i)].isLevelMaxed()) out.push_back(keyAt(i));
    return out;
}

std::vector<std::string> BoxingAbilities::getPromotableAbilities() const {
    std::vector<std::string> out;
    for (int i = 0; i < kAbilityCount; ++i)
        if (levels_[static_cast<size_t>(i)].isPromotionAvailable()) out.push_back(keyAt(i));
    return out;
}

int32_t BoxingAbilities::getLevelAverage(const std::vector<std::string>& keys) const {
    if (keys.empty()) return 0;
    int64_t sum = 0;
    for (const auto& key : keys)
        if (const AbilityLevel* a = getAbility(key)) sum += a->currentLevel();
    return static_cast<int32_t>(sum / static_cast<int64_t>(keys.size()));
}

void BoxingAbilities::addShards(const std::string& key, int32_t n, UserStats& stats) {
    if (AbilityLevel* a = getAbility(key)) a->addShards(n, stats);
}

void BoxingAbilities::promoteAbility(const std::string& key) {
    if (AbilityLevel* a = getAbility(key)) a->promote();
}

void BoxingAbilities::copy(const BoxingAbilities& other) {
    for (size_t i = 0; i < levels_.size(); ++i) {
        levels_[i].setCurrentLevel(other.levels_[i].currentLevel());
        levels_[i].setCurrentShards(other.levels_[i].currentShards());
    }
}

void BoxingAbilities::debug() const {
    platform::logLine("------------------");
    platform::logLine("Abilities");
    platform::logLine("------------------");
    for (int i = 0; i < kAbilityCount; ++i) {
        const auto& a = levels_[static_cast<size_t>(i)];
        platform::logLine("%20s %d   L%d", keyAt(i).c_str(), a.currentShards(), a.currentLevel());
    }
    platform::logLine("------------------");
}

namespace {

// The indices of the 32 keys in key order: the order the stored dictionary keeps them in.
const std::array<size_t, BoxingAbilities::kAbilityCount>& indicesInKeyOrder() {
    static const auto order = [] {
        std::array<size_t, BoxingAbilities::kAbilityCount> o{};
        for (size_t i = 0; i < o.size(); ++i) o[i] = i;
        std::sort(o.begin(), o.end(), [](size_t a, size_t b) {
            return BoxingAbilities::keyAt(static_cast<int>(a)) < BoxingAbilities::keyAt(static_cast<int>(b));
        });
        return o;
    }();
    return order;
}

}  // namespace

template <class Self, class Io>
void BoxingAbilities::serialise(Self& self, Io io) {
    // The levels are values of this set, written without the archive's look-up for shared
    // objects (a world holds tens of thousands of them), and read in place.
    constexpr std::string_view key = "UserBoxer.abilityDict";
    const auto& order = indicesInKeyOrder();
    if constexpr (Io::reading) {
        // Keys the stored map lacks keep a fresh ability (level 0, no shards); unknown keys
        // and values of another class are ignored. The n-th stored key is nearly always the
        // n-th in key order, which spares the look-up.
        size_t n = 0;
        io.valueDictionary(key, [&](std::string_view name) -> platform::Archivable* {
            size_t expected = n < order.size() ? order[n] : 0;
            ++n;
            int i = name == keyAt(static_cast<int>(expected)) ? static_cast<int>(expected) : indexOfKey(name);
            return i < 0 ? nullptr : &self.levels_[static_cast<size_t>(i)];
        });
    } else {
        std::array<platform::KeyedArchiver::DictionaryEntry, kAbilityCount> entries;
        for (size_t n = 0; n < order.size(); ++n)
            entries[n] = {keyAt(static_cast<int>(order[n])), &self.levels_[order[n]]};
        io.valueDictionary(key, entries);
    }
}

void BoxingAbilities::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void BoxingAbilities::initWithCoder(platform::KeyedUnarchiver& coder) {
    levels_ = {};
    serialise(*this, platform::ArchiveReader(coder));
}

}  // namespace velmora
