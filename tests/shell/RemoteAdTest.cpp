// The cross-promotion model without a network: list parsing, the own-store filter, the
// weighted pick, picture headers, the store link and the panel geometry.
#include <gtest/gtest.h>

#include "platform/random/RandomSource.h"
#include "platform/runloop/RunLoop.h"
#include "platform/settings/Settings.h"
#include "platform/url/UrlOpener.h"
#include "shell/RemoteAdFactory.h"
#include "shell/RemoteAdPanelLayout.h"
#include "support/RecordingProgram.h"

namespace velmora {
namespace {

using EntryList = RemoteAdFactory::EntryList;

// Makes one entry per weight, in order. Tests compare the shared pointers themselves, so a pick is
// matched to its exact entry and not to an equal one.
EntryList entriesWithPriorities(std::vector<int32_t> priorities) {
    EntryList list;
    for (size_t i = 0; i < priorities.size(); ++i) {
        list.push_back(
            std::make_shared<RemoteAdEntry>("https://img/" + std::to_string(i), "", priorities[i]));
    }
    return list;
}

// A PNG signature and IHDR chunk of the given size (enough for the header reader).
std::string pngHeader(uint32_t w, uint32_t h) {
    // The length is given because the pieces below contain zero bytes, at which a string built
    // from the bare literal would end.
    std::string b("\x89PNG\r\n\x1a\n", 8);
    b += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {w, h}) {
        // PNG stores numbers with the highest byte first, so a width of 300 becomes 00 00 01 2C.
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
    }
    // Bit depth 8 and colour type 6, then compression, filter and interlace at 0, which completes
    // the 13 bytes announced by the chunk's length. The checksum is left out.
    b += std::string("\x08\x06\0\0\0", 5);
    return b;
}

TEST(RemoteAdListTest, KeepsExactlyTheWellFormedLinesInOrder) {
    // A line counts if it has exactly four fields, does not start with // and does not link to our
    // own store page. Of these, the lines for a, soon, blank and neg remain; three has too few
    // fields and five too many.
    const std::string text =
        "https://cdn/a.png;https://store/app/id111;3;x\n"
        "// https://cdn/c.png;https://store/app/id222;9;x\n"
        "https://cdn/own.png;https://store/app/id999;9;x\n"
        "https://cdn/three.png;https://store/app/id333;1\n"
        "https://cdn/five.png;https://store/app/id444;1;x;y\n"
        "\n"
        "https://cdn/soon.png;;12abc;\n"
        " https://cdn/blank.png;https://store/x;nope;x\r\n"
        "https://cdn/neg.png;https://store/y;-4;x";
    const EntryList list = RemoteAdFactory::parseAdListing(text, "id999");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(*list[0], RemoteAdEntry("https://cdn/a.png", "https://store/app/id111", 3));
    // The number is read as far as its digits go, so 12abc gives 12, and text without digits, such
    // as nope, gives 0. An empty store link marks an entry as coming soon and is not an error.
    EXPECT_EQ(*list[1], RemoteAdEntry("https://cdn/soon.png", "", 12));
    EXPECT_TRUE(list[1]->isComingSoon());
    EXPECT_FALSE(list[0]->isComingSoon());
    EXPECT_EQ(*list[2], RemoteAdEntry(" https://cdn/blank.png", "https://store/x", 0));  // no trimming
    EXPECT_EQ(list[3]->priority(), -4);

    // Without an own identifier nothing is taken for our own line.
    EXPECT_EQ(RemoteAdFactory::parseAdListing(text, "").size(), 5u);
    EXPECT_TRUE(RemoteAdFactory::parseAdListing("", "id1").empty());
    // Fields may be empty, but their number still counts: three semicolons make four fields and an
    // entry, two make three fields and none.
    EXPECT_TRUE(RemoteAdFactory::parseAdListing(";;;\n;;", "").size() == 1u);
}

TEST(RemoteAdListTest, OwnStoreIdentifierIsTheLastPathComponent) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://apps.example.com/app/velmora/id1234567", "id1234567"},
        {"https://apps.example.com/app/id1234567?mt=8#top", "id1234567"},
        {"https://store.example.com/details/velmora/", "velmora"},
        {"https://store.example.com", ""},
        {"https://store.example.com/", ""},
        {"", ""},
        {"id42", "id42"},
    };
    // Query, fragment and a closing slash are cut off first. A host alone has no path, so it gives
    // an empty identifier and not the host's name.
    for (const auto& [url, id] : cases) EXPECT_EQ(RemoteAdFactory::storeIdFromUrl(url), id) << url;

    platform::Settings settings = platform::Settings::defaults();
    settings.ownStoreUrl = "https://apps.example.com/app/id777";
    platform::Settings::override(settings);
    EXPECT_EQ(RemoteAdFactory::getAppStoreId(), "id777");
    // Settings are shared by the whole program, so the override has to be undone before other
    // tests run.
    platform::Settings::reload();
}

TEST(RemoteAdEntryTest, Description) {
    RemoteAdEntry entry("https://i/a.png", "https://s/id1", 7);
    EXPECT_EQ(entry.toString(), "img[https://i/a.png] appStore[https://s/id1] priority[7] imgLoaded[N]");
    entry.setImg(RemoteAdImage::decode("a", pngHeader(4, 4)));
    EXPECT_EQ(entry.toString(), "img[https://i/a.png] appStore[https://s/id1] priority[7] imgLoaded[Y]");
}

TEST(RemoteAdPickTest, PrioritiesAreWeightsOnTheCosmeticStream) {
    const EntryList list = entriesWithPriorities({1, 3});
    // Both streams get fixed seeds before the draws, so the result is the same on every run and
    // the check on the game stream has a known starting point.
    platform::RandomSource::cosmetic().seed(11);
    platform::RandomSource::game().seed(5);
    int second = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) second += RemoteAdFactory::pickRandomWeighted(list) == list[1] ? 1 : 0;
    // The weights 1 and 3 give the second entry 3 of 4 draws. Over 4000 draws the usual spread is
    // about 0.007, so 0.03 is a wide margin.
    EXPECT_NEAR(second / double(kDraws), 0.75, 0.03);
    platform::RandomSource fresh(5);
    EXPECT_EQ(platform::RandomSource::game().next32(), fresh.next32());  // game draws untouched
}

TEST(RemoteAdPickTest, ZeroAndNegativeWeights) {
    platform::RandomSource::cosmetic().seed(3);
    // With no weight at all, there is nothing to draw from and the last entry is the fallback.
    const EntryList zeros = entriesWithPriorities({0, 0, 0});
    // A negative weight counts as 0 and is not subtracted: adding -100 would pull the total below
    // zero, while here the entry with weight 2 must win each time.
    const EntryList negative = entriesWithPriorities({-100, 2, 0});
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(RemoteAdFactory::pickRandomWeighted(zeros), zeros.back());
        EXPECT_EQ(RemoteAdFactory::pickRandomWeighted(negative), negative[1]);
    }
    EXPECT_EQ(RemoteAdFactory::pickRandomWeighted({}), nullptr);
    // The running total must exceed r: a draw of 0 never lands on a leading zero weight.
    platform::RandomSource::cosmetic().script({0});
    const EntryList leadingZero = entriesWithPriorities({0, 5});
    // With r = 0, the running total after the first entry is 0, which is not above r. The second
    // brings it to 5 and is picked.
    EXPECT_EQ(RemoteAdFactory::pickRandomWeighted(leadingZero), leadingZero[1]);
}

TEST(RemoteAdImageTest, AcceptsOnlyPictureHeadersOfSaneSize) {
    auto png = RemoteAdImage::decode("p", pngHeader(300, 200));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->size(), (platform::Size{300, 200}));
    EXPECT_EQ(png->bytes(), pngHeader(300, 200));

    // SOI, an APP0 segment, then SOF0 with height 120 and width 160.
    const std::string jpeg = std::string(
        "\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x0B\x08\x00\x78\x00\xA0\x01\x01\x11\x00", 21);
    auto jpg = RemoteAdImage::decode("j", jpeg);
    ASSERT_NE(jpg, nullptr);
    EXPECT_EQ(jpg->size(), (platform::Size{160, 120}));

    // The cases are a zero side, a side over the limit, a PNG cut off after its width, a JPEG cut
    // off inside its height, a JPEG whose scan begins before any frame header, a web page sent in
    // place of a picture, and no data.
    for (const std::string& bad :
         {pngHeader(0, 10), pngHeader(10, 0), pngHeader(9000, 10), pngHeader(1, 1).substr(0, 20),
          jpeg.substr(0, 14), std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), std::string("<html>"),
          std::string()}) {
        EXPECT_EQ(RemoteAdImage::decode("x", bad), nullptr);
    }
}

TEST(RemoteAdEntryTest, TheStoreLinkOpensOnlyAnHttpsStorePage) {
    platform::RunLoop::resetMain();
    test::RecordingProgram opener;
    platform::UrlOpener::setProgram(opener.path().string());
    EXPECT_FALSE(RemoteAdEntry("https://i/a.png", "", 1).openAppStore());
    EXPECT_FALSE(RemoteAdEntry("https://i/a.png", "http://store/id1", 1).openAppStore());
    EXPECT_FALSE(RemoteAdEntry("https://i/a.png", "itms-apps://store/id1", 1).openAppStore());
    EXPECT_TRUE(RemoteAdEntry("https://i/a.png", "https://store/id1", 1).openAppStore());
    // The program is started in the background, so its record can be read only after this wait.
    platform::RunLoop::main().waitForBackground();
    // One call in all shows that the three refused links never reached the program. The accepted
    // link arrives as a single argument.
    EXPECT_EQ(opener.calls(), 1);
    EXPECT_EQ(opener.lastArgs(), std::vector<std::string>{"https://store/id1"});
    platform::UrlOpener::setProgram("");
}

TEST(RemoteAdPanelLayoutTest, Geometry) {
    const RemoteAdPanelLayout phone = RemoteAdPanelLayout::forScreen({375, 667});
    // The side is the shorter screen side less 25 points at each edge, 375 - 50 = 325, and the
    // picture is centred: (667 - 325) / 2 = 171.
    EXPECT_EQ(phone.side, 325);
    EXPECT_EQ(phone.picture, (platform::Rect{{25, 171}, {325, 325}}));
    // The corner is a tenth of the side and the close button a sixth, both rounded down: 32.5
    // gives 32 and 54.17 gives 54. The button lies in the top right corner, at 25 + 325 - 54 =
    // 296.
    EXPECT_EQ(phone.cornerRadius, 32);
    EXPECT_EQ(phone.closeButton, (platform::Rect{{296, 171}, {54, 54}}));

    const RemoteAdPanelLayout desktop = RemoteAdPanelLayout::forScreen({1280, 720.5});
    // The margins alone would allow 670.5, but the side stops at 600. The top edge, (720.5 - 600)
    // / 2 = 60.25, is rounded down to 60.
    EXPECT_EQ(desktop.side, 600);
    EXPECT_EQ(desktop.picture.origin, (platform::Point{340, 60}));
    EXPECT_EQ(desktop.cornerRadius, 60);
    EXPECT_EQ(desktop.closeButton.size.width, 100);
}

TEST(RemoteAdFactoryTest, WithNoServerNothingIsFetchedAndNoEntryIsOffered) {
    platform::RunLoop::resetMain();
    platform::Settings settings = platform::Settings::defaults();
    settings.serverBaseUrl.clear();
    // The settings are replaced before the old instance is closed and a new one is asked for, so
    // that the new one starts without a server address.
    platform::Settings::override(settings);
    RemoteAdFactory::closeFactory();
    RemoteAdFactory& factory = RemoteAdFactory::sharedInstance();
    // No value means that the list is not known yet. An empty list, which appears once the loop
    // has run, means that it is known and holds nothing, so callers must keep the two apart.
    EXPECT_FALSE(factory.entries().has_value());
    platform::RunLoop::main().runUntilIdle();
    ASSERT_TRUE(factory.entries().has_value());
    EXPECT_TRUE(factory.entries()->empty());

    bool answered = false;
    // The block still runs when there is nothing to offer, with a null entry, so a waiting caller
    // always gets its answer. It writes to a local variable, so the loop has to run before this
    // test returns.
    factory.getRemotAdAsync([&](RemoteAdFactory::EntryPtr entry) {
        answered = true;
        EXPECT_EQ(entry, nullptr);
    });
    platform::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(answered);
    EXPECT_EQ(factory.getRemotAd(), nullptr);
    // The factory reference is not to be used after this call, since the instance it names has
    // been closed.
    RemoteAdFactory::closeFactory();
    platform::RunLoop::main().runUntilIdle();  // a download finishing after the close is harmless
    platform::Settings::reload();
}

}  // namespace
}  // namespace velmora
