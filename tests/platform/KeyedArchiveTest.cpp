// Keyed archive: every field kind round trips, shared objects stay shared, and missing,
// mistyped, unregistered or damaged content reads as defaults without crashing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/runloop/RunLoop.h"

using namespace velmora::platform;

namespace {

struct Item : Archivable {
    std::string name;
    int32_t level = 0;
    std::shared_ptr<Item> next;  // may point anywhere, itself included
    const char* archiveClassName() const override { return "TestItem"; }
    void encodeWithCoder(KeyedArchiver& c) const override {
        c.encodeString("Item.name", name);
        c.encodeInt32("Item.level", level);
        c.encodeObject("Item.next", next);
    }
    void initWithCoder(KeyedUnarchiver& c) override {
        name = c.decodeString("Item.name");
        level = c.decodeInt32("Item.level");
        next = c.decodeObjectOf<Item>("Item.next");
    }
};

// Registered under a name nobody else uses; archived, it is "unknown" unless registered.
struct Stranger : Item {
    const char* archiveClassName() const override { return "TestStranger"; }
};

struct Everything : Archivable {
    int32_t i32 = 0;
    int64_t i64 = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    std::string s;
    std::vector<uint8_t> data;
    std::shared_ptr<Item> one;
    std::vector<std::shared_ptr<Item>> list;
    std::map<std::string, ArchivablePtr> byName;
    std::vector<int64_t> ints;
    std::vector<double> doubles;
    std::vector<std::string> strings;

    const char* archiveClassName() const override { return "TestEverything"; }
    void encodeWithCoder(KeyedArchiver& c) const override {
        c.encodeInt32("E.i32", i32);
        c.encodeInt64("E.i64", i64);
        c.encodeFloat("E.f", f);
        c.encodeDouble("E.d", d);
        c.encodeBool("E.b", b);
        c.encodeString("E.s", s);
        c.encodeData("E.data", data);
        c.encodeObject("E.one", one);
        c.encodeObjectArray("E.list", list);
        std::map<std::string, std::shared_ptr<const Archivable>> named(byName.begin(), byName.end());
        c.encodeObjectDictionary("E.byName", named);
        c.encodeInt64Array("E.ints", ints);
        c.encodeDoubleArray("E.doubles", doubles);
        c.encodeStringArray("E.strings", strings);
    }
    void initWithCoder(KeyedUnarchiver& c) override {
        // Read in another order than written, so the lookup cannot rely on it.
        strings = c.decodeStringArray("E.strings");
        i32 = c.decodeInt32("E.i32");
        i64 = c.decodeInt64("E.i64");
        f = c.decodeFloat("E.f");
        d = c.decodeDouble("E.d");
        b = c.decodeBool("E.b");
        s = c.decodeString("E.s");
        data = c.decodeData("E.data");
        one = c.decodeObjectOf<Item>("E.one");
        list = c.decodeObjectArrayOf<Item>("E.list");
        byName = c.decodeObjectDictionary("E.byName");
        ints = c.decodeInt64Array("E.ints");
        doubles = c.decodeDoubleArray("E.doubles");
    }
};

// Holds two items by value, stored as a dictionary by name (as a boxer holds his
// abilities). With `byReference` set it writes that map in their place instead, so a test
// can store what the value dictionary would never write.
struct Shelf : Item {
    std::array<Item, 2> slots;  // "left", "right"
    std::map<std::string, std::shared_ptr<const Archivable>> byReference;
    const char* archiveClassName() const override { return "TestShelf"; }
    void encodeWithCoder(KeyedArchiver& c) const override {
        Item::encodeWithCoder(c);
        const KeyedArchiver::DictionaryEntry entries[] = {{"left", &slots[0]}, {"right", &slots[1]}};
        if (byReference.empty())
            c.encodeValueDictionary("Shelf.slots", entries);
        else
            c.encodeObjectDictionary("Shelf.slots", byReference);
    }
    void initWithCoder(KeyedUnarchiver& c) override {
        Item::initWithCoder(c);
        c.decodeValueDictionary("Shelf.slots", [this](std::string_view name) -> Archivable* {
            if (name == "left") return &slots[0];
            return name == "right" ? &slots[1] : nullptr;
        });
    }
};

std::shared_ptr<Item> item(const std::string& name, int32_t level) {
    auto i = std::make_shared<Item>();
    i->name = name;
    i->level = level;
    return i;
}

std::shared_ptr<Everything> fullSample() {
    auto e = std::make_shared<Everything>();
    e->i32 = std::numeric_limits<int32_t>::min();
    e->i64 = std::numeric_limits<int64_t>::max();
    e->f = -0.1f;
    e->d = 1.0 / 3.0;
    e->b = true;
    e->s = std::string("Zoë \0 Ørsted", 13);
    e->data = {0, 1, 2, 255, 0};
    e->one = item("one", 7);
    e->list = {item("a", 1), item("b", -2)};
    e->byName = {{"x", item("x", 3)}, {"", item("empty", 4)}};
    e->ints = {0, -1, std::numeric_limits<int64_t>::min(), 1LL << 40};
    e->doubles = {0.0, -0.0, 1e300, std::numeric_limits<double>::denorm_min()};
    e->strings = {"", "Ålesund", "x"};
    return e;
}

class KeyedArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ArchiveRegistry::shared().add<Item>("TestItem");
        ArchiveRegistry::shared().add<Everything>("TestEverything");
    }
};

TEST_F(KeyedArchiveTest, EveryFieldKindRoundTrips) {
    auto in = fullSample();
    auto bytes = KeyedArchiver::archive("root", in);
    auto out = std::dynamic_pointer_cast<Everything>(KeyedUnarchiver::unarchive(bytes, "root"));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->i32, in->i32);
    EXPECT_EQ(out->i64, in->i64);
    EXPECT_EQ(out->f, in->f);
    EXPECT_EQ(out->d, in->d);
    EXPECT_TRUE(out->b);
    EXPECT_EQ(out->s, in->s);
    EXPECT_EQ(out->data, in->data);
    ASSERT_TRUE(out->one);
    EXPECT_EQ(out->one->name, "one");
    EXPECT_EQ(out->one->level, 7);
    ASSERT_EQ(out->list.size(), 2u);
    EXPECT_EQ(out->list[1]->name, "b");
    EXPECT_EQ(out->list[1]->level, -2);
    ASSERT_EQ(out->byName.size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<Item>(out->byName.at(""))->name, "empty");
    EXPECT_EQ(out->ints, in->ints);
    ASSERT_EQ(out->doubles.size(), 4u);
    EXPECT_TRUE(std::signbit(out->doubles[1]));
    EXPECT_EQ(out->doubles[3], in->doubles[3]);
    EXPECT_EQ(out->strings, in->strings);
}

TEST_F(KeyedArchiveTest, TopLevelFieldsAndEncodingAreStable) {
    KeyedArchiver coder;
    coder.encodeInt32("level", 5);
    coder.encodeString("name", "Kid");
    auto bytes = coder.finish();
    // One archive of the same content always has the same bytes (the store's entries
    // are compared and encrypted byte for byte).
    EXPECT_EQ(KeyedArchiver::archive("k", fullSample()), KeyedArchiver::archive("k", fullSample()));

    KeyedUnarchiver reader(bytes);
    ASSERT_TRUE(reader.valid());
    EXPECT_TRUE(reader.containsKey("name"));
    EXPECT_FALSE(reader.containsKey("nothing"));
    EXPECT_EQ(reader.decodeString("name"), "Kid");
    EXPECT_EQ(reader.decodeInt32("level"), 5);
}

TEST_F(KeyedArchiveTest, SharedObjectStaysSharedWithinOneArchive) {
    auto shared = item("shared", 1);
    auto e = std::make_shared<Everything>();
    e->one = shared;
    e->list = {shared, item("twin", 1), shared};
    e->byName = {{"s", shared}};
    auto bytes = KeyedArchiver::archive("root", e);

    auto out = std::dynamic_pointer_cast<Everything>(KeyedUnarchiver::unarchive(bytes, "root"));
    ASSERT_TRUE(out && out->one);
    EXPECT_EQ(out->list[0], out->one);
    EXPECT_EQ(out->list[2], out->one);
    EXPECT_EQ(out->byName.at("s"), out->one);
    EXPECT_NE(out->list[1], out->one);  // equal content is not the same object
    // A second decode builds new objects: two archives never share.
    auto again = std::dynamic_pointer_cast<Everything>(KeyedUnarchiver::unarchive(bytes, "root"));
    EXPECT_NE(again->one, out->one);
}

// Archives made one after another on a thread reuse its tables: the same objects archived
// again are written in full, a small archive after a large one sees none of the large one's
// objects, and an archive made from inside another keeps to its own.
struct Wrapper : Item {
    std::shared_ptr<Item> inner;
    const char* archiveClassName() const override { return "TestWrapper"; }
    void encodeWithCoder(KeyedArchiver& c) const override {
        Item::encodeWithCoder(c);
        c.encodeData("Wrapper.inner", KeyedArchiver::archive("inner", inner));
    }
    void initWithCoder(KeyedUnarchiver& c) override {
        Item::initWithCoder(c);
        inner = std::dynamic_pointer_cast<Item>(
            KeyedUnarchiver::unarchive(c.decodeData("Wrapper.inner"), "inner"));
    }
};

TEST_F(KeyedArchiveTest, ArchivesInARowKeepToTheirOwnObjects) {
    auto decodeList = [](const std::vector<uint8_t>& bytes) {
        auto out = std::dynamic_pointer_cast<Everything>(KeyedUnarchiver::unarchive(bytes, "root"));
        std::vector<std::string> names;
        if (out)
            for (const auto& i : out->list)
                names.push_back(i ? i->name + ":" + std::to_string(i->level) : "-");
        return names;
    };
    auto big = std::make_shared<Everything>();
    for (int i = 0; i < 3000; ++i) {
        std::ostringstream name;
        name << 'n' << i;
        big->list.push_back(item(name.str(), i));
    }
    const auto bigBytes = KeyedArchiver::archive("root", big);
    EXPECT_EQ(decodeList(KeyedArchiver::archive("root", big)), decodeList(bigBytes));
    EXPECT_EQ(decodeList(bigBytes).at(2999), "n2999:2999");

    auto small = std::make_shared<Everything>();
    small->list = {big->list[5], item("new", 1), big->list[5]};
    EXPECT_EQ(decodeList(KeyedArchiver::archive("root", small)),
              (std::vector<std::string>{"n5:5", "new:1", "n5:5"}));

    auto wrapper = std::make_shared<Wrapper>();
    wrapper->name = "outer";
    wrapper->inner = big->list[7];
    small->list = {big->list[7], wrapper, big->list[7]};
    // Tables readied on the background pool take over between two archives.
    KeyedArchiver::prepareInBackground(size_t{4} << 20, 100000);
    const auto before = decodeList(KeyedArchiver::archive("root", big));
    RunLoop::main().waitForBackground();
    EXPECT_EQ(decodeList(KeyedArchiver::archive("root", big)), before);
    EXPECT_EQ(before, decodeList(bigBytes));

    ArchiveRegistry::shared().add<Wrapper>("TestWrapper");
    const auto nested = KeyedArchiver::archive("root", small);
    EXPECT_EQ(decodeList(nested), (std::vector<std::string>{"n7:7", "outer:0", "n7:7"}));
    auto out = std::dynamic_pointer_cast<Everything>(KeyedUnarchiver::unarchive(nested, "root"));
    auto outer = std::dynamic_pointer_cast<Wrapper>(out->list.at(1));
    ASSERT_TRUE(outer && outer->inner);
    EXPECT_EQ(outer->inner->name, "n7");
}

TEST_F(KeyedArchiveTest, CyclesDecodeWithoutRecursingForever) {
    auto a = item("a", 1);
    auto b = item("b", 2);
    a->next = b;
    b->next = a;  // a -> b -> a
    auto self = item("self", 3);
    self->next = self;
    KeyedArchiver coder;
    coder.encodeObject("pair", a);
    coder.encodeObject("self", self);
    auto bytes = coder.finish();
    a->next.reset();  // break the test's own cycles
    self->next.reset();

    KeyedUnarchiver reader(bytes);
    auto outA = reader.decodeObjectOf<Item>("pair");
    ASSERT_TRUE(outA && outA->next);
    EXPECT_EQ(outA->next->name, "b");
    EXPECT_EQ(outA->next->next, nullptr);  // the back reference to an object still being read
    auto outSelf = reader.decodeObjectOf<Item>("self");
    ASSERT_TRUE(outSelf);
    EXPECT_EQ(outSelf->next, nullptr);
}

TEST_F(KeyedArchiveTest, ValueDictionaryIsStoredAsAnObjectDictionary) {
    ArchiveRegistry::shared().add<Shelf>("TestShelf");
    auto byValue = std::make_shared<Shelf>();
    byValue->slots[0].name = "l";
    byValue->slots[0].level = 1;
    byValue->slots[1].name = "r";
    byValue->slots[1].level = 2;
    auto byReference = std::make_shared<Shelf>();
    byReference->byReference = {{"left", item("l", 1)}, {"right", item("r", 2)}};

    auto bytes = KeyedArchiver::archive("root", byValue);
    EXPECT_EQ(bytes, KeyedArchiver::archive("root", byReference));
    auto out = std::dynamic_pointer_cast<Shelf>(KeyedUnarchiver::unarchive(bytes, "root"));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->slots[0].name, "l");
    EXPECT_EQ(out->slots[1].level, 2);
}

TEST_F(KeyedArchiveTest, ValueDictionaryDecodesIntoTheCallersObjects) {
    ArchiveRegistry::shared().add<Shelf>("TestShelf");
    auto right = item("r", 2);
    right->next = item("n", 9);
    auto stranger = std::make_shared<Stranger>();
    stranger->name = "s";
    auto shelf = std::make_shared<Shelf>();
    shelf->byReference = {{"left", stranger}, {"right", right}, {"unknown", item("u", 5)}};
    shelf->next = right;  // the right one is shared with another field

    auto out = std::dynamic_pointer_cast<Shelf>(
        KeyedUnarchiver::unarchive(KeyedArchiver::archive("root", shelf), "root"));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->slots[0].name, "");  // another class: left as it was
    EXPECT_EQ(out->slots[1].name, "r");
    ASSERT_TRUE(out->slots[1].next);
    EXPECT_EQ(out->slots[1].next->name, "n");
    ASSERT_TRUE(out->next);
    EXPECT_EQ(out->next->name, "r");
    EXPECT_EQ(out->next->next, out->slots[1].next);  // references inside stay shared
}

TEST_F(KeyedArchiveTest, ValueDictionaryEntryStillBeingDecodedIsLeftAlone) {
    ArchiveRegistry::shared().add<Shelf>("TestShelf");
    auto outer = item("outer", 1);
    auto shelf = std::make_shared<Shelf>();
    shelf->byReference = {{"left", outer}};
    outer->next = shelf;  // outer -> shelf -> (dictionary) outer
    auto bytes = KeyedArchiver::archive("root", outer);
    outer->next.reset();

    auto out = std::dynamic_pointer_cast<Item>(KeyedUnarchiver::unarchive(bytes, "root"));
    ASSERT_TRUE(out);
    auto inner = std::dynamic_pointer_cast<Shelf>(out->next);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->slots[0].name, "");
    EXPECT_EQ(inner->slots[0].level, 0);
}

TEST_F(KeyedArchiveTest, MissingMistypedAndUnknownReadAsDefaults) {
    auto stranger = std::make_shared<Stranger>();
    stranger->name = "unregistered";
    KeyedArchiver coder;
    coder.encodeString("text", "hello");
    coder.encodeInt64("big", int64_t{1} << 40);
    coder.encodeInt32("small", -9);
    coder.encodeFloat("float", 2.5f);
    coder.encodeObject("stranger", stranger);
    coder.encodeObject("item", item("i", 1));
    coder.encodeObject("nothing", nullptr);
    coder.encodeObjectArray("mixed", std::vector<std::shared_ptr<const Archivable>>{item("k", 1), stranger});
    KeyedUnarchiver r(coder.finish());
    ASSERT_TRUE(r.valid());

    EXPECT_EQ(r.decodeInt32("missing", 42), 42);
    EXPECT_EQ(r.decodeString("missing", "fallback"), "fallback");
    EXPECT_EQ(r.decodeObject("missing"), nullptr);
    EXPECT_TRUE(r.decodeInt64Array("missing").empty());
    // Wrong kinds.
    EXPECT_EQ(r.decodeInt32("text", 7), 7);
    EXPECT_FALSE(r.decodeBool("small"));
    EXPECT_EQ(r.decodeString("small"), "");
    EXPECT_TRUE(r.decodeData("text").empty());
    EXPECT_EQ(r.decodeObject("text"), nullptr);
    EXPECT_TRUE(r.decodeObjectArray("item").empty());
    EXPECT_EQ(r.decodeDouble("text", -1), -1);
    // Integers widen, and narrow only when the value fits; floats and doubles convert.
    EXPECT_EQ(r.decodeInt64("small"), -9);
    EXPECT_EQ(r.decodeInt32("big", 3), 3);
    EXPECT_EQ(r.decodeDouble("float"), 2.5);
    // Classes: only registered ones are made; a cast to the wrong class gives nullptr.
    EXPECT_EQ(r.decodeObject("stranger"), nullptr);
    EXPECT_EQ(r.decodeObjectOf<Everything>("item"), nullptr);
    EXPECT_NE(r.decodeObjectOf<Item>("item"), nullptr);
    EXPECT_EQ(r.decodeObject("nothing"), nullptr);
    auto mixed = r.decodeObjectArray("mixed");
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<Item>(mixed[0])->name, "k");
}

TEST_F(KeyedArchiveTest, DamagedArchivesNeverCrash) {
    auto bytes = KeyedArchiver::archive("root", fullSample());
    // Every cut is detected: the archive must end exactly where its last object does.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        KeyedUnarchiver r(cut);
        EXPECT_FALSE(r.valid()) << "cut at " << n;
        EXPECT_EQ(r.decodeObject("root"), nullptr);
    }
    // Every single bit flipped: may still decode (a flipped value is still a value) but
    // must never crash or read out of bounds (ASan checks that).
    size_t stillValid = 0;
    for (size_t i = 0; i < bytes.size() * 8; ++i) {
        auto flipped = bytes;
        flipped[i / 8] ^= static_cast<uint8_t>(1u << (i % 8));
        KeyedUnarchiver r(flipped);
        if (r.valid()) ++stillValid;
        auto out = std::dynamic_pointer_cast<Everything>(r.decodeObject("root"));
        if (out) (void)out->list.size();
    }
    EXPECT_LT(stillValid, bytes.size() * 8);
    bytes.push_back(0);  // trailing bytes are damage too
    EXPECT_FALSE(KeyedUnarchiver(bytes).valid());
}

TEST_F(KeyedArchiveTest, HostileCountsAndDepthAreRefused) {
    auto hand = [](std::vector<uint8_t> body) {
        const uint8_t header[] = {'V', 'K', 'A', '1', 1, 0, 0, 0};
        std::vector<uint8_t> a(sizeof header + body.size());
        std::copy(std::begin(header), std::end(header), a.begin());
        std::copy(body.begin(), body.end(), a.begin() + sizeof header);
        return a;
    };
    // A key count far beyond the input, and an object count of 2^63.
    EXPECT_FALSE(KeyedUnarchiver(hand({0xff, 0xff, 0xff, 0xff, 0x0f})).valid());
    EXPECT_FALSE(
        KeyedUnarchiver(hand({0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01})).valid());
    // A reference to an object that does not exist.
    EXPECT_FALSE(KeyedUnarchiver(hand({1, 1, 'k', 1, 0, 1, 7, 0, 5})).valid());
    // Well formed: one key "k", the root holding object reference 0 (none).
    EXPECT_TRUE(KeyedUnarchiver(hand({1, 1, 'k', 1, 0, 1, 7, 0, 0})).valid());
    EXPECT_FALSE(KeyedUnarchiver(std::vector<uint8_t>{}).valid());

    // A chain deeper than the decoder follows: it stops with nullptr instead of
    // exhausting the stack.
    auto head = item("0", 0);
    auto tail = head;
    for (int i = 1; i < 2000; ++i) {
        tail->next = item(std::to_string(i), i);
        tail = tail->next;
    }
    auto bytes = KeyedArchiver::archive("root", head);
    auto out = std::dynamic_pointer_cast<Item>(KeyedUnarchiver::unarchive(bytes, "root"));
    ASSERT_TRUE(out);
    int depth = 0;
    for (auto p = out; p; p = p->next) ++depth;
    EXPECT_GT(depth, 100);
    EXPECT_LT(depth, 2000);
    // Drop the chains link by link (a recursive destructor chain this long is fine, but
    // keep the test independent of stack size).
    for (auto* chain : {&head, &out}) {
        while (*chain) *chain = std::move((*chain)->next);
    }
}

TEST_F(KeyedArchiveTest, RandomBytesNeverCrash) {
    std::mt19937 rng(12345);
    auto valid = KeyedArchiver::archive("root", fullSample());
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> bytes = valid;
        // Overwrite a random stretch with random bytes.
        size_t at = rng() % bytes.size();
        size_t len = 1 + rng() % 16;
        for (size_t i = at; i < std::min(bytes.size(), at + len); ++i) bytes[i] = static_cast<uint8_t>(rng());
        KeyedUnarchiver r(bytes);
        (void)r.decodeObject("root");
    }
}

}  // namespace
