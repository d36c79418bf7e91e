// SortHelper over small stand-ins for the game's element types: fields or getters, held by
// value or through shared pointers, with the fixed keys, tie-breaks and stability.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "foundation/SortHelper.h"

namespace velmora {
namespace {

// Accessors as data members.
struct PersonFields {
    std::string firstName;
    std::string surname;
    std::string tag;  // identifies the element in the expectations
};

// Accessors as member functions, held through shared pointers, as the career holds people.
class Boxer {
public:
    Boxer(std::string first, std::string last, float rep)
        : first_(std::move(first)), last_(std::move(last)), rep_(rep) {}
    const std::string& firstName() const { return first_; }
    const std::string& surname() const { return last_; }
    // Joins both names with a space, or gives the surname alone so that no leading space gets into
    // the comparison.
    std::string getName() const { return first_.empty() ? last_ : first_ + " " + last_; }
    float getReputation() const { return rep_; }

private:
    std::string first_, last_;
    float rep_;
};
using BoxerPtr = std::shared_ptr<Boxer>;

// Reputation is an integer data member here, while Boxer offers a float through a getter.
struct Staff {
    std::string surname;
    int reputation;
};

// Two achievements may share a type; the tag then shows which of them came first.
struct Achievement {
    uint64_t achieveType;
    std::string tag;
};

// The sort goes by the title, and the id tells apart actions whose titles are equal.
struct ResponseAction {
    std::string title;
    int id;
    std::string getTitleString() const { return title; }
};

struct FightHistory {
    int year;
    int weekNo;
    std::string opponent;
};

// The winner field decides which of the two boxers supplies the name for sorting.
struct Result {
    uint64_t boxingClass;
    int winner;  // -1 left won, 0 draw, 1 right won
    BoxerPtr left;
    BoxerPtr right;
};

struct Country {
    std::string name;
};

// Holds no title of its own, so the sorts receive a function that finds one from the type.
struct Special {
    uint64_t specialType;
    int medalCost;
};

// Reduces a sorted list to one string per element, so the complete order is compared in a single
// expectation and a failure prints both lists.
template <class T, class F>
std::vector<std::string> tags(const std::vector<T>& list, F tagOf) {
    std::vector<std::string> out;
    for (const T& e : list) out.push_back(tagOf(e));
    return out;
}

// Bytes are compared as unsigned values: B is 0x42, Z 0x5A, a 0x61 and b 0x62, and the accented
// capital starts with 0xC3 and comes last. As signed characters that byte would be negative and
// come first.
TEST(SortHelperTest, StringsSortByByteValueUppercaseFirst) {
    const std::vector<std::string> names = {"adam", "Zoe", "Bob", "bob", "\xC3\x89mile"};
    EXPECT_EQ(SortHelper::sortStringsAlphabetically(names),
              (std::vector<std::string>{"Bob", "Zoe", "adam", "bob", "\xC3\x89mile"}));
    EXPECT_TRUE(SortHelper::sortStringsAlphabetically(std::vector<std::string>{}).empty());
}

// The other name breaks ties. By surname, Al Smith comes before Ann Smith although listed later;
// by first name, Bob Adams comes before Bob Jones.
TEST(SortHelperTest, PeopleByNames) {
    const std::vector<PersonFields> people = {
        {"Ann", "Smith", "1"}, {"Bob", "Jones", "2"}, {"Al", "Smith", "3"}, {"Bob", "Adams", "4"}};
    const auto tagOf = [](const PersonFields& p) { return p.tag; };
    EXPECT_EQ(tags(SortHelper::sortPeopleBySurname(people), tagOf),
              (std::vector<std::string>{"4", "2", "3", "1"}));
    EXPECT_EQ(tags(SortHelper::sortPeopleByFirstname(people), tagOf),
              (std::vector<std::string>{"3", "1", "4", "2"}));
}

// Reputation runs from high to low while surnames run upwards within a tie. At 55.5 Keller
// therefore passes Morrow, who was listed first.
TEST(SortHelperTest, BoxersByReputationThenSurname) {
    const std::vector<BoxerPtr> boxers = {
        std::make_shared<Boxer>("A", "Morrow", 55.5f), std::make_shared<Boxer>("B", "Keller", 55.5f),
        std::make_shared<Boxer>("C", "Zed", 60.0f), std::make_shared<Boxer>("D", "Abel", 12.0f)};
    const auto sorted = SortHelper::sortBoxerByReputation(boxers);
    EXPECT_EQ(tags(sorted, [](const BoxerPtr& b) { return b->surname(); }),
              (std::vector<std::string>{"Zed", "Keller", "Morrow", "Abel"}));
    EXPECT_EQ(boxers[0]->surname(), "Morrow");  // the argument is left as it was
    EXPECT_EQ(sorted[1], boxers[1]);            // the same objects, not copies
}

TEST(SortHelperTest, StaffByReputationThenSurname) {
    // Adams is listed after Young at the same reputation of 40, so keeping the input order would
    // not give the expected result.
    const std::vector<Staff> staff = {{"Young", 40}, {"Brown", 70}, {"Adams", 40}};
    EXPECT_EQ(tags(SortHelper::sortStaffByReputation(staff), [](const Staff& s) { return s.surname; }),
              (std::vector<std::string>{"Brown", "Adams", "Young"}));
}

// The titles put the types in the order 40, 12, 3, the reverse of their numeric order, so the two
// sorts cannot be mistaken for each other. The equal elements b and d keep their input order in
// both.
TEST(SortHelperTest, AchievementsByTypeAndByTitle) {
    const std::vector<Achievement> list = {{12, "a"}, {3, "b"}, {40, "c"}, {3, "d"}};
    const auto tagOf = [](const Achievement& a) { return a.tag; };
    EXPECT_EQ(tags(SortHelper::sortAchievementsByType(list), tagOf),
              (std::vector<std::string>{"b", "d", "a", "c"}));
    const std::map<uint64_t, std::string> titles = {{12, "Champion"}, {3, "Debut"}, {40, "Apprentice"}};
    // at throws for an unknown type, so a lookup with a wrong key shows up as a failed test
    // instead of an empty title.
    const auto titleOf = [&](uint64_t type) { return titles.at(type); };
    EXPECT_EQ(tags(SortHelper::sortAchievementsByTitle(list, titleOf), tagOf),
              (std::vector<std::string>{"c", "a", "b", "d"}));
}

// The sort must be stable: 2 stays before 5 under "Fine", and 1 before 3 under "Money". An empty
// title sorts ahead of the others.
TEST(SortHelperTest, ResponseActionsKeepTheirOrderOnEqualTitles) {
    const std::vector<ResponseAction> actions = {
        {"Money", 1}, {"Fine", 2}, {"Money", 3}, {"", 4}, {"Fine", 5}};
    EXPECT_EQ(tags(SortHelper::sortResponseActionsByDisplayName(actions),
                   [](const ResponseAction& a) { return std::to_string(a.id); }),
              (std::vector<std::string>{"4", "2", "5", "1", "3"}));
}

// Display names serve for the comparison alone; the result holds the ability keys.
TEST(SortHelperTest, AbilityKeysByDisplayName) {
    const std::map<std::string, std::string> names = {
        {"ABILITY_EVADE", "Evade"}, {"ABILITY_BLOCK", "Block"}, {"ABILITY_ROLL", "Roll"}};
    const std::vector<std::string> keys = {"ABILITY_ROLL", "ABILITY_EVADE", "ABILITY_BLOCK"};
    EXPECT_EQ(
        SortHelper::sortAbilityKeysByDisplayName(keys, [&](const std::string& k) { return names.at(k); }),
        (std::vector<std::string>{"ABILITY_BLOCK", "ABILITY_EVADE", "ABILITY_ROLL"}));
}

// Year and week both run downwards, and the opponent's name upwards within the same week. Weeks
// compare as numbers, which puts 10 ahead of 3; compared as text, 3 would be the greater.
TEST(SortHelperTest, FightHistoryNewestFirstThenOpponent) {
    const std::vector<FightHistory> history = {
        {2022, 3, "Cole"}, {2022, 10, "Baker"}, {2021, 50, "Ames"}, {2022, 10, "Adams"}};
    EXPECT_EQ(tags(SortHelper::sortStatFightHistoryByDate(history),
                   [](const FightHistory& h) {
                       return std::to_string(h.year) + "/" + std::to_string(h.weekNo) + " " + h.opponent;
                   }),
              (std::vector<std::string>{"2022/10 Adams", "2022/10 Baker", "2022/3 Cole", "2021/50 Ames"}));
}

// Classes run upwards. Within a class the full name counts, first name leading: "Cy Drawn", then
// "Xu", then "Yan Winner". Had the surnames led, Winner would have come before Xu.
TEST(SortHelperTest, ResultsByClassThenTheFiledBoxersName) {
    const auto boxer = [](const char* first, const char* last) {
        return std::make_shared<Boxer>(first, last, 50.0f);
    };
    const std::vector<Result> results = {
        {3, -1, boxer("Zak", "Left"), boxer("Al", "Right")},
        {0, 1, boxer("Bo", "Loser"), boxer("Yan", "Winner")},  // filed under the right boxer, who won
        {0, 0, boxer("Cy", "Drawn"), boxer("Ax", "Other")},    // a draw is filed under the left boxer
        {0, -1, boxer("", "Xu"), boxer("Ab", "Beaten")},       // no first name: the surname alone
    };
    // The labels show the left boxer's surname whoever supplied the sort key, which is why the
    // bout filed under Yan Winner appears as "0 Loser".
    EXPECT_EQ(tags(SortHelper::sortResultsByClassAndName(results),
                   [](const Result& r) { return std::to_string(r.boxingClass) + " " + r.left->surname(); }),
              (std::vector<std::string>{"0 Drawn", "0 Xu", "0 Loser", "3 Left"}));
}

// Capitals sort ahead of small letters, so "england" follows "Wales".
TEST(SortHelperTest, CountriesByName) {
    const std::vector<Country> countries = {{"Wales"}, {"Austria"}, {"england"}};
    EXPECT_EQ(
        tags(SortHelper::sortCountriesByDisplayName(countries), [](const Country& c) { return c.name; }),
        (std::vector<std::string>{"Austria", "Wales", "england"}));
}

TEST(SortHelperTest, SpecialsByTitleAndByMedalCost) {
    const std::map<uint64_t, std::string> titles = {
        {1, "Uppercut Master"}, {2, "Iron Chin"}, {3, "Adrenaline"}};
    const auto titleOf = [&](uint64_t type) { return titles.at(type); };
    const std::vector<Special> specials = {{1, 5}, {2, 2}, {3, 5}};
    const auto typeOf = [](const Special& s) { return std::to_string(s.specialType); };
    EXPECT_EQ(tags(SortHelper::sortSpecialsByDisplayName(specials, titleOf), typeOf),
              (std::vector<std::string>{"3", "2", "1"}));
    // Costs run upwards, so type 2 at 2 medals leads. Types 3 and 1 both cost 5, and their titles
    // decide: Adrenaline before Uppercut Master.
    EXPECT_EQ(tags(SortHelper::sortSpecialsByMedalCost(specials, titleOf), typeOf),
              (std::vector<std::string>{"2", "3", "1"}));
}

// A NaN compares false with any number, so a bare greater-than would make it look equal to all of
// them and break the consistent ordering that the standard sorts require.
TEST(SortHelperTest, NaNReputationsSortLastWithoutBreakingTheOrder) {
    std::vector<BoxerPtr> boxers;
    for (int i = 0; i < 40; ++i) {
        std::string name = "B";
        name += std::to_string(i);
        // Multiples of three get NaN, from 0 up to 39. That leaves 38 as the highest real
        // reputation, the value expected at the front.
        boxers.push_back(std::make_shared<Boxer>("", name, i % 3 == 0 ? NAN : static_cast<float>(i)));
    }
    const auto sorted = SortHelper::sortBoxerByReputation(boxers);
    // The front and back elements are read next, so the size is settled first with an assertion
    // that ends the test.
    ASSERT_EQ(sorted.size(), boxers.size());
    EXPECT_EQ(sorted.front()->getReputation(), 38.0f);
    EXPECT_TRUE(std::isnan(sorted.back()->getReputation()));
}

}  // namespace
}  // namespace velmora
