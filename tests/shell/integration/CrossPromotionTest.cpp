// The cross-promotion list and pictures read from a loopback HTTPS server.
#include <gtest/gtest.h>

#include "platform/runloop/RunLoop.h"
#include "platform/settings/Settings.h"
#include "shell/RemoteAdFactory.h"
#include "support/TestHttpsServer.h"

namespace velmora {
namespace {

using platform::RunLoop;

// Runs RemoteAdFactory against a local HTTPS server that hands out a list of promoted apps and
// their pictures. SetUp registers the replies, starts the server and points the settings at it; a
// test then fills listBody, and startFactory opens a new factory and waits for its list download.
// askForAd requests one entry and drains the run loop until the answer is in. The server's hit
// counts show which downloads took place.
std::string pngFile(uint32_t w, uint32_t h) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // The explicit length keeps the zero bytes; built from the bare literal, the string would end
    // at the first one and be empty.
    b += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {w, h}) {
        // PNG stores numbers high byte first, so 512 is written as 0, 0, 2, 0.
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
    }
    // The bytes end with the header chunk and hold no pixel data, so a test can check the
    // picture's size but not its content.
    return b + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

struct CrossPromotionTest : ::testing::Test {
    test::TestHttpsServer server;
    std::string listBody;
    int listStatus = 200;

    CrossPromotionTest() { RunLoop::resetMain(); }
    ~CrossPromotionTest() override {
        RemoteAdFactory::closeFactory();
        RunLoop::resetMain();
        platform::Settings::reload();
    }
    void SetUp() override {
        // The reply is built at each request from the current fields, so a test may set them after
        // SetUp and change them between two downloads.
        server.serve(RemoteAdFactory::kListPath, [this] {
            return test::TestHttpsServer::Reply{listStatus, listBody};
        });
        server.serve("/img/a.png", pngFile(512, 512));
        server.serve("/img/broken.png", std::string("<html>not a picture</html>"));
        server.start();
        server.useAsGameServer();
        platform::Settings settings = platform::Settings::current();
        // The first test lists this same address, and that line has to be dropped from the
        // entries.
        settings.ownStoreUrl = "https://apps.example.com/app/velmora/id555";
        platform::Settings::override(settings);
    }
    RemoteAdFactory& startFactory() {
        RemoteAdFactory::closeFactory();
        RemoteAdFactory& factory = RemoteAdFactory::sharedInstance();
        // No value means the list has not arrived yet, unlike the present but empty list that a
        // failed download leaves.
        EXPECT_FALSE(factory.entries().has_value());
        RunLoop::main().waitForBackground();
        return factory;
    }
    RemoteAdFactory::EntryPtr askForAd(RemoteAdFactory& factory) {
        RemoteAdFactory::EntryPtr result;
        bool answered = false;
        factory.getRemotAdAsync([&](RemoteAdFactory::EntryPtr entry) {
            answered = true;
            result = std::move(entry);
        });
        // The callback writes to this method's locals by reference, so it has to run before the
        // return: the background work ends first, then the loop runs what is still queued.
        RunLoop::main().waitForBackground();
        RunLoop::main().runUntilIdle();
        EXPECT_TRUE(answered);
        return result;
    }
};

TEST_F(CrossPromotionTest, DownloadsTheListAndSkipsOwnAndBadLines) {
    listBody = server.baseUrl() + "/img/a.png;https://apps.example.com/app/other/id111;5;-\n" +
               "// commented;https://apps.example.com/app/x/id1;5;-\n" + server.baseUrl() +
               "/img/a.png;https://apps.example.com/app/velmora/id555;5;-\n" + "three;fields;only\n";
    RemoteAdFactory& factory = startFactory();
    ASSERT_TRUE(factory.entries().has_value());
    ASSERT_EQ(factory.entries()->size(), 1u);
    EXPECT_EQ(factory.entries()->front()->urlAppStore(), "https://apps.example.com/app/other/id111");
    EXPECT_EQ(server.hits(RemoteAdFactory::kListPath), 1);

    const auto entry = askForAd(factory);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->img(), nullptr);
    EXPECT_EQ(entry->img()->size(), (platform::Size{512, 512}));
    EXPECT_EQ(server.hits("/img/a.png"), 1);
}

TEST_F(CrossPromotionTest, AnUnreadablePictureGivesNoPanelButKeepsTheEntry) {
    listBody = server.baseUrl() + "/img/broken.png;https://s/id1;1;-\n";
    RemoteAdFactory& factory = startFactory();
    EXPECT_EQ(askForAd(factory), nullptr);
    ASSERT_EQ(factory.entries()->size(), 1u);
    EXPECT_EQ(factory.entries()->front()->img(), nullptr);
    EXPECT_EQ(factory.getRemotAd(), nullptr);  // the blocking form agrees
    // One fetch for each form of the request: a picture that failed to decode is not remembered as
    // failed.
    EXPECT_EQ(server.hits("/img/broken.png"), 2);
}

TEST_F(CrossPromotionTest, PicturesAreFetchedOnlyOverHttps) {
    listBody = "http://127.0.0.1:" + std::to_string(server.port()) + "/img/a.png;https://s/id1;1;-\n";
    RemoteAdFactory& factory = startFactory();
    ASSERT_EQ(factory.entries()->size(), 1u);
    EXPECT_EQ(askForAd(factory), nullptr);
    EXPECT_EQ(server.hits("/img/a.png"), 0);
}

TEST_F(CrossPromotionTest, AFailedListIsEmptyAndTheNextRequestRetries) {
    listStatus = 500;
    RemoteAdFactory& factory = startFactory();
    ASSERT_TRUE(factory.entries().has_value());
    EXPECT_TRUE(factory.entries()->empty());

    listStatus = 200;
    listBody = server.baseUrl() + "/img/a.png;;2;-\n";
    // The list is still empty when this request is made, so it is answered with null, and only a
    // later request sees the new entries.
    EXPECT_EQ(askForAd(factory), nullptr);  // starts the new download
    RunLoop::main().waitForBackground();
    EXPECT_EQ(server.hits(RemoteAdFactory::kListPath), 2);
    ASSERT_EQ(factory.entries()->size(), 1u);
    const auto entry = askForAd(factory);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isComingSoon());
}

TEST_F(CrossPromotionTest, ABodyThatIsNotUtf8IsAnEmptyList) {
    // The bytes 0xFF and 0xFE never occur in UTF-8; the body is refused, yet the list counts as
    // loaded.
    listBody = server.baseUrl() + "/img/a.png;https://s/\xff\xfe;1;-\n";
    RemoteAdFactory& factory = startFactory();
    ASSERT_TRUE(factory.entries().has_value());
    EXPECT_TRUE(factory.entries()->empty());
}

}  // namespace
}  // namespace velmora
