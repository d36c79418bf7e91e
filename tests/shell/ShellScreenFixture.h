// A fixture for the shell's screens driven like a player: a temporary documents folder and
// stores, virtual time, seeded random streams, a recording sound engine, the game's
// storyboards and texts, the screens registered (doubles for those above the shell), helper
// programs replaced by recorders, and a window of the phone's size. launch() runs the application delegate's
// launch.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ScreenDoubles.h"
#include "career/AvatarBuilder.h"
#include "career/CareerHost.h"
#include "career/CareerUiBridge.h"
#include "career/CountryFactory.h"
#include "career/DataManager.h"
#include "career/GameFactory.h"
#include "career/NameBuilder.h"
#include "career/UserManager.h"
#include "events/EventScheduler.h"
#include "fight/FightArchive.h"
#include "foundation/LanguageHelper.h"
#include "foundation/ServerDateSession.h"
#include "platform/audio/RecordingSoundEngine.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Paths.h"
#include "platform/files/ZipArchive.h"
#include "platform/keychain/Keychain.h"
#include "platform/mail/MailComposer.h"
#include "platform/random/RandomSource.h"
#include "platform/runloop/RunLoop.h"
#include "platform/settings/Settings.h"
#include "platform/store/EncryptedStore.h"
#include "platform/store/PlainStore.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"
#include "platform/url/UrlOpener.h"
#include "shell/AppDelegate.h"
#include "shell/GameCenterHelper.h"
#include "shell/GameViewFactory.h"
#include "shell/NotificationCenter.h"
#include "shell/RemoteAdFactory.h"
#include "shell/ShellScreens.h"
#include "shell/SoundEffectFactory.h"
#include "support/CareerWorld.h"
#include "support/RecordingProgram.h"
#include "support/TestSupport.h"

namespace velmora::test {

class ShellScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VELMORA_RESOURCES", VELMORA_SOURCE_DIR "/resources", 0);
        docs = std::make_unique<TempDocuments>();
        platform::Settings::override(platform::Settings::defaults());
        platform::RunLoop::resetMain();
        platform::RandomSource::game().seed(5);
        platform::RandomSource::cosmetic().seed(9);
        platform::ui::Image::clearCache();
        platform::ui::Storyboard::clearCache();
        LanguageHelper::setLanguage(0);
        engine = std::make_shared<platform::RecordingSoundEngine>();
        platform::SoundEngine::install(engine);
        SoundEffectFactory::closeFactory();
        GameCenterHelper::closeFactory();
        RemoteAdFactory::closeFactory();
        NotificationCenter::defaultCenter().reset();
        ServerDateSession::setTimeSource([] { return std::optional<Date>(); });
        platform::MailComposer::setProgram(mailProgram.path().string());
        platform::UrlOpener::setProgram(urlProgram.path().string());
        // The small name archive, already where the game keeps its names.
        platform::ZipArchive::extract(fixture("career") / "Names.zip", platform::Paths::documents());
        EventScheduler::registerEventsSubsystem();
        registerFightArchiveClasses();
        ShellScreens::registerAll();
        registerScreenDoubles();
        // Screens made without a launch get this test's career too.
        GameViewFactory::setCareerHost(&host);
        window = std::make_shared<platform::ui::Window>(platform::Size{375, 667});
    }

    void TearDown() override {
        delegate.reset();
        window.reset();
        platform::RunLoop::resetMain();
        NotificationCenter::defaultCenter().reset();
        GameViewFactory::setCareerHost(nullptr);
        // The career goes before the names, countries and documents folder it reads.
        host.close();
        SoundEffectFactory::closeFactory();
        RemoteAdFactory::closeFactory();
        GameCenterHelper::closeFactory();
        NameBuilder::closeBuilder();
        CountryFactory::closeFactory();
        ServerDateSession::setTimeSource({});
        ServerDateSession::setWallClock({});
        CareerUiBridge::install(nullptr);
        platform::MailComposer::setProgram("");
        platform::UrlOpener::setProgram("");
        platform::SoundEngine::install(nullptr);
        docs.reset();
    }

    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }
    static void idle() { platform::RunLoop::main().runUntilIdle(); }

    // The launch, then the loading screen's steps and the fade to the title screen.
    void launch() {
        startLaunch();
        finishLaunch();
    }
    // The application delegate's launch steps alone: nothing shown yet.
    void startLaunch() {
        delegate = std::make_unique<AppDelegate>(host);
        delegate->didFinishLaunching(*window);
    }
    void finishLaunch() {
        // The name lists are read and the title screen's pictures decoded on the background
        // pool; wait for them here so the title screen comes at the same virtual moment in
        // every run.
        NameBuilder::sharedInstance().waitUntilReady();
        platform::RunLoop::main().waitForBackground();
        advance(1.5);
    }

    platform::ui::NavigationController& nav() const {
        return *dynamic_cast<platform::ui::NavigationController*>(window->rootViewController());
    }
    platform::ui::ViewController* top() const { return nav().topViewController(); }
    template <class T = platform::ui::ViewController>
    T* topAs() const {
        return dynamic_cast<T*>(top());
    }
    std::string topClass() const { return top() ? top()->className() : std::string(); }
    std::vector<std::string> stackClasses() const {
        std::vector<std::string> names;
        for (const auto& vc : nav().viewControllers()) names.push_back(vc->className());
        return names;
    }
    // The popup over the top screen, if any.
    platform::ui::ViewController* popup() const { return top() ? top()->presentedViewController() : nullptr; }

    // Taps by tag or outlet in the window, like a finger.
    bool tapTag(int tag) { return platform::ui::TouchSimulator(*window).tapTag(tag); }
    bool tapOutlet(const std::string& name) { return platform::ui::TouchSimulator(*window).tapOutlet(name); }
    bool tapIn(platform::ui::ViewController& vc, const std::string& outlet) {
        auto* v = vc.outlet(outlet);
        return v && platform::ui::TouchSimulator(*window).tap(*v);
    }
    static std::string labelText(platform::ui::View* v) {
        auto* l = dynamic_cast<platform::ui::Label*>(v);
        return l ? l->text() : std::string("<no label>");
    }
    size_t effectsPlayed() const { return engine->count("playEffect"); }

    // Puts the game's storyboard `name` in the cache without the `removed` scenes, as a
    // resources folder damaged after the start would leave it.
    static void installStoryboardWithout(const std::string& name, const std::vector<std::string>& removed) {
        auto real = platform::ui::Storyboard::named(name);
        ASSERT_TRUE(real);
        nlohmann::json doc{{"scenes", nlohmann::json::object()}};
        const auto file = platform::Paths::resources() / "storyboards" / (name + ".json");
        const auto own = nlohmann::json::parse(platform::readTextFile(file).value_or("{}"), nullptr, false);
        if (own.is_object() && own.contains("initial")) doc["initial"] = own["initial"];
        for (const auto& id : real->sceneIdentifiers())
            if (std::find(removed.begin(), removed.end(), id) == removed.end())
                doc["scenes"][id] = *real->sceneNode(id);
        platform::ui::Storyboard::install(platform::ui::Storyboard::fromText(name, doc.dump()));
        for (const auto& id : removed)
            ASSERT_FALSE(platform::ui::Storyboard::named(name)->hasScene(id)) << id;
    }

    // The documents folder moved to `home` (left as it is: created or not) before a launch,
    // the stores to be read from there.
    static void useHome(const std::filesystem::path& home) {
        platform::Paths::overrideDocuments(home);
        platform::PlainStore::resetStandard();
        platform::EncryptedStore::resetShared();
        platform::Keychain::resetShared();
    }

    // A new career as the new-career form would start it (nothing saved).
    UserManager& startCareer() { return CareerWorld::startOn(host); }

    std::unique_ptr<TempDocuments> docs;
    // This test's career; TearDown closes it before the documents folder goes.
    CareerHost host;
    std::shared_ptr<platform::RecordingSoundEngine> engine;
    RecordingProgram mailProgram;
    RecordingProgram urlProgram;
    std::shared_ptr<platform::ui::Window> window;
    std::unique_ptr<AppDelegate> delegate;
};

}  // namespace velmora::test
