// One list of saved fields serving both directions: the writer puts down exactly what the
// archiver's own calls would, and the reader's conversions keep damage visible to validate().
// A key the class does not write, or one it always writes gone missing, is damage the
// decoder reports.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <variant>

#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "support/ArchiveEdit.h"

using namespace velmora::platform;
using velmora::test::ArchiveEdit;

namespace {

// Archives small test records, decodes them again and compares bytes, values and the damage flag.
// FieldsRecord is the record under test: a single template walks its fields with a writer or a
// reader. Two helper types archive under the same class name, one calling the archiver directly
// and one storing raw values, so their output can be compared with the record's or decoded as one.
// Decoding finds classes by name, so the fixture registers them before each test. The last test
// alters finished archives key by key and asks the decoder about damage after the root object is
// decoded.
enum class FieldsKind : uint64_t { First, Second };

// Calls the coder directly instead of going through a field list. The key is stored with its
// prefix, "Leaf.n", and the edits in the last test must spell it the same way.
struct FieldsLeaf : Archivable {
    int32_t n = 0;
    const char* archiveClassName() const override { return "TestFieldsLeaf"; }
    void encodeWithCoder(KeyedArchiver& c) const override { c.encodeInt32("Leaf.n", n); }
    void initWithCoder(KeyedUnarchiver& c) override { n = c.decodeInt32("Leaf.n"); }
};

std::shared_ptr<FieldsLeaf> leaf(int32_t n) {
    auto l = std::make_shared<FieldsLeaf>();
    l->n = n;
    return l;
}

struct FieldsRecord : Archivable {
    FieldsKind kind = FieldsKind::First;
    // Held in 64 bits but stored as an int32, so reading a negative stored value has to settle how
    // it widens.
    uint64_t wide = 0;
    int64_t big = 0;
    float ratio = 0;
    bool flag = false;
    std::string name;
    std::optional<std::string> note;
    int32_t spare = 0;  // older saves lack it
    // Remembers whether the number is whole or fractional: comparing two variants also compares
    // which alternative they hold, so int64 9 and double 9.0 are unequal.
    std::variant<int64_t, double> number = int64_t{0};
    std::shared_ptr<FieldsLeaf> one;
    std::vector<std::shared_ptr<FieldsLeaf>> many;
    std::map<std::string, std::shared_ptr<FieldsLeaf>> named;
    // Stored as 64-bit integers, so writing widens each element, while reading may meet values
    // that do not fit an int32.
    std::vector<int32_t> codes;

    // Self is deduced as const FieldsRecord when encoding and as plain FieldsRecord when decoding,
    // so the same lines serve both. A field added here is written and read together, but
    // FieldsByHand needs the matching call or the byte comparison fails.
    template <class Self, class Io>
    static void serialise(Self& self, Io io) {
        io.int32("kind", self.kind);
        io.int32("wide", self.wide);
        io.int64("big", self.big);
        io.float32("ratio", self.ratio);
        io.boolean("flag", self.flag);
        io.string("name", self.name);
        io.optionalString("note", self.note);
        // The leave to be absent covers this one field and does not carry over to the next: an
        // archive without "spare" is accepted, one without "number" is damaged.
        io.mayLack().int32("spare", self.spare);
        io.number("number", self.number);
        io.object("one", self.one);
        io.objects("many", self.many);
        io.objectDictionary("named", self.named);
        io.int64Array("codes", self.codes);
    }
    const char* archiveClassName() const override { return "TestFieldsRecord"; }
    void encodeWithCoder(KeyedArchiver& c) const override { serialise(*this, ArchiveWriter(c)); }
    void initWithCoder(KeyedUnarchiver& c) override { serialise(*this, ArchiveReader(c)); }
};

// Fills each field with something other than its default, so a field that was skipped would show.
// The optional string and "spare" are set too, which gives the damage test keys to remove.
std::shared_ptr<FieldsRecord> sample() {
    auto r = std::make_shared<FieldsRecord>();
    r->kind = FieldsKind::Second;
    r->wide = 40;
    // The lowest int64 needs all 64 bits, so passing through a narrower type would change it.
    r->big = std::numeric_limits<int64_t>::min();
    r->ratio = 0.25f;
    r->flag = true;
    r->name = "Ørsted";
    // An empty string that is present, which must come back as present and not as nullopt.
    r->note = "";
    r->spare = 6;
    r->number = int64_t{-3};
    r->one = leaf(1);
    r->many = {leaf(2), leaf(3)};
    r->named = {{"b", leaf(5)}, {"a", leaf(4)}};
    r->codes = {0, -7, 34};
    return r;
}

// The same fields written by hand, call by call, as the classes wrote them before they
// listed their fields once.
struct FieldsByHand : FieldsRecord {
    void encodeWithCoder(KeyedArchiver& c) const override {
        c.encodeInt32("kind", static_cast<int32_t>(kind));
        c.encodeInt32("wide", static_cast<int32_t>(wide));
        c.encodeInt64("big", big);
        c.encodeFloat("ratio", ratio);
        c.encodeBool("flag", flag);
        c.encodeString("name", name);
        // An absent note writes no key at all, which is how the reader can tell it from an empty
        // one.
        if (note) c.encodeString("note", *note);
        c.encodeInt32("spare", spare);
        // std::get throws if the variant holds a double, so this encoder suits only records with a
        // whole number, as in sample().
        c.encodeInt64("number", std::get<int64_t>(number));
        c.encodeObject("one", one);
        c.encodeObjectArray("many", many);
        // A map of leaf pointers does not convert to a map of const Archivable pointers, so a new
        // map is built from the range, converting each entry.
        c.encodeObjectDictionary(
            "named", std::map<std::string, std::shared_ptr<const Archivable>>(named.begin(), named.end()));
        c.encodeInt64Array("codes", std::vector<int64_t>(codes.begin(), codes.end()));
    }
};

// Stored values put down directly, to read back through the field list.
struct FieldsStored : Archivable {
    int32_t kind = 0;
    int32_t wide = 0;
    std::vector<int64_t> codes;
    // Borrowing the record's class name makes the decoder build a FieldsRecord from these bytes,
    // so this type needs no registration and its own initWithCoder stays empty.
    const char* archiveClassName() const override { return "TestFieldsRecord"; }
    void encodeWithCoder(KeyedArchiver& c) const override {
        c.encodeInt32("kind", kind);
        c.encodeInt32("wide", wide);
        c.encodeInt64("number", 9);
        c.encodeInt64Array("codes", codes);
    }
    void initWithCoder(KeyedUnarchiver&) override {}
};

class ArchiveFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ArchiveRegistry::shared().add<FieldsLeaf>("TestFieldsLeaf");
        ArchiveRegistry::shared().add<FieldsRecord>("TestFieldsRecord");
    }
    // Gives null when the root is not a FieldsRecord, so callers assert the result before using
    // it.
    static std::shared_ptr<FieldsRecord> read(const std::vector<uint8_t>& bytes) {
        return std::dynamic_pointer_cast<FieldsRecord>(KeyedUnarchiver::unarchive(bytes, "root"));
    }
};

TEST_F(ArchiveFieldsTest, WriterPutsDownTheBytesOfTheArchiversOwnCalls) {
    auto byList = sample();
    auto byHand = std::make_shared<FieldsByHand>();
    // Copies just the FieldsRecord part, sharing the same leaf objects, so the two archives can
    // differ only through their encoders.
    static_cast<FieldsRecord&>(*byHand) = *byList;
    EXPECT_EQ(KeyedArchiver::archive("root", byList), KeyedArchiver::archive("root", byHand));
}

TEST_F(ArchiveFieldsTest, ReaderGivesBackWhatTheWriterPutDown) {
    auto in = sample();
    const auto bytes = KeyedArchiver::archive("root", in);
    auto out = read(bytes);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->kind, FieldsKind::Second);
    EXPECT_EQ(out->wide, 40u);
    EXPECT_EQ(out->big, in->big);
    EXPECT_EQ(out->ratio, 0.25f);
    EXPECT_TRUE(out->flag);
    EXPECT_EQ(out->name, in->name);
    EXPECT_EQ(out->note, std::optional<std::string>(""));
    EXPECT_EQ(out->number, (std::variant<int64_t, double>(int64_t{-3})));
    ASSERT_TRUE(out->one);
    EXPECT_EQ(out->one->n, 1);
    ASSERT_EQ(out->many.size(), 2u);
    EXPECT_EQ(out->many[1]->n, 3);
    ASSERT_EQ(out->named.size(), 2u);
    EXPECT_EQ(out->named.at("a")->n, 4);
    EXPECT_EQ(out->codes, in->codes);
}

TEST_F(ArchiveFieldsTest, StoredNumbersConvertWithoutHidingDamage) {
    // 2^40 has 32 zero low bits, so cutting it to an int32 would give a plausible 0. The codes
    // {2^40, -1, -2^40, 12} would then read as {0, -1, 0, 12}; the expected result is {-1, 12}.
    constexpr int64_t kBeyond = int64_t{1} << 40;
    const struct {
        int32_t stored;
        uint64_t wide;
        FieldsKind kind;
    } cases[] = {
        {5, 5, FieldsKind{5}},
        // Negative numbers in unsigned fields keep their 32 bits: far above any valid value.
        {-1, 0xFFFFFFFFu, FieldsKind{0xFFFFFFFFu}},
        {std::numeric_limits<int32_t>::min(), 0x80000000u, FieldsKind{0x80000000u}},
    };
    for (const auto& c : cases) {
        auto stored = std::make_shared<FieldsStored>();
        stored->kind = stored->wide = c.stored;
        stored->codes = {kBeyond, -1, -kBeyond, 12};
        auto out = read(KeyedArchiver::archive("root", stored));
        ASSERT_TRUE(out);
        EXPECT_EQ(out->wide, c.wide) << c.stored;
        EXPECT_EQ(out->kind, c.kind) << c.stored;
        // Numbers the element type cannot hold are left out rather than cut to fit.
        EXPECT_EQ(out->codes, (std::vector<int32_t>{-1, 12}));
    }
}

TEST_F(ArchiveFieldsTest, ReadingOverAnObjectLeavesNothingOfItsOldValues) {
    for (bool withNote : {false, true}) {
        // Encodes keys at the top level with no root object, so the field list can be run over an
        // existing record instead of one freshly made by the decoder.
        KeyedArchiver archiver;
        archiver.encodeDouble("number", 9.5);
        if (withNote) archiver.encodeString("note", "kept");
        KeyedUnarchiver coder(archiver.finish());
        FieldsRecord record;
        record.note = "left over";
        record.number = 0.5;  // this record keeps doubles
        record.codes = {1, 2};
        FieldsRecord::serialise(record, ArchiveReader(coder));
        EXPECT_EQ(record.note, withNote ? std::optional<std::string>("kept") : std::nullopt);
        EXPECT_EQ(record.number, (std::variant<int64_t, double>(9.5)));
        // The archive has no "codes" key, and the old {1, 2} must still be cleared.
        EXPECT_TRUE(record.codes.empty());
    }
}

TEST_F(ArchiveFieldsTest, KeysTheClassDoesNotWriteOrAlwaysWritesAreDamage) {
    const auto whole = KeyedArchiver::archive("root", sample());
    // An archive opened and written back without edits must be byte-identical; otherwise damage
    // seen below could come from the editing helper.
    ASSERT_EQ(ArchiveEdit(whole).bytes(), whole);
    using Edit = std::function<bool(ArchiveEdit&, size_t record, size_t leaf)>;
    const struct {
        const char* name;
        Edit edit;
        bool damaged;
    } cases[] = {
        {"untouched", [](ArchiveEdit&, size_t, size_t) { return true; }, false},
        {"an optional string left out",
         [](ArchiveEdit& e, size_t r, size_t) { return e.removeKey(r, "note"); }, false},
        {"a key older saves lack left out",
         [](ArchiveEdit& e, size_t r, size_t) { return e.removeKey(r, "spare"); }, false},
        {"the always-written key after it left out",
         [](ArchiveEdit& e, size_t r, size_t) { return e.removeKey(r, "number"); }, true},
        {"an always-written key left out",
         [](ArchiveEdit& e, size_t r, size_t) { return e.removeKey(r, "big"); }, true},
        {"a key renamed", [](ArchiveEdit& e, size_t r, size_t) { return e.renameKey(r, "wide", "widE"); },
         true},
        {"an unknown key added", [](ArchiveEdit& e, size_t r, size_t) { return e.addInt32(r, "stray", 1); },
         true},
        {"an unknown key added at the top level",
         [](ArchiveEdit& e, size_t, size_t) { return e.addInt32(0, "stray", 1); }, true},
        {"a nested object's key renamed",
         [](ArchiveEdit& e, size_t, size_t l) { return e.renameKey(l, "Leaf.n", "Leaf.N"); }, true},
        // The leaf reads its key by hand, not through a field list: nothing is required.
        {"a key left out of an object read by hand",
         [](ArchiveEdit& e, size_t, size_t l) { return e.removeKey(l, "Leaf.n"); }, false},
    };
    for (const auto& c : cases) {
        // Each case starts from the whole archive, so edits do not add up.
        ArchiveEdit edit(whole);
        ASSERT_TRUE(edit.ok());
        // An edit that reports failure stops the test, since an archive left unchanged would let
        // the undamaged cases pass without proving anything.
        ASSERT_TRUE(
            c.edit(edit, edit.objectsOf("TestFieldsRecord").at(0), edit.objectsOf("TestFieldsLeaf").at(0)))
            << c.name;
        // Uses the unarchiver directly rather than read(), because keysDamaged() has to be asked
        // of the same coder after it has decoded the root.
        KeyedUnarchiver coder(edit.bytes());
        auto out = std::dynamic_pointer_cast<FieldsRecord>(coder.decodeObject("root"));
        ASSERT_TRUE(out) << c.name;  // decoded as always; the caller weighs the damage
        EXPECT_EQ(coder.keysDamaged(), c.damaged) << c.name;
    }
}

}  // namespace
