// The career store's two directions over a ten-season-sized world: archive and encrypt
// (a save), decrypt and decode (a load). Each should stay well under 10 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/store/EncryptedStore.h"

using namespace velmora::platform;

namespace {

// The smallest and most numerous object of the world, mixing integer, float, double and bool
// fields. Each key must read the same in the encoder and the decoder, with the same type, or the
// field does not survive the round trip.
struct Ability : Archivable {
    int32_t currentLevel = 0, maxLevel = 0, shards = 0;
    float progress = 0;
    double bonus = 0;
    bool locked = false;
    const char* archiveClassName() const override { return "BenchAbility"; }
    void encodeWithCoder(KeyedArchiver& c) const override {
        c.encodeInt32("AbilityLevel.currentLevel", currentLevel);
        c.encodeInt32("AbilityLevel.maxLevel", maxLevel);
        c.encodeInt32("AbilityLevel.shards", shards);
        c.encodeFloat("AbilityLevel.progress", progress);
        c.encodeDouble("AbilityLevel.bonus", bonus);
        c.encodeBool("AbilityLevel.locked", locked);
    }
    void initWithCoder(KeyedUnarchiver& c) override {
        currentLevel = c.decodeInt32("AbilityLevel.currentLevel");
        maxLevel = c.decodeInt32("AbilityLevel.maxLevel");
        shards = c.decodeInt32("AbilityLevel.shards");
        progress = c.decodeFloat("AbilityLevel.progress");
        bonus = c.decodeDouble("AbilityLevel.bonus");
        locked = c.decodeBool("AbilityLevel.locked");
    }
};

// Held by shared pointer from many boxers, so the archiver meets the same object repeatedly.
struct Country : Archivable {
    std::string code;
    const char* archiveClassName() const override { return "BenchCountry"; }
    void encodeWithCoder(KeyedArchiver& c) const override { c.encodeString("Country.code", code); }
    void initWithCoder(KeyedUnarchiver& c) override { code = c.decodeString("Country.code"); }
};

// These two sizes fix the key tables, the arrays in `Boxer` and its loops. A table given fewer
// names than its size would end in null keys.
constexpr int kStrings = 15;
constexpr int kInts = 25;
const char* const kStringKeys[kStrings] = {
    "Person.firstName",    "Person.surname",       "Person.nickname",       "BoxingPerson.avatar",
    "BoxingPerson.gym",    "BoxingPerson.trainer", "BoxingPerson.hometown", "BoxingPerson.style",
    "BoxingPerson.stance", "BoxingPerson.motto",   "BoxingPerson.walkout",  "BoxingPerson.robe",
    "BoxingPerson.gloves", "BoxingPerson.sponsor", "BoxingPerson.rival"};
// The position in this table also picks the stored width: indexes divisible by 3 are written as
// 64-bit values, the others as 32-bit. `_uuid` (0) and `BoxingPerson.money` (18) are 64-bit,
// `Person.age` (1) is 32-bit, so inserting a name shifts the width of those after it.
const char* const kIntKeys[kInts] = {"_uuid",
                                     "Person.age",
                                     "BoxingPerson.boxingClass",
                                     "BoxingPerson.wins",
                                     "BoxingPerson.losses",
                                     "BoxingPerson.draws",
                                     "BoxingPerson.kos",
                                     "BoxingPerson.reputation",
                                     "BoxingPerson.fans",
                                     "BoxingPerson.injuryWeeks",
                                     "BoxingPerson.suspendWeeks",
                                     "BoxingPerson.rank",
                                     "BoxingPerson.bestRank",
                                     "BoxingPerson.titles",
                                     "BoxingPerson.defences",
                                     "BoxingPerson.weight",
                                     "BoxingPerson.height",
                                     "BoxingPerson.reach",
                                     "BoxingPerson.money",
                                     "BoxingPerson.purse",
                                     "BoxingPerson.medals",
                                     "BoxingPerson.shardsFit",
                                     "BoxingPerson.shardsDef",
                                     "BoxingPerson.shardsOff",
                                     "BoxingPerson.lastFightWeek"};

struct Boxer : Archivable {
    std::string strings[kStrings];
    int64_t ints[kInts] = {};
    std::shared_ptr<Country> country;
    std::vector<std::shared_ptr<Ability>> abilities;
    std::vector<int64_t> specials;
    const char* archiveClassName() const override { return "BenchBoxer"; }
    void encodeWithCoder(KeyedArchiver& c) const override {
        for (int i = 0; i < kStrings; ++i) c.encodeString(kStringKeys[i], strings[i]);
        // The narrowing loses nothing here, because `tenSeasonWorld` keeps the values below
        // 5,000,000.
        for (int i = 0; i < kInts; ++i)
            i % 3 ? c.encodeInt32(kIntKeys[i], static_cast<int32_t>(ints[i]))
                  : c.encodeInt64(kIntKeys[i], ints[i]);
        c.encodeObject("BoxingPerson.country", country);
        c.encodeObjectArray("BoxingPerson.abilities", abilities);
        c.encodeInt64Array("BoxingPerson.specials", specials);
    }
    void initWithCoder(KeyedUnarchiver& c) override {
        for (int i = 0; i < kStrings; ++i) strings[i] = c.decodeString(kStringKeys[i]);
        // The same `i % 3` test as in the encoder; the two must change together.
        for (int i = 0; i < kInts; ++i)
            ints[i] = i % 3 ? c.decodeInt32(kIntKeys[i]) : c.decodeInt64(kIntKeys[i]);
        country = c.decodeObjectOf<Country>("BoxingPerson.country");
        abilities = c.decodeObjectArrayOf<Ability>("BoxingPerson.abilities");
        specials = c.decodeInt64Array("BoxingPerson.specials");
    }
};

// The root object, through which one encode or decode call reaches every boxer, ability and
// country.
struct World : Archivable {
    std::vector<std::shared_ptr<Boxer>> boxers;
    const char* archiveClassName() const override { return "BenchWorld"; }
    void encodeWithCoder(KeyedArchiver& c) const override { c.encodeObjectArray("GameData.boxers", boxers); }
    void initWithCoder(KeyedUnarchiver& c) override {
        boxers = c.decodeObjectArrayOf<Boxer>("GameData.boxers");
    }
};

// Ties each archive name to its type, so a decoder can create the object from the name. The names
// must equal what `archiveClassName` returns.
void registerClasses() {
    ArchiveRegistry::shared().add<Ability>("BenchAbility");
    ArchiveRegistry::shared().add<Country>("BenchCountry");
    ArchiveRegistry::shared().add<Boxer>("BenchBoxer");
    ArchiveRegistry::shared().add<World>("BenchWorld");
}

// Fills the one number into the format; a result longer than 63 characters would be cut to fit the
// buffer.
std::string text(const char* format, int n) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

// 895 boxers (the world's rosters) with 32 abilities each, sharing 60 country objects.
std::shared_ptr<World> tenSeasonWorld() {
    std::vector<std::shared_ptr<Country>> countries;
    for (int i = 0; i < 60; ++i) {
        auto c = std::make_shared<Country>();
        c->code = text("C%d", 100 + i);
        countries.push_back(c);
    }
    auto world = std::make_shared<World>();
    for (int b = 0; b < 895; ++b) {
        auto boxer = std::make_shared<Boxer>();
        // Steps of 31 exceed the 15 strings of a boxer, so no two of these texts are equal: boxer
        // 0 has Text0 to Text14, boxer 1 starts at Text31.
        for (int i = 0; i < kStrings; ++i) boxer->strings[i] = text("Text%d", b * 31 + i);
        // Index 1 is `Person.surname`; a longer text replaces the short one set above.
        boxer->strings[1] = text("Surname-of-boxer-number-%d", b);
        // Odd indexes stay below 100 and even ones below 5,000,000. For boxer 1, index 1 gives
        // 112648 % 100 = 48 and index 2 gives 217377. The largest sum, about 9.6 million, fits an
        // int.
        for (int i = 0; i < kInts; ++i) boxer->ints[i] = (b * 7919 + i * 104729) % (i % 2 ? 100 : 5000000);
        // Boxers 0, 60 and 120 point to the same country object, not to copies of it.
        boxer->country = countries[static_cast<size_t>(b) % countries.size()];
        for (int a = 0; a < 32; ++a) {
            auto ability = std::make_shared<Ability>();
            ability->currentLevel = (b + a) % 100;
            ability->maxLevel = 99;
            ability->shards = (b * a) % 250;
            ability->progress = static_cast<float>(a) / 32.0f;
            ability->bonus = b * 0.01 + a;
            ability->locked = (a % 5) == 0;
            boxer->abilities.push_back(ability);
        }
        // The offsets 0, 11 and 23 keep the three numbers distinct after wrapping: boxer 50 gets
        // 50, 3 and 15.
        boxer->specials = {b % 58, (b + 11) % 58, (b + 23) % 58};
        world->boxers.push_back(boxer);
    }
    return world;
}

// The world, the store and one ready encrypted entry, built once and shared by both benchmarks.
// `plain` must stay declared before `store`, because members are constructed in that order and the
// store is given it.
struct Fixture {
    Fixture()
        : plain(std::filesystem::temp_directory_path() / "velmora-bench-unused.plist"),
          store(plain, "BENCHPASSPHRASE00001") {
        registerClasses();
        world = tenSeasonWorld();
        // Encrypted once here, so the load benchmark has its input without timing a save.
        entry = store.encryptEntry(world);
    }
    PlainStore plain;  // never synchronized: the benchmark touches no file
    EncryptedStore store;
    std::shared_ptr<World> world;
    std::vector<uint8_t> entry;
};

// Built on the first call. Both benchmarks call it before their timed loop, so the set-up is never
// part of a figure.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ArchiveAndEncrypt(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        auto entry = f.store.encryptEntry(f.world);
        benchmark::DoNotOptimize(entry.data());
    }
    // The size comes from the fixture's entry, made from the same world as the timed ones.
    state.counters["entry_bytes"] = static_cast<double>(f.entry.size());
}

void BM_DecryptAndDecode(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        // The cast gives null when the decoded root is not a `World`, which the check below
        // reports together with wrong counts.
        auto world = std::dynamic_pointer_cast<World>(f.store.decryptEntry(f.entry));
        // A spot check of the boxer count and the first boxer's abilities, cheap enough to sit
        // inside the timed loop. An error ends the run instead of reporting the time of a failed
        // decode.
        if (!world || world->boxers.size() != 895 || world->boxers[0]->abilities.size() != 32)
            state.SkipWithError("decoded world is wrong");
        benchmark::DoNotOptimize(world.get());
    }
    // One world, 60 countries counted once each, and 895 boxers with 32 abilities apiece: 29,596
    // objects. The numbers repeat those in `tenSeasonWorld` and must follow them.
    state.counters["objects"] = 1 + 60 + 895 * 33;
}

BENCHMARK(BM_ArchiveAndEncrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecryptAndDecode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
