// The shell's player-driven fixture with the career screens registered, plus the steps a
// player takes through them: reaching the new-career form from the title screen, typing,
// choosing a nationality, reading the inbox and answering events.
#pragma once
#include <algorithm>
#include <string>

#include "career/UserManager.h"
#include "career/UserMessages.h"
#include "career/UserSeason.h"
#include "careerscreens/CareerScreens.h"
#include "careerscreens/CreateCharacterViewController.h"
#include "careerscreens/EndOfYearViewController.h"
#include "careerscreens/EventViewController.h"
#include "careerscreens/MessagesViewController.h"
#include "foundation/GameUUIDFactory.h"
#include "platform/random/RandomSource.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "shell/GameViewFactory.h"
#include "shell/ShellScreenFixture.h"

namespace velmora::test {

class CareerScreenTest : public ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        CareerScreens::registerAll();
    }

    UserManager& career() { return host.userManager(); }
    int32_t weeksPlayed() { return career().userSeason()->getWeeksPlayed(); }

    // A screen built by the factory and pushed on a bare navigation stack in the window.
    // Returns the screen itself, which may already have moved on to another.
    template <class T>
    T* showAlone(std::shared_ptr<platform::ui::ViewController> screen) {
        auto* typed = dynamic_cast<T*>(screen.get());
        auto navigation = std::make_shared<platform::ui::NavigationController>();
        navigation->setViewControllers({std::move(screen)}, false);
        window->setRootViewController(navigation);
        idle();
        return typed;
    }
    template <class T>
    T* pushOnTop(std::shared_ptr<platform::ui::ViewController> screen) {
        nav().pushViewController(std::move(screen), false);
        idle();
        return topAs<T>();
    }

    // From the title screen through the intro to the new-career form.
    CreateCharacterViewController* openNewCareerForm() {
        launch();
        EXPECT_TRUE(tapOutlet("btnNewGame"));
        advance(1.0);
        EXPECT_EQ(topClass(), "IntroViewController");
        EXPECT_TRUE(tapOutlet("btnNext"));
        advance(2.5);
        return topAs<CreateCharacterViewController>();
    }

    // Focus on a field, then typed (or pasted) text, then return.
    void typeInto(const std::string& outlet, const std::string& text, bool pressReturn = true) {
        ASSERT_TRUE(tapOutlet(outlet));
        window->insertText(text);
        if (pressReturn) window->returnKey();
    }
    platform::ui::TextField* field(const std::string& outlet) {
        return dynamic_cast<platform::ui::TextField*>(top()->view().viewWithOutlet(outlet));
    }

    // Taps the visible row of a table.
    bool tapRow(const std::string& tableOutlet, int row) {
        auto* table = dynamic_cast<platform::ui::TableView*>(top()->view().viewWithOutlet(tableOutlet));
        if (!table) return false;
        table->scrollToRow({0, row}, platform::ui::ScrollPosition::Top, false);
        window->layoutNow();
        auto* cell = table->cellForRow({0, row});
        return cell && platform::ui::TouchSimulator(*window).tap(*cell);
    }

    // Whether the last effect played is the one of this id.
    bool lastEffectIs(SoundEffectId id) const {
        const auto played = engine->callsNamed("playEffect");
        return !played.empty() &&
               played.back().file == SoundEffectFactory::getEffectFilename(id).value_or("?");
    }

    // Closes the dialog over the top screen with its OK button.
    void dismissDialog() {
        advance(0.4);  // the dialog's entry
        ASSERT_NE(popup(), nullptr);
        ASSERT_TRUE(tapIn(*popup(), "btnOk"));
        advance(0.5);
    }

    // From the form's Next to its inbox: the popup's entry, at least its shortest stay while
    // the career is made, its exit and the inbox's entry.
    static constexpr double kNewCareerWaitSeconds = 1.5;

    // From the title screen through the intro and the new-career form to the inbox of a new
    // career for Sam Taylor of Great Britain. The game stream is seeded with `seed` just before
    // the intro's Start, whose wipe rebuilds the catalogues; `firstId` keeps the person id then.
    void newCareerOnScreen(uint64_t seed) {
        launch();
        ASSERT_TRUE(tapOutlet("btnNewGame"));
        advance(1.0);
        ASSERT_EQ(topClass(), "IntroViewController");
        platform::RandomSource::game().seed(seed);
        firstId = GameUUIDFactory::sharedInstance().gameUUID();
        ASSERT_TRUE(tapOutlet("btnNext"));
        advance(2.5);
        ASSERT_EQ(topClass(), "CreateCharacterViewController");
        typeInto("txtFirstName", "Sam");
        typeInto("txtSurname", "Taylor");
        auto* form = topAs<CreateCharacterViewController>();
        const auto& codes = form->natFilenames();
        ASSERT_TRUE(
            tapRow("tblNat", static_cast<int>(std::find(codes.begin(), codes.end(), "GBR") - codes.begin())));
        ASSERT_TRUE(tapOutlet("btnNext"));
        advance(kNewCareerWaitSeconds);
        ASSERT_EQ(topClass(), "MessagesViewController");
    }

    int32_t firstId = -1;
};

}  // namespace velmora::test
