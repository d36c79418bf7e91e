// HttpClient against real HTTPS servers on 127.0.0.1 with certificates made at run time:
// answers, refusals (status, certificate, host name, scheme, size), time-outs, the server
// address setting and the reachability probe.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/net/HttpClient.h"
#include "platform/runloop/RunLoop.h"
#include "platform/settings/Settings.h"
#include "support/LoopbackHttpsServer.h"
#include "support/TestSupport.h"

using namespace velmora::platform;
using velmora::test::ClosedPort;
using velmora::test::LoopbackHttpsServer;
using velmora::test::TempDir;
using velmora::test::TestAuthority;

namespace {

constexpr const char* kLoopbackNames = "IP:127.0.0.1,DNS:localhost";
// 9 MiB, or 9,437,184 bytes. It has to stay above the client's body limit, or the two oversized
// routes would be fetched normally.
constexpr size_t kOversizedBody = 9 * 1024 * 1024;
// Every answer here comes within milliseconds; a fetch expected to get one waits far
// longer, so a machine with every core busy cannot turn it into a time-out.
constexpr double kPatientSeconds = 60.0;

// Replaces just the server address and the extra CA file, starting from the current settings so
// that the other fields keep their values. The override is process-wide and lasts until TearDown
// reloads the settings.
void useSettings(const std::string& serverBaseUrl, const std::string& caFile) {
    Settings settings = Settings::current();
    settings.serverBaseUrl = serverBaseUrl;
    settings.caFile = caFile;
    Settings::override(settings);
}

// Holds a handler until the test lets it go, so a slow answer costs no wall time at tear-down.
class Gate {
public:
    // Blocks a server thread for at most 5 seconds. The result of the wait is ignored, so the
    // handler goes on to answer whether the gate opened or the time ran out.
    void waitForRelease() {
        std::unique_lock lock(mutex_);
        // The predicate covers a release that came before the wait began, as well as spurious
        // wake-ups.
        released_.wait_for(lock, std::chrono::seconds(5), [this] { return open_; });
    }
    // The flag changes under the mutex, so a waiter cannot miss it between its check and its
    // sleep. Nothing closes the gate again, so later waiters pass straight through.
    void release() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        released_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
};

// Gives each test its own CA, HTTPS server and settings override. Requests go through the real
// HttpClient, which reads the CA file and base address from Settings, to handlers running on the
// server's threads. A test that needs another server or no CA calls useSettings again.
class HttpClientTest : public ::testing::Test {
protected:
    // The CA file is on disk before the settings name it, and the routes are registered before the
    // server starts answering.
    void SetUp() override {
        authority_.writePem(caFile());
        addRoutes(server_.server());
        server_.start();
        useSettings(server_.base(), caFile().string());
    }
    void TearDown() override {
        // Done first, so that a /slow handler still waiting is let go before the fixture's members
        // are destroyed.
        gate_.release();
        // Keeps this test's address and CA path, which point to things about to vanish, out of the
        // next test.
        Settings::reload();
    }

    std::filesystem::path caFile() const { return dir_.path() / "ca.pem"; }

    void addRoutes(httplib::Server& routes) {
        routes.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello there", "text/plain");
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            gate_.waitForRelease();
            res.set_content("late", "text/plain");
        });
        routes.Get("/to-https", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(server_.url("/hello"));
        });
        // Same port and path as the accepted redirect, but with plain http as the scheme.
        routes.Get("/to-http", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://127.0.0.1:" + std::to_string(server_.port()) + "/hello");
        });
        routes.Get("/huge-chunked", [](const httplib::Request&, httplib::Response& res) {
            // A chunked answer carries no Content-Length, so the client can find out that it is
            // too big only by counting what arrives. The offset is the number of bytes sent so
            // far: 144 blocks of 64 KiB reach 9,437,184, and the next call ends the body.
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, 'x');
                if (offset >= kOversizedBody) {
                    sink.done();
                    return true;
                }
                // The write reports false once the client has hung up, which stops the provider
                // early.
                return sink.write(block.data(), block.size());
            });
        });
        routes.Get("/huge-sized", [](const httplib::Request&, httplib::Response& res) {
            // Here the length is known beforehand and goes out in the Content-Length header, so
            // this route covers the other way of noticing an oversized body.
            res.set_content(std::string(kOversizedBody, 'y'), "text/plain");
        });
    }

    TempDir dir_;
    TestAuthority authority_{"Velmora Test CA"};
    Gate gate_;
    // Declared last because its certificate is issued by authority_ and its handlers use gate_.
    // Members are destroyed in reverse order, so the server goes before either of them.
    LoopbackHttpsServer server_{authority_, kLoopbackNames};
};

TEST_F(HttpClientTest, SuccessfulGetReturnsBody) {
    HttpResult result = HttpClient::get(server_.url("/hello"), kPatientSeconds);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "hello there");
}

TEST_F(HttpClientTest, NonSuccessStatusIsNotOkAndHasNoBody) {
    HttpResult result = HttpClient::get(server_.url("/missing"), kPatientSeconds);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 404);
    // The server does send "not here"; the client has to drop it, so callers cannot mistake an
    // error page for data.
    EXPECT_TRUE(result.body.empty());
    EXPECT_FALSE(result.error.empty());
}

TEST_F(HttpClientTest, SlowAnswerTimesOut) {
    const auto start = std::chrono::steady_clock::now();
    HttpResult result = HttpClient::get(server_.url("/slow"), 0.5);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(result.ok);
    // Status 0 stands for no usable HTTP answer, as opposed to a refusal by the server such as
    // 404.
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.body.empty());
    EXPECT_FALSE(result.error.empty());
    // The bound lies between the 0.5 s limit and the gate's 5 s, so passing shows that the client
    // gave up by itself and did not just wait for the handler.
    EXPECT_LT(elapsed, 3.0);
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyToHttps) {
    HttpResult followed = HttpClient::get(server_.url("/to-https"), kPatientSeconds);
    EXPECT_TRUE(followed.ok) << followed.error;
    EXPECT_EQ(followed.body, "hello there");

    HttpResult downgraded = HttpClient::get(server_.url("/to-http"), kPatientSeconds);
    EXPECT_FALSE(downgraded.ok);
    EXPECT_TRUE(downgraded.body.empty());
}

TEST_F(HttpClientTest, OversizedBodyIsRefused) {
    for (const char* path : {"/huge-chunked", "/huge-sized"}) {
        HttpResult result = HttpClient::get(server_.url(path), kPatientSeconds);
        EXPECT_FALSE(result.ok) << path;
        EXPECT_TRUE(result.body.empty()) << path;
        // Checking the wording tells a size refusal apart from a time-out or a broken connection,
        // which would also give a failed result with no body.
        EXPECT_NE(result.error.find("larger"), std::string::npos) << path << ": " << result.error;
    }
}

TEST_F(HttpClientTest, OnlyHttpsUrlsAreFetched) {
    const std::string port = std::to_string(server_.port());
    // Besides other schemes, the list holds an address with no host, an empty one and one with no
    // scheme. The first and last name the live server's port, so a client that guessed a scheme
    // could reach something.
    for (const std::string& url : {"http://127.0.0.1:" + port + "/hello", std::string("file:///etc/passwd"),
                                   std::string("ftp://127.0.0.1/"), std::string("https://"), std::string(""),
                                   "//127.0.0.1:" + port + "/hello"}) {
        HttpResult result = HttpClient::get(url, 2.0);
        EXPECT_FALSE(result.ok) << url;
        EXPECT_EQ(result.status, 0) << url;
        EXPECT_TRUE(result.body.empty()) << url;
    }
    // The scheme is case-insensitive.
    EXPECT_TRUE(HttpClient::get("HTTPS://127.0.0.1:" + port + "/hello", kPatientSeconds).ok);
}

TEST_F(HttpClientTest, UntrustedOrMisnamedCertificateIsRefused) {
    struct Case {
        const char* what;
        bool trustedIssuer;
        const char* altNames;
    };
    // Each case breaks one thing only: the first has the right names but an unknown issuer, the
    // second a known issuer but a name that is not the one dialled.
    const Case cases[] = {
        {"issuer the client does not trust", false, kLoopbackNames},
        {"trusted issuer, other host name", true, "DNS:elsewhere.invalid"},
    };
    TestAuthority stranger("Stranger CA");
    for (const Case& c : cases) {
        LoopbackHttpsServer other(c.trustedIssuer ? authority_ : stranger, c.altNames);
        other.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("should not arrive", "text/plain");
        });
        other.start();
        HttpResult result = HttpClient::get(other.url("/hello"), 5.0);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.status, 0) << c.what;
        EXPECT_TRUE(result.body.empty()) << c.what;

        // The probe takes its address from the settings, so they must point at the bad server for
        // this check. They are put back before that server is destroyed at the end of the
        // iteration.
        useSettings(other.base(), caFile().string());
        EXPECT_FALSE(HttpClient::serverReachable(2.0)) << c.what;
        useSettings(server_.base(), caFile().string());
    }
}

TEST_F(HttpClientTest, WithoutTheExtraCaTheTestServerIsNotTrusted) {
    // Shows that the other tests succeed because of the configured CA file and not because
    // certificate checks are off.
    useSettings(server_.base(), "");
    EXPECT_FALSE(HttpClient::get(server_.url("/hello"), 5.0).ok);
    EXPECT_FALSE(HttpClient::serverReachable(2.0));
}

TEST_F(HttpClientTest, ServerDownFailsQuickly) {
    ClosedPort closed;
    const std::string base = "https://127.0.0.1:" + std::to_string(closed.port());
    HttpResult result = HttpClient::get(base + "/hello", 1.0);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.error.empty());

    useSettings(base, caFile().string());
    EXPECT_FALSE(HttpClient::serverReachable(1.0));
}

TEST_F(HttpClientTest, ReachableWhenConfiguredServerAnswers) {
    EXPECT_TRUE(HttpClient::serverReachable(kPatientSeconds));
    // With no server address there is nothing to probe, and the answer is false although the test
    // server is still up.
    useSettings("", caFile().string());
    EXPECT_FALSE(HttpClient::serverReachable(2.0));
}

TEST_F(HttpClientTest, ServerUrlJoinsBaseAndPath) {
    struct Case {
        std::string base, path, expected;
    };
    // Base and path meet with exactly one slash, whether both, one or neither side brings it. An
    // empty path also loses the base's trailing slash, and an empty base gives an empty result,
    // not a bare path.
    const Case cases[] = {
        {"https://example.test", "/utils/datetime.php", "https://example.test/utils/datetime.php"},
        {"https://example.test/", "/utils/datetime.php", "https://example.test/utils/datetime.php"},
        {"https://example.test:8443", "utils/a.json", "https://example.test:8443/utils/a.json"},
        {"https://example.test/", "", "https://example.test"},
        {"", "/utils/datetime.php", ""},
    };
    for (const Case& c : cases) {
        useSettings(c.base, "");
        EXPECT_EQ(HttpClient::serverUrl(c.path), c.expected) << c.base << " + " << c.path;
    }
}

TEST_F(HttpClientTest, ServerUrlFetchesFromConfiguredServer) {
    HttpResult result = HttpClient::get(HttpClient::serverUrl("/hello"), kPatientSeconds);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.body, "hello there");
}

TEST_F(HttpClientTest, GetAsyncDeliversOnTheMainQueue) {
    RunLoop::resetMain();
    std::optional<HttpResult> delivered;
    std::thread::id deliveredOn;
    HttpClient::getAsync(
        server_.url("/hello"),
        [&](HttpResult result) {
            delivered = std::move(result);
            deliveredOn = std::this_thread::get_id();
        },
        kPatientSeconds);
    // Lets the background fetch finish and its callback run on this thread. The callback captures
    // locals by reference, so the test must not return before this.
    RunLoop::main().waitForBackground();
    ASSERT_TRUE(delivered.has_value());
    EXPECT_TRUE(delivered->ok) << delivered->error;
    EXPECT_EQ(delivered->body, "hello there");
    // The callback noted the thread it ran on; it has to be the one that drives the main loop, not
    // the worker that did the fetch.
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

}  // namespace
