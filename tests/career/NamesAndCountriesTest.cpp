// The country table, weighted nationalities and the name lists.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "CareerCoreFixture.h"
#include "career/CountryFactory.h"
#include "career/NameBuilder.h"
#include "platform/runloop/RunLoop.h"

namespace velmora::test {
namespace {

using CountryTest = CareerCoreFixture;

// The codes "JAP" and "JPN" both lead to the name Japan and both stand in the flag list, so 211
// counts codes, not distinct names.
TEST_F(CountryTest, TableHoldsTheCountriesByCode) {
    CountryFactory& f = CountryFactory::sharedInstance();
    EXPECT_EQ(f.countries().size(), 211u);
    EXPECT_EQ(f.getCountry("JAP")->name(), "Japan");
    EXPECT_EQ(f.getCountry("JPN")->name(), "Japan");
    EXPECT_EQ(f.getCountry("GBR")->name(), "Great Britain");
    EXPECT_EQ(f.getCountry("CIV")->name(), "Cote d'Ivoire");
    EXPECT_EQ(f.getCountry("FRO")->continent(), 5u);
    // An unknown code gives a null pointer. The lookups above dereference their result at once and
    // so depend on their codes being in the table.
    EXPECT_EQ(f.getCountry("XXX"), nullptr);
    EXPECT_TRUE(CountryFactory::isGBR("IRL"));
    EXPECT_FALSE(CountryFactory::isGBR("GBR"));
    auto sorted = f.getAllFlagsFilenames(true);
    ASSERT_EQ(sorted.size(), 211u);
    EXPECT_EQ(sorted.front(), "AFG");
    // Both codes carry the name Japan, so either may come first. The absolute distance of 1 asks
    // only that the two are neighbours.
    auto jpn = std::find(sorted.begin(), sorted.end(), "JPN") - sorted.begin();
    auto jap = std::find(sorted.begin(), sorted.end(), "JAP") - sorted.begin();
    EXPECT_EQ(std::abs(jpn - jap), 1);
}

// The draw of 0.4 must still land in the primary group, while about 0.44 must land in the
// secondary one, which pins the boundary from both sides.
TEST_F(CountryTest, WeightedDrawThresholds) {
    // One draw of randomFloat0to1 is the script value times 2^-32.
    auto drawWith = [](uint32_t first, uint32_t second) {
        platform::RandomSource::game().script({first, second, 0, 0});
        return CountryFactory::sharedInstance().getRandomCountryBoxingBased()->code();
    };
    // 1717986918 / 2^32 is just under 0.4, and the nearest float to it is the same one that 0.4f
    // gives. The draw therefore tests equality with the threshold, not a value below it.
    const uint32_t exactlyPointFour = 1717986918u;  // 0.4 after rounding to float
    auto primary = CountryFactory::getPrimaryBoxingNationalities();
    auto secondary = CountryFactory::getSecondaryBoxingNationalities();
    std::string code = drawWith(exactlyPointFour, 0);
    EXPECT_NE(std::find(primary.begin(), primary.end(), code), primary.end()) << code;
    code = drawWith(1900000000u, 0);  // about 0.44
    EXPECT_NE(std::find(secondary.begin(), secondary.end(), code), secondary.end()) << code;
    // The game's random source is shared, so the scripted values are replaced by an empty script
    // before the test ends.
    platform::RandomSource::game().script({});
}

class NamesTest : public CareerCoreFixture {};

TEST_F(NamesTest, ReadsCommentsBlanksAndCarriageReturns) {
    auto male = NameBuilder::readNames(NameBuilder::getFilename("GBR", "FirstnamesMale.txt"));
    ASSERT_TRUE(male);
    EXPECT_EQ(*male, (std::vector<std::string>{"John", "Harry"}));
    // A file that cannot be found gives no list at all, which callers can tell apart from a list
    // without names.
    EXPECT_FALSE(NameBuilder::readNames(NameBuilder::getFilename("GBR", "Missing.txt")));
    TempDir dir;
    // The bytes 0xFF and 0xFE never occur in valid UTF-8. One such line makes the whole file
    // unusable, even though the "Ok" before it is readable. Binary mode writes the bytes
    // unchanged.
    std::ofstream(dir.path() / "bad.txt", std::ios::binary) << "Ok\n\xff\xfe\n";
    EXPECT_FALSE(NameBuilder::readNames(dir.path() / "bad.txt"));
}

TEST_F(NamesTest, SupportedCountriesComeFromTheUnpackedFolders) {
    NameBuilder& names = NameBuilder::sharedInstance();
    ASSERT_TRUE(names.getSupportedCountries());
    EXPECT_EQ(*names.getSupportedCountries(), (std::vector<std::string>{"GBR", "USA"}));
    EXPECT_TRUE(names.isCountrySupported("USA"));
    EXPECT_FALSE(names.isCountrySupported("BRA"));
}

TEST_F(NamesTest, MissingListsBorrowFromCountriesThatHaveThem) {
    NameBuilder& names = NameBuilder::sharedInstance();
    const std::vector<std::string> gbrSurnames{"Smith", "Jones"}, all{"Smith", "Jones", "Doe"};
    // The country that lends a name is picked at random, so one call could pass by luck. Fifty
    // rounds make a wrong lender likely to show. BRA has no folder, so its surnames may come from
    // either supported country.
    for (int i = 0; i < 50; ++i) {
        auto surname = names.getSurnameFromCountry("BRA");
        ASSERT_TRUE(surname);
        EXPECT_NE(std::find(all.begin(), all.end(), *surname), all.end());
        // USA has no female list: every female name is British.
        EXPECT_EQ(names.getFemaleFirstNameFromCountry("USA"), "Mary");
    }
    // USA has a male list of its own, so nothing is borrowed and the single name in it must come
    // back.
    EXPECT_EQ(names.getMaleFirstNameFromCountry("USA"), "Mike");
}

TEST_F(NamesTest, NoNamesAtAllGivesNoneAtOnce) {
    std::filesystem::remove_all(NameBuilder::getRootFolder());
    NameBuilder& names = NameBuilder::sharedInstance();
    // The files are gone, but lists read earlier would still be in memory. Caching again makes the
    // builder see the empty disk.
    names.cacheNames();
    EXPECT_FALSE(names.getSupportedCountries());
    EXPECT_FALSE(names.getMaleFirstName());
    // Borrowing has to give up when no country has a list. A search that kept drawing countries
    // would never return from here.
    EXPECT_FALSE(names.getSurnameFromCountry("GBR"));
    EXPECT_FALSE(names.pickRandomCountry());
}

TEST_F(NamesTest, ABackgroundReadIsTakenOnceAndGivesTheSameLists) {
    // Closing first gives the test a builder that has read nothing, so timesRead() counts from
    // zero. The reference must be taken after the close, since the old instance is gone by then.
    NameBuilder::closeBuilder();
    NameBuilder& names = NameBuilder::sharedInstance();
    int calls = 0;
    names.whenReady([&calls] { ++calls; });  // starts the read
    names.preLoadInBackground();             // already running: nothing more
    // The counter is a plain int without a lock, so the callback has to run on this thread. It
    // stays at 0 until waitUntilReady() takes the finished read in.
    EXPECT_EQ(calls, 0);
    names.waitUntilReady();
    platform::RunLoop::main().waitForBackground();  // its own `done` then finds it taken
    EXPECT_EQ(calls, 1);
    // Two requests and two ways of finishing, the explicit wait and the run loop, must still add
    // up to a single read.
    EXPECT_EQ(names.timesRead(), 1);
    ASSERT_TRUE(names.getSupportedCountries());
    EXPECT_EQ(*names.getSupportedCountries(), (std::vector<std::string>{"GBR", "USA"}));
    EXPECT_EQ(names.getMaleFirstNameFromCountry("USA"), "Mike");
    names.whenReady([&calls] { ++calls; });  // in place: runs at once
    EXPECT_EQ(calls, 2);
}

TEST_F(NamesTest, ABuilderClosedDuringItsReadDropsIt) {
    NameBuilder::closeBuilder();
    NameBuilder::sharedInstance().preLoadInBackground();
    NameBuilder::closeBuilder();
    // Waiting lets the abandoned read finish. Without it the checks below could pass merely
    // because the result had not arrived yet.
    platform::RunLoop::main().waitForBackground();
    EXPECT_FALSE(NameBuilder::sharedInstance().isReady());
    EXPECT_EQ(NameBuilder::sharedInstance().timesRead(), 0);
}

TEST_F(NamesTest, UnpacksOnlyWhenForcedOrMissing) {
    auto marker = NameBuilder::getFilename("GBR", "Surnames.txt");
    // "Local" is in none of the packed lists, so the surname that comes back tells whether
    // preLoad() kept the file on disk or replaced it.
    std::ofstream(marker, std::ios::trunc) << "Local\n";
    NameBuilder::sharedInstance().preLoad(false);
    EXPECT_EQ(NameBuilder::sharedInstance().getSurnameFromCountry("GBR"), "Local");
    platform::Paths::overrideResources(fixture("career"));
    NameBuilder::sharedInstance().preLoad(true);
    platform::Paths::overrideResources({});
    auto surname = NameBuilder::sharedInstance().getSurnameFromCountry("GBR");
    EXPECT_TRUE(surname == "Smith" || surname == "Jones");
}

TEST_F(NamesTest, AnUnpackCutShortIsCompletedByTheNextLaunch) {
    std::filesystem::remove_all(NameBuilder::getRootFolder());
    platform::Paths::overrideResources(fixture("career"));
    // A launch on a nearly full disk: every file over a few bytes fails to be written.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The file size limit and the ignored signal belong to the process, so a child keeps them away
    // from the test runner. SIGXFSZ would normally kill the child; when it is ignored, the
    // oversized write returns an error that the unpacking has to handle. The child leaves through
    // _exit() so that it runs none of the runner's exit handlers.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{8, 8};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        NameBuilder::sharedInstance().preLoad(false);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The failed unpack must leave neither its mark nor a partial folder, or the next launch would
    // take the half-written lists for complete ones.
    EXPECT_FALSE(NameBuilder::isExtracted());
    EXPECT_FALSE(std::filesystem::exists(NameBuilder::getRootFolder()));

    // The next launch unpacks it all.
    NameBuilder::sharedInstance().preLoad(false);
    platform::Paths::overrideResources({});
    EXPECT_TRUE(NameBuilder::isExtracted());
    EXPECT_EQ(NameBuilder::sharedInstance().getMaleFirstNameFromCountry("USA"), "Mike");
    for (const auto& entry : std::filesystem::directory_iterator(platform::Paths::documents()))
        EXPECT_NE(entry.path().filename(), ".Names.unpacking");
}

TEST_F(NamesTest, AFolderFromAnUnpackWithoutItsMarkIsUnpackedAgain) {
    // The folder itself stays, so this shows that its existence is not enough: without the marker
    // it counts as not extracted.
    std::filesystem::remove(NameBuilder::getRootFolder() / NameBuilder::kCompleteMarker);
    std::filesystem::remove_all(NameBuilder::getRootFolder() / "USA");  // half a folder
    EXPECT_FALSE(NameBuilder::isExtracted());
    platform::Paths::overrideResources(fixture("career"));
    NameBuilder::sharedInstance().preLoad(false);
    platform::Paths::overrideResources({});
    EXPECT_TRUE(NameBuilder::isExtracted());
    // USA was deleted above, so finding it again shows that the files were really unpacked and not
    // just marked as complete.
    EXPECT_TRUE(NameBuilder::sharedInstance().isCountrySupported("USA"));
}

}  // namespace
}  // namespace velmora::test
