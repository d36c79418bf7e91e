// Waiting for a picture another thread decodes, within the settings' wait limit: a decode
// stuck on a disk that stopped answering holds up neither a frame nor the launch.
#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "UiTestSupport.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ImagePrefetch.h"
#include "platform/ui/ImageProvider.h"
#include "support/TestSupport.h"

namespace velmora::platform::ui::test {

namespace {

// The first load of "Stuck" does not return until released (saying when it has begun);
// every other load returns at once. Loads are counted by name.
class StuckDiskProvider : public ImageProvider {
public:
    std::shared_ptr<Image> load(const std::string& name) override {
        bool stick = false;
        {
            std::lock_guard lock(mutex_);
            stick = name == "Stuck" && ++loads_[name] == 1;
            if (name != "Stuck") ++loads_[name];
        }
        if (stick) {
            begun_.set_value();
            released_.wait();
        }
        return std::make_shared<Image>(name, Size{10, 10});
    }
    int loadsOf(const std::string& name) {
        std::lock_guard lock(mutex_);
        return loads_[name];
    }
    void waitUntilBegun() { begunFuture_.wait(); }
    void release() {
        if (!isReleased_) release_.set_value();
        isReleased_ = true;
    }

private:
    std::mutex mutex_;
    std::map<std::string, int> loads_;
    std::promise<void> begun_;
    std::future<void> begunFuture_ = begun_.get_future();
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    bool isReleased_ = false;
};

class ImageWaitLimitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings settings = Settings::defaults();
        settings.waitLimitSeconds = 0.05;  // real time: the waiting thread blocks for it
        Settings::override(settings);
        ImageProvider::install(provider);
    }
    void TearDown() override {
        provider->release();
        ImageProvider::install(nullptr);
        Settings::reload();
    }
    static long linesWith(const velmora::test::CapturedLog& log, const std::string& text) {
        return std::count_if(log.lines().begin(), log.lines().end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    std::shared_ptr<StuckDiskProvider> provider = std::make_shared<StuckDiskProvider>();
};

}  // namespace

TEST_F(ImageWaitLimitTest, APictureStuckInAnotherThreadIsDecodedHereAfterTheLimit) {
    std::thread stuck([] { Image::named("Stuck"); });
    provider->waitUntilBegun();
    velmora::test::CapturedLog log;
    auto image = Image::named("Stuck");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->name(), "Stuck");
    EXPECT_EQ(provider->loadsOf("Stuck"), 2);
    EXPECT_EQ(linesWith(log, "Picture Stuck was still decoding elsewhere"), 1);
    // Cached now: asked again, nothing waits and nothing decodes.
    EXPECT_EQ(Image::named("Stuck"), image);
    provider->release();
    stuck.join();
    EXPECT_EQ(Image::named("Stuck"), image);
    EXPECT_EQ(provider->loadsOf("Stuck"), 2);
    EXPECT_EQ(linesWith(log, "still decoding"), 1);
}

TEST_F(ImageWaitLimitTest, APrefetchStuckOnAPictureIsLeftBehind) {
    velmora::test::CapturedLog log;
    {
        ImagePrefetch prefetch({"Stuck", "Logo"});
        provider->waitUntilBegun();
        EXPECT_FALSE(prefetch.wait());
        EXPECT_EQ(linesWith(log, "Pictures were still decoding"), 1);
        // The pictures it has not reached are decoded by whoever asks.
        EXPECT_TRUE(Image::named("Logo"));
        provider->release();
        EXPECT_TRUE(prefetch.wait());  // the thread ends and is joined as the prefetch goes
    }
    EXPECT_EQ(linesWith(log, "Pictures were still decoding"), 1);
    EXPECT_EQ(provider->loadsOf("Logo"), 1);
}

}  // namespace velmora::platform::ui::test
