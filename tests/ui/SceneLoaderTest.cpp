// Scenes as data: building, errors, outlets and actions, and the sweep over every storyboard.
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControllerRegistry.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneLoader.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/StoryboardSweep.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TouchSimulator.h"
#include "support/TestSupport.h"

namespace velmora::platform::ui::test {

namespace {

// The controller of the demo scene in the Main storyboard.
class DemoViewController : public ViewController, public TableViewDataSource {
public:
    // Ties the names used in the scene's data to members and handlers. This is done in the
    // constructor because the names must be known before the view is loaded and matched against
    // them.
    DemoViewController() {
        declareOutlet("lblTitle", lblTitle);
        declareOutlet("btnStart", btnStart);
        declareOutlet("table", table);
        declareOutlet("imgBackground", imgBackground);
        bindAction("onStart", [this](Control&) { ++starts; });
        bindAction("onPressed", [this](Control&) { ++presses; });
        // One handler can serve several controls, so it records the sender's tag to tell which was
        // used.
        bindAction("onTab", [this](Control& c) { tabs.push_back(c.tag()); });
        bindGesture("onHold", [this](GestureRecognizer& g) {
            // A long press goes through several states, and counting only its beginning gives one
            // hold for each press.
            if (g.state() == GestureState::Began) ++holds;
        });
    }
    void viewDidLoad() override {
        // Some scenes in these tests use this controller without a table, and their outlet stays
        // empty.
        if (!table) return;
        // The data source has to be set before the reload, which asks it for the rows.
        table->setDataSource(this);
        table->reloadData();
    }
    // Three rows, so row 2 is the last one that a test can ask for.
    int numberOfRows(TableView&, int) override { return 3; }
    std::shared_ptr<TableViewCell> cellForRow(TableView& t, IndexPath path) override {
        auto cell = t.dequeueReusableCell("Cell");
        // Neither the cell nor the label is checked, so a scene that has the table must also have
        // a "Cell" prototype containing a Label with tag 102.
        cell->viewWithTag<Label>(102)->setText("name " + std::to_string(path.row));
        return cell;
    }
    // Empty until the scene is loaded. An outlet stays empty if its name is missing from the scene
    // or belongs to a view of another type.
    Outlet<Label> lblTitle;
    Outlet<Button> btnStart;
    Outlet<TableView> table;
    Outlet<ImageView> imgBackground;
    int starts = 0, presses = 0, holds = 0;
    std::vector<int> tabs;
};

// One faulty scene. The name appears only in failure messages, and the problem need match just
// part of one diagnostic, so the wording around it may change.
struct ErrorCase {
    const char* name;
    const char* scene;
    const char* problem;  // a part of the diagnostic
};

}  // namespace

class SceneLoaderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Registered before any storyboard is used, so that a scene can create this class from its
        // name.
        ControllerRegistry::add<DemoViewController>("DemoViewController");
        std::ifstream in(velmora::test::fixture("ui/Demo.json"));
        std::stringstream text;
        text << in.rdbuf();
        // Installed under the name "Demo", which is how the tests and the sweep find it without a
        // storyboard file of that name.
        Storyboard::install(Storyboard::fromText("Demo", text.str()));
    }
};

TEST_F(SceneLoaderTest, BuildsTypesFramesPropertiesAndSubviews) {
    std::vector<std::string> diags;
    // There is no controller here, so only the building of views is tested. Problems are collected
    // in diags, and the view is returned either way.
    auto view = SceneLoader::buildFromText(R"({"type": "View", "frame": [0, 0, 200, 100], "tag": 3,
        "backgroundColor": "#FF000080", "clipsToBounds": true,
        "subviews": [{"type": "Label", "outlet": "lbl", "frame": [1, 2, 50, 20], "text": "Hi",
                      "font": ["Roboto-Bold", 14], "alignment": "center", "lines": 2, "textColor": [0, 1, 0]},
                     {"type": "Button", "tag": 9, "title": "Go", "titleSelected": "Gone", "selected": true,
                      "frame": [0, 50, 80, 30]}]})",
                                           nullptr, diags);
    ASSERT_TRUE(view);
    // The streamed message is evaluated only when the check fails, so front is not called on an
    // empty list.
    EXPECT_TRUE(diags.empty()) << diags.front();
    EXPECT_EQ(view->tag(), 3);
    // The last two hex digits are the alpha: 80 is 128, giving 128 / 255, or about 0.502.
    EXPECT_NEAR(view->backgroundColour().alpha, 128.0 / 255, 1e-12);
    auto* label = dynamic_cast<Label*>(view->viewWithOutlet("lbl"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->frame(), (Rect{{1, 2}, {50, 20}}));
    EXPECT_EQ(label->font(), (Font{"Roboto-Bold", 14}));
    EXPECT_EQ(label->alignment(), TextAlignment::Center);
    // Three components are enough for a colour; the alpha then defaults to 1.
    EXPECT_EQ(label->textColour(), (Colour{0, 1, 0, 1}));
    auto* button = view->viewWithTag<Button>(9);
    ASSERT_NE(button, nullptr);
    // The scene also sets selected, so the title for that state wins over "Go".
    EXPECT_EQ(button->currentTitle(), "Gone");
}

class SceneErrors : public SceneLoaderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SceneErrors, AreReportedNotThrown) {
    std::vector<std::string> diags;
    auto view = SceneLoader::buildFromText(GetParam().scene, nullptr, diags);
    // This has to stop the test, since the failure message at the end reads the first diagnostic.
    ASSERT_FALSE(diags.empty()) << GetParam().name;
    bool found = false;
    // Searches every line, because one scene can give several diagnostics and their order is not
    // what is tested.
    for (const auto& d : diags) found = found || d.find(GetParam().problem) != std::string::npos;
    EXPECT_TRUE(found) << GetParam().name << ": " << diags.front();
}

// Each scene is built around one kind of mistake. The path case shows how a place is named:
// "scene/0(box)/0" is the first child of the first child, with the outlet name in brackets where
// there is one. A new kind of diagnostic needs one more entry here.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneErrors,
    ::testing::Values(
        ErrorCase{"unknown type", R"({"type": "Lable"})", "unknown view type 'Lable'"},
        ErrorCase{"inside an unknown type",
                  R"({"type": "Lable", "text": "x", "subviews": [{"type": "View", "bad": 1}]})",
                  "unknown property 'bad'"},
        ErrorCase{"no type", R"({"frame": [0, 0, 1, 1]})", "no \"type\""},
        ErrorCase{"unknown property", R"({"type": "View", "textColor": "white"})",
                  "unknown property 'textColor'"},
        ErrorCase{"bad frame", R"({"type": "View", "frame": [0, 0, 1]})", "frame"},
        ErrorCase{"bad colour", R"({"type": "View", "backgroundColor": "#12"})", "backgroundColor"},
        ErrorCase{"bad enum", R"({"type": "Label", "alignment": "middle"})", "expected one of"},
        ErrorCase{"actions on a plain view", R"({"type": "View", "actions": {"touchUpInside": "x"}})",
                  "not a control"},
        ErrorCase{"unknown event", R"({"type": "Button", "actions": {"touchUpSideways": "x"}})",
                  "unknown control event"},
        ErrorCase{"bad gesture", R"({"type": "View", "gestures": [{"type": "pinch", "action": "x"}]})",
                  "pinch"},
        ErrorCase{"prototypes on a label", R"({"type": "Label", "prototypes": {}})", "prototypes on a Label"},
        ErrorCase{"prototype not a cell",
                  R"({"type": "TableView", "prototypes": {"Cell": {"type": "View"}}})",
                  "must be a TableViewCell"},
        ErrorCase{
            "deep error keeps its path",
            R"({"type": "View", "subviews": [{"type": "View", "outlet": "box", "subviews": [{"type": "X"}]}]})",
            "scene/0(box)/0: unknown view type 'X'"},
        ErrorCase{"not JSON", R"({"type": )", "not valid JSON"}));

TEST_F(SceneLoaderTest, ABadPartIsSkippedAndTheRestBuilt) {
    std::vector<std::string> diags;
    auto view = SceneLoader::buildFromText(
        R"({"type": "View", "subviews": [{"type": "Nope"}, {"type": "Label", "tag": 4, "wrong": 1}]})",
        nullptr, diags);
    ASSERT_TRUE(view);
    // One for the unknown type and one for the unknown property, so the first problem does not end
    // the build.
    EXPECT_EQ(diags.size(), 2u);
    EXPECT_EQ(view->subviews().size(), 2u);  // the unknown one stands in as a plain view
    EXPECT_NE(view->viewWithTag<Label>(4), nullptr);
}

TEST_F(SceneLoaderTest, ControllerGetsOutletsActionsGesturesAndCellPrototypes) {
    auto sb = Storyboard::named("Demo");
    ASSERT_TRUE(sb);
    auto vc =
        std::dynamic_pointer_cast<DemoViewController>(sb->instantiateViewController("DemoViewController"));
    ASSERT_TRUE(vc);
    EXPECT_EQ(vc->className(), "DemoViewController");
    // Becoming the window's root loads the view, and with it the outlets and diagnostics checked
    // below.
    window->setRootViewController(std::make_shared<NavigationController>(vc));
    EXPECT_TRUE(vc->loadDiagnostics().empty()) << vc->loadDiagnostics().front();
    EXPECT_EQ(vc->lblTitle->text(), "Velmora");
    // The lookup by name and the declared member must give the same view, not merely equal ones.
    EXPECT_EQ(vc->outlet<Button>("btnStart"), vc->btnStart.get());
    EXPECT_EQ(vc->viewWithTag<ImageView>(100000), vc->imgBackground.get());
    TouchSimulator sim(*window);
    EXPECT_TRUE(sim.tap(*vc->btnStart));
    // One tap raises both counters, since the scene ties this button to two actions.
    EXPECT_EQ(vc->starts, 1);
    EXPECT_EQ(vc->presses, 1);
    EXPECT_TRUE(sim.tapTag(15000));
    EXPECT_EQ(vc->tabs, std::vector<int>{15000});
    // "panel" is not declared by the controller; it is found by its outlet name in the loaded
    // scene.
    EXPECT_TRUE(sim.longPress(*vc->outlet("panel"), 0.6));
    EXPECT_EQ(vc->holds, 1);
    auto* cell = vc->table->cellForRow({0, 2});
    ASSERT_NE(cell, nullptr);
    // Passes only if the whole chain works: the prototype was built, the data source asked, and
    // the label found by its tag for row 2.
    EXPECT_EQ(cell->viewWithTag<Label>(102)->text(), "name 2");
    EXPECT_NE(cell->viewWithTag<ImageView>(101), nullptr);
    EXPECT_TRUE(cell->selectionStyleNone);
}

TEST_F(SceneLoaderTest, MissingOutletsWrongKindsAndUnboundActionsAreDiagnosed) {
    // Claims a real outlet with the wrong type, and two names that the scene does not have. The
    // false on the last one marks it as optional, so its absence must not be reported.
    class Wrong : public ViewController {
    public:
        Wrong() {
            declareOutlet("btnStart", asLabel);
            declareOutlet("nowhere", missing);
            declareOutlet("alsoNowhere", optional, false);
        }
        Outlet<Label> asLabel;
        Outlet<View> missing, optional;
    };
    auto vc = std::make_shared<Wrong>();
    vc->setClassName("Wrong");
    // Borrows the demo scene for a class that binds none of its actions, so each action in the
    // scene has nothing to connect to.
    vc->setScene("Demo", "DemoViewController");
    // Asking for the view is what loads the scene; the diagnostics are complete only after this.
    vc->view();
    const auto& d = vc->loadDiagnostics();
    auto has = [&](const std::string& part) {
        for (const auto& line : d)
            if (line.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("outlet 'btnStart' has the wrong view type Button"));
    EXPECT_TRUE(has("outlet 'nowhere' is not in the scene"));
    EXPECT_FALSE(has("alsoNowhere"));
    EXPECT_TRUE(has("action 'onStart' is not bound by Wrong"));
    // A view of the wrong type is not stored, so code that tests the outlet sees it as missing.
    EXPECT_FALSE(vc->asLabel);
}

TEST_F(SceneLoaderTest, MissingStoryboardsAndScenesGiveAnEmptyScreenNotACrash) {
    EXPECT_EQ(Storyboard::named("NoSuchBoard"), nullptr);
    // A name containing a path finds nothing, although "Main" on its own does, as the lines below
    // rely on.
    EXPECT_EQ(Storyboard::named("../Main"), nullptr);
    auto vc = std::make_shared<ViewController>();
    vc->setScene("Main", "NoSuchScene");
    // A scene that cannot be found still gives a view of full screen size, and the reason goes
    // into the diagnostics.
    EXPECT_EQ(vc->view().bounds().size, (Size{375, 667}));
    EXPECT_FALSE(vc->loadDiagnostics().empty());
    EXPECT_EQ(Storyboard::named("Main")->instantiateViewController("NoSuchScene"), nullptr);
    std::string error;
    // Valid JSON of the wrong shape is refused too, and the optional error string says why.
    EXPECT_EQ(Storyboard::fromText("X", "[]", &error), nullptr);
    EXPECT_EQ(error, "no \"scenes\" object");
}

TEST_F(SceneLoaderTest, NavigationSceneWithARoot) {
    // "root" names another scene of the same storyboard. That scene gives no class, and its
    // controller's class name comes out the same as the scene's name.
    auto sb = Storyboard::fromText("T", R"({"initial": "Nav", "scenes": {
        "Nav": {"class": "NavigationController", "root": "DemoViewController"},
        "DemoViewController": {"view": {"type": "View"}}}})");
    ASSERT_TRUE(sb);
    auto nav = std::dynamic_pointer_cast<NavigationController>(sb->instantiateInitialViewController());
    ASSERT_TRUE(nav);
    ASSERT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(nav->topViewController()->className(), "DemoViewController");
}

TEST_F(SceneLoaderTest, UnknownTypeStandsInAsAPlainViewSoTheRestIsBuilt) {
    std::vector<std::string> diags;
    auto view = SceneLoader::buildFromText(
        R"({"type": "FancyPanel", "frame": [0, 0, 50, 50], "glow": 3,
            "subviews": [{"type": "Label", "outlet": "inner", "text": "x"}]})",
        nullptr, diags);
    ASSERT_TRUE(view);
    // The property "glow" is not reported, since nobody can say which properties an unknown type
    // has. Its frame is still applied and its children are still built.
    ASSERT_EQ(diags.size(), 1u);  // the type, not its properties
    EXPECT_EQ(view->frame().size, (Size{50, 50}));
    EXPECT_NE(view->viewWithOutlet("inner"), nullptr);
}

TEST_F(SceneLoaderTest, SweepFindsWhatIsWrongInAStoryboard) {
    // Packs several faults into one storyboard: a scene name already used in Demo, outlets left
    // out, an action that the controller does not bind, and a misspelt property in a second scene.
    Storyboard::install(Storyboard::fromText("Broken", R"({"scenes": {
        "DemoViewController": {"view": {"type": "View", "subviews": [
            {"type": "Button", "outlet": "btnStart", "actions": {"touchUpInside": "onStop"}}]}},
        "Other": {"view": {"type": "View", "colour": "red"}}}})"));
    // Demo comes first, so the repeated scene is reported against Broken. "Missing" is installed
    // nowhere and must give a problem of its own, not end the sweep.
    const auto problems = StoryboardSweep::run({"Demo", "Broken", "Missing"});
    auto has = [&](const std::string& part) {
        for (const auto& p : problems)
            if (p.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("Broken/DemoViewController: also in Demo"));
    EXPECT_TRUE(has("outlet 'lblTitle' is not in the scene"));
    EXPECT_TRUE(has("action 'onStop' is not bound by DemoViewController"));
    EXPECT_TRUE(has("Broken/Other: unknown property 'colour'"));
    EXPECT_TRUE(has("Missing: storyboard missing or unreadable"));
    // Swept alone, Demo has no problems, which shows that those above come from the other two
    // names.
    EXPECT_TRUE(StoryboardSweep::run({"Demo"}).empty());
}

// Every scene of the game's five storyboards loads as the game would load it, with the
// controllers registered in this program binding their outlets and actions. View types of
// the layers above the toolkit (the in-house controls) are not known here; the same sweep,
// run by a test program that registers them all, must come back empty.
TEST_F(SceneLoaderTest, SweepEveryGameStoryboard) {
    velmora::test::CapturedLog quiet;  // each scene logs its problems too
    size_t foreignTypes = 0;
    for (const std::string& problem : StoryboardSweep::runGameStoryboards()) {
        // Only this one kind of problem is tolerated, recognised by its wording. If the loader's
        // message changes, each foreign type turns into a failure here.
        if (problem.find("unknown view type") != std::string::npos) {
            ++foreignTypes;
            continue;
        }
        // Does not stop the test, so one run lists every problem in all the storyboards.
        ADD_FAILURE() << problem;
    }
    // Stored with the test's results for information; no limit is checked against it.
    RecordProperty("foreignTypeNodes", static_cast<int>(foreignTypes));
}

}  // namespace velmora::platform::ui::test
