// The store writer: work for one file that waits is joined into one write; files are
// written in order; flush() waits for everything queued; the writing thread runs below the
// main thread; a long flush is logged.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>

#include "platform/log/Log.h"
#include "platform/process/ThreadPriority.h"
#include "platform/settings/Settings.h"
#include "platform/store/PlainStore.h"
#include "platform/store/StoreWriter.h"
#include "support/TestSupport.h"

using namespace velmora::platform;

namespace {

TEST(StoreWriter, WaitingWorkForOneFileIsWrittenOnce) {
    StoreWriter writer;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    int blocker = 0, options = 0;
    std::vector<std::string> order;
    // Keep the thread busy so the option writes below queue up behind it.
    writer.enqueue(
        &blocker, [released] { released.wait(); },
        [&] {
            order.push_back("blocker");
            return true;
        });
    int steps = 0, writes = 0;
    std::vector<std::future<bool>> results;
    for (int i = 0; i < 5; ++i)
        results.push_back(writer.enqueue(
            &options, [&steps] { ++steps; },
            [&] {
                ++writes;
                order.push_back("options");
                return true;
            }));
    release.set_value();
    writer.flush();
    EXPECT_EQ(steps, 5);                           // every change is made ...
    EXPECT_EQ(writes, 1);                          // ... and written once
    for (auto& r : results) EXPECT_TRUE(r.get());  // every caller hears the result
    EXPECT_EQ(order, (std::vector<std::string>{"blocker", "options"}));
}

TEST(StoreWriter, WritesYieldToTheMainThread) {
    const int callerNiceness = ThreadPriority::callingThreadNiceness();
    if (callerNiceness >= ThreadPriority::kLeastPriority)
        GTEST_SKIP() << "the tests already run at the lowest priority";
    StoreWriter writer;
    int file = 0;
    int writerNiceness = callerNiceness;
    writer
        .enqueue(
            &file, [&] { writerNiceness = ThreadPriority::callingThreadNiceness(); }, [] { return true; })
        .get();
    EXPECT_GT(writerNiceness, callerNiceness);
}

TEST(StoreWriter, FailuresReachTheCaller) {
    StoreWriter writer;
    int file = 0;
    EXPECT_FALSE(writer.enqueue(&file, {}, [] { return false; }).get());
    EXPECT_TRUE(writer.enqueue(&file, {}, [] { return true; }).get());
}

TEST(StoreWriter, OptionChangesAreWrittenLaterButSurelyAndCoalesced) {
    velmora::test::TempDir dir;
    const auto file = dir.path() / "Preferences.plist";
    PlainStore store(file);
    for (int i = 0; i < 50; ++i) {
        store.set("GameOptions.RunCount", PlistValue(i));
        store.synchronizeLater();
    }
    StoreWriter::shared().flush();
    EXPECT_EQ(PlainStore(file).getInt("GameOptions.RunCount"), 49);
}

}  // namespace

// A slow disk: the flush still waits for the write, and says so in the log once the wait
// passes the settings' slowSaveSeconds. The write is held until that line comes, so the
// wait is long by construction, not by luck.
TEST(StoreWriter, AFlushThatWaitsLongIsLoggedAndStillWaits) {
    Settings settings = Settings::defaults();
    settings.slowSaveSeconds = 0.01;
    Settings::override(settings);
    StoreWriter writer;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::once_flag releasing;
    const auto releaseWrite = [&] { std::call_once(releasing, [&] { release.set_value(); }); };
    std::atomic<bool> written{false};
    int file = 0;
    writer.enqueue(&file, {}, [&] {
        released.wait();
        written = true;
        return true;
    });
    std::mutex linesMutex;
    std::vector<std::string> lines;
    auto previous = setLogSink([&](LogLevel, std::string_view line) {
        std::lock_guard lock(linesMutex);
        lines.emplace_back(line);
        if (line.find("still being written") != std::string_view::npos) releaseWrite();
    });
    auto flushed = std::async(std::launch::async, [&] { writer.flush(); });
    const bool returned = flushed.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    releaseWrite();  // a flush that never said so is let go, to fail below rather than hang
    flushed.wait();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(written);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("still being written after"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("were written after"), std::string::npos) << lines[1];
    // Nothing queued: no wait, nothing logged.
    lines.clear();
    writer.flush();
    EXPECT_TRUE(lines.empty());
    setLogSink(std::move(previous));
    Settings::reload();
}
