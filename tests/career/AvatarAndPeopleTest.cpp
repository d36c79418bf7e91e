// Face avatars, staff portraits and the person records.
#include "CareerCoreFixture.h"
#include "career/AvatarManager.h"
#include "career/BoxingPerson.h"
#include "foundation/GameUUIDFactory.h"
#include "platform/archive/KeyedUnarchiver.h"

namespace velmora::test {
namespace {

using AvatarTest = CareerCoreFixture;

TEST_F(AvatarTest, SaveStringRoundTripsInItsOwnFieldOrder) {
    // The constructor takes the hair colour right after the hair index, but the text uses another
    // order. The values differ enough for a text written in constructor order to fail, and the way
    // back must use the same order as the way out.
    AvatarContainer a(1, 2, 3, 3, 1, 2, 4, 4, 9, 0);
    EXPECT_EQ(a.toSaveString(), "1|2|3|1|4|2|3|4|9|0");
    AvatarContainer b;
    b.fromSaveString(a.toSaveString());
    EXPECT_TRUE(b == a);
}

TEST_F(AvatarTest, DamagedSaveStringsGiveImagesThatExist) {
    // A bad field becomes 0 by itself, not the nearest valid number, and its neighbours keep their
    // values: in the third row 99 and -1 become 0 while 8 stays. Missing fields are 0, "5x" reads
    // as 5, and empty fields still hold their place, so the 9 lands in the ninth.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {{"1|2", "1|2|0|0|0|0|0|0|0|0"},
                 {"", "0|0|0|0|0|0|0|0|0|0"},
                 {"99|-1|8|2|7|9|4|4|10|3", "0|0|8|0|7|0|4|4|0|0"},
                 {"abc|5x|||||||9|0", "0|5|0|0|0|0|0|0|9|0"}};
    for (const auto& c : cases) {
        AvatarContainer a;
        a.fromSaveString(c.text);
        EXPECT_EQ(a.toSaveString(), c.expected) << c.text;
        EXPECT_TRUE(a.isValid());
        EXPECT_TRUE(AvatarBuilder::getHairImage(a.hairIndx, a.hairColour));
    }
}

TEST_F(AvatarTest, CyclingPartsAndColoursWraps) {
    // Hair 8, colour 4 and gloves 9 are the last entries of their lists, so one step from each
    // must wrap to 0. Tattoos have a single entry, so stepping stays on 0.
    AvatarContainer a(0, 0, 8, 4, 0, 0, 0, 0, 9, 0);
    AvatarBuilder::nextHairIndx(a);
    EXPECT_EQ(a.hairIndx, 0);
    a.hairIndx = 7;
    AvatarBuilder::nextHairIndx(a);
    EXPECT_EQ(a.hairIndx, 8);
    AvatarBuilder::nextGlovesIndx(a);
    EXPECT_EQ(a.glovesIndx, 0);
    AvatarBuilder::nextTattooIndx(a);
    EXPECT_EQ(a.tattooIndx, 0);
    AvatarBuilder::nextHairColour(a);
    EXPECT_EQ(a.hairColour, 0u);
    EXPECT_EQ(a.hairIndx, 8);
    EXPECT_EQ(AvatarBuilder::getHairImage(7, ColourRed), "HairRed7.png");
    EXPECT_EQ(AvatarBuilder::getEyeBrowImage(1, ColourLightBrown), "EyeBrowLightBrown1.png");
    // One past the last hair index, and below it one past the last colour, gives no name instead
    // of a file that does not exist.
    EXPECT_FALSE(AvatarBuilder::getHairImage(9, ColourRed));
    EXPECT_FALSE(AvatarBuilder::getHairImage(1, 5));
}

TEST_F(AvatarTest, ShavingNeverChangesAShavedHead) {
    const struct {
        int32_t hair;
        bool total;
        int32_t expected;
    } cases[] = {{3, true, 0}, {3, false, 7}, {0, false, 0}, {7, true, 7}};
    // Indices 0 and 7 both count as shaved: a total shave gives 0, the other kind gives 7. A head
    // already at either one keeps its index, whichever kind is asked for.
    for (const auto& c : cases) {
        AvatarContainer a(0, 0, c.hair, 2, 0, 0, 0, 0, 0, 0);
        a.makeBald(c.total);
        EXPECT_EQ(a.hairIndx, c.expected);
        EXPECT_EQ(a.hairColour, 2u);
        EXPECT_TRUE(a.isHairShaved());
    }
}

TEST_F(AvatarTest, RandomAvatarsStayInTheirLists) {
    for (int i = 0; i < 300; ++i) {
        auto a = AvatarBuilder::getRandomAvatar();
        EXPECT_TRUE(a->isValid());
        EXPECT_EQ(a->tattooIndx, 0);
    }
    auto a = AvatarBuilder::getRandomAvatar();
    auto copy = a->copy();
    // If the copy shared its object with the source, this write would change both and the
    // comparison below would fail. The modulo keeps the index within the six faces.
    copy->faceIndx = (a->faceIndx + 1) % 6;
    EXPECT_NE(copy->faceIndx, a->faceIndx);
}

TEST_F(AvatarTest, PortraitListsSplitTheNumbersOnce) {
    AvatarManager m;
    EXPECT_EQ(m.getMaleAvatars().size(), 137u);
    EXPECT_EQ(m.getFemaleAvatars().size(), 101u);
    EXPECT_EQ(m.getUserPlayerAvatars().size(), 27u);
    std::vector<int32_t> all = m.getMaleAvatars();
    // The begin and end iterators come from two calls, which is valid only while the getter
    // returns a reference to one and the same list.
    all.insert(all.end(), m.getFemaleAvatars().begin(), m.getFemaleAvatars().end());
    std::sort(all.begin(), all.end());
    // After sorting, position i must hold i + 1, which rules out gaps and numbers found in both
    // lists; 137 + 101 = 238.
    for (int32_t i = 0; i < 238; ++i) EXPECT_EQ(all[static_cast<size_t>(i)], i + 1);
    EXPECT_EQ(AvatarManager::getAvatarName(7), "av7.png");
    // The male list is whatever the female list leaves out of 1 to the given count, in rising
    // order.
    EXPECT_EQ(AvatarManager::buildMaleFromFemale({}, 3), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(AvatarManager::buildMaleFromFemale({2, 3}, 3), (std::vector<int32_t>{1}));
    // The draws are random, so many are needed: an excluded number that slipped in would very
    // probably turn up within 500 tries.
    for (int i = 0; i < 500; ++i) {
        int32_t f = m.getRandomFemaleAvatar(), male = m.getRandomMaleAvatar();
        EXPECT_TRUE(f != 1 && f != 2 && f != 238);
        EXPECT_TRUE(male != 7 && male != 237);
    }
}

using PersonTest = CareerCoreFixture;

TEST_F(PersonTest, NamesAndInitials) {
    BoxingPerson p;
    // An empty first name must leave no stray space or dot before the surname.
    p.setName("", "Keller");
    EXPECT_EQ(p.getName(), "Keller");
    EXPECT_EQ(p.getInitialAndSurname(true), "Keller");
    p.setName("Anna", "Keller");
    EXPECT_EQ(p.getName(), "Anna Keller");
    EXPECT_EQ(p.getInitialAndSurname(true), "A. Keller");
    EXPECT_EQ(p.getInitialAndSurname(false), "AKeller");
    // The first letter takes two bytes in UTF-8, so the initial has to be cut by character; a
    // single byte would be broken text.
    p.setName("Élodie", "Roux");
    EXPECT_EQ(p.getInitialAndSurname(true), "É. Roux");
    // A single word becomes the surname. With more words the first space splits the name, and the
    // rest stays together in the surname.
    p.setFromFullName("Cher");
    EXPECT_EQ(p.firstName(), "");
    EXPECT_EQ(p.surname(), "Cher");
    p.setFromFullName("Juan Manuel Marquez");
    EXPECT_EQ(p.firstName(), "Juan");
    EXPECT_EQ(p.surname(), "Manuel Marquez");
}

TEST_F(PersonTest, SpecialListOperations) {
    BoxingPerson p;
    p.setSpecialAbilities({4, 9, 4, 12});
    // Only the first 4 is replaced and it keeps its place; the second 4 stays. Replacing a number
    // that is not in the list, as with 50 below, changes nothing.
    p.replaceSpecialAbility(4, 30);
    EXPECT_EQ(p.specialAbilities(), (std::vector<int32_t>{30, 9, 4, 12}));
    p.replaceSpecialAbility(50, 1);
    EXPECT_EQ(p.specialAbilities(), (std::vector<int32_t>{30, 9, 4, 12}));
    p.addSpecialAbility(9);
    // No 9 may remain, even though one was in the list before another was added.
    p.removeSpecialAbility(9);
    EXPECT_EQ(p.specialAbilities(), (std::vector<int32_t>{30, 4, 12}));
    EXPECT_TRUE(p.isSpecialUsed(12));
    EXPECT_FALSE(p.isSpecialUsed(9));
}

TEST_F(PersonTest, ReadingKeepsIdAndRandomNumberWithoutDrawingNewOnes) {
    host().root();  // registers the saved classes
    auto p = std::make_shared<BoxingPerson>();
    p->init();
    p->setName("Anna", "Keller");
    // The last two numbers test the range check on reading: 57 survives, while 58 and -1 are
    // dropped.
    p->setSpecialAbilities({3, 57, 58, -1});
    auto bytes = platform::KeyedArchiver::archive("p", p);
    // Taken after init, so any id drawn while reading would show as a changed counter.
    const int32_t counterBefore = GameUUIDFactory::sharedInstance().gameUUID();
    auto read = platform::KeyedUnarchiver::unarchive(bytes, "p");
    auto copy = std::dynamic_pointer_cast<BoxingPerson>(read);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->uuid(), p->uuid());
    EXPECT_EQ(copy->rand(), p->rand());
    EXPECT_EQ(GameUUIDFactory::sharedInstance().gameUUID(), counterBefore);
    EXPECT_EQ(copy->getName(), "Anna Keller");
    EXPECT_EQ(copy->specialAbilities(), (std::vector<int32_t>{3, 57}));
    EXPECT_NE(copy.get(), p.get());
}

}  // namespace
}  // namespace velmora::test
