// The image cache shared by the main thread and background decoders, and decoding a scene's
// pictures ahead of building it.
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "UiTestSupport.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/ImagePrefetch.h"
#include "platform/ui/ImageProvider.h"
#include "platform/ui/SceneLoader.h"
#include "platform/ui/Storyboard.h"

namespace velmora::platform::ui::test {

namespace {

// Makes an image for any name but "Missing", slowly, and counts its loads by name. The first
// load of "Slow" says when it has begun and then holds until the test releases it.
class CountingProvider : public ImageProvider {
public:
    std::shared_ptr<Image> load(const std::string& name) override {
        {
            std::lock_guard lock(mutex);
            ++loads[name];
        }
        if (name == "Slow" && !slowBegun.exchange(true)) {
            slowLoading.set_value();
            slowRelease.get_future().wait();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (name == "Missing") return nullptr;
        return std::make_shared<Image>(name, Size{10, 10});
    }
    int loadsOf(const std::string& name) {
        std::lock_guard lock(mutex);
        return loads[name];
    }

    std::promise<void> slowLoading;
    std::promise<void> slowRelease;

private:
    std::atomic<bool> slowBegun{false};
    std::mutex mutex;
    std::map<std::string, int> loads;
};

class ImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ImageProvider::install(provider); }
    void TearDown() override {
        RunLoop::main().waitForBackground();
        ImageProvider::install(nullptr);
    }
    std::shared_ptr<CountingProvider> provider = std::make_shared<CountingProvider>();
};

}  // namespace

TEST_F(ImageCacheTest, ANameAskedForOnSeveralThreadsAtOnceIsDecodedOnce) {
    for (const std::string name : {"Glove", "Missing"}) {
        std::vector<std::shared_ptr<const Image>> got(4);
        std::vector<std::thread> threads;
        for (size_t i = 0; i < got.size(); ++i)
            threads.emplace_back([&got, i, name] { got[i] = Image::named(name); });
        for (auto& t : threads) t.join();
        EXPECT_EQ(provider->loadsOf(name), 1) << name;
        for (const auto& image : got) EXPECT_EQ(image, got.front()) << name;
        EXPECT_EQ(got.front() == nullptr, name == "Missing");
    }
}

TEST_F(ImageCacheTest, PicturesDecodedInTheBackgroundAreReadyWhenDoneRuns) {
    bool done = false;
    Image::decodeInBackground({"Logo", "Ring", "Logo"}, [&] {
        done = true;
        // Ready means cached: asking again on the main thread decodes nothing.
        EXPECT_TRUE(Image::named("Logo"));
        EXPECT_TRUE(Image::named("Ring"));
        EXPECT_EQ(provider->loadsOf("Logo"), 1);
        EXPECT_EQ(provider->loadsOf("Ring"), 1);
    });
    EXPECT_FALSE(done);  // done comes through the main queue
    RunLoop::main().waitForBackground();
    EXPECT_TRUE(done);

    // All decoded already: done at once, nothing decoded again.
    bool again = false;
    Image::decodeInBackground({"Ring", "Logo"}, [&] { again = true; });
    EXPECT_TRUE(again);
    EXPECT_EQ(provider->loadsOf("Logo"), 1);
}

TEST_F(ImageCacheTest, APrefetchDecodesOnItsOwnThreadAndTheMainThreadWaitsForIt) {
    // No run loop involved: it runs before the window (and the loop's pool) exists.
    ImagePrefetch prefetch({"Background.jpg", "Logo"});
    // Asked for while the prefetch may be decoding it: waited for, never decoded twice.
    EXPECT_TRUE(Image::named("Background.jpg"));
    prefetch.wait();
    EXPECT_TRUE(Image::named("Logo"));
    EXPECT_EQ(provider->loadsOf("Background.jpg"), 1);
    EXPECT_EQ(provider->loadsOf("Logo"), 1);
}

TEST_F(ImageCacheTest, ADecodeThatOutlivesAClearingIsNotCached) {
    std::thread decoder([] { Image::named("Slow"); });
    provider->slowLoading.get_future().wait();  // inside the provider's load
    Image::clearCache();
    provider->slowRelease.set_value();
    decoder.join();
    Image::named("Slow");
    EXPECT_EQ(provider->loadsOf("Slow"), 2);
}

TEST(SceneImageNamesTest, EveryImageOfTheSceneOnceInTheOrderFound) {
    Storyboard::install(Storyboard::fromText("Pictures", R"({"scenes": {"Title": {"view": {
        "type": "View", "subviews": [
            {"type": "ImageView", "image": "Background.jpg"},
            {"type": "View", "subviews": [
                {"type": "ImageView", "image": "Glove.png"},
                {"type": "ImageView", "image": "Background.jpg"},
                {"type": "ImageView", "image": 7}]}]}}}})"));
    EXPECT_EQ(SceneLoader::imageNames("Pictures", "Title"),
              (std::vector<std::string>{"Background.jpg", "Glove.png"}));
    EXPECT_TRUE(SceneLoader::imageNames("Pictures", "Nothing").empty());
    Storyboard::clearCache();
}

}  // namespace velmora::platform::ui::test
