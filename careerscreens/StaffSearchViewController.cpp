// The staff market.
#include "careerscreens/StaffSearchViewController.h"

#include <functional>

#include "career/DataManager.h"
#include "career/StaffDoctor.h"
#include "career/StaffFitnessCoach.h"
#include "career/StaffManager.h"
#include "career/StaffTrainerAttack.h"
#include "career/StaffTrainerDefense.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserFinance.h"
#include "career/UserManager.h"
#include "career/UserSettings.h"
#include "careerscreens/StaffRow.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/SortHelper.h"
#include "platform/ui/NavigationController.h"
#include "shell/ScreenParts.h"

namespace velmora {

using namespace platform::ui;
using P = ScreenParts;

namespace {

// Lists the hireable staff of one job at a time and turns a confirmed hire into a move from the
// shared pool to the team. A fixed table of five entries ties each tab's button, action, staff
// type and texts together, and its index serves as the tab number throughout. Pressing a tab or
// the reputation filter changes the selection, recolours the buttons and rebuilds filteredStaff_,
// which the table callbacks and the add button then index by row. A hire passes a refusal check
// and a question dialog before hire() changes the team and leaves the screen.
struct Tab {
    const char* outlet;
    const char* action;
    std::type_index kind;
    const char* labelKey;
    const char* helpKey;
    std::function<std::shared_ptr<StaffPerson>()> make;
};

// The index must lie between 0 and kTabCount - 1, as nothing is checked here: callers loop over
// that range or test it first. The table is built on the first call and kept, so the returned
// reference stays valid.
const Tab& tab(int index) {
    static const Tab tabs[StaffSearchViewController::kTabCount] = {
        {"btn1", "btn1Pressed", typeid(StaffDoctor), LanguageHelper::key("StaffSearch_DoctorSmlTitle"),
         "HELP_POPUP_STAFF_DOC", [] { return std::make_shared<StaffDoctor>(); }},
        {"btn2", "btn2Pressed", typeid(StaffManager), LanguageHelper::key("StaffSearch_ManagerSmlTitle"),
         "HELP_POPUP_STAFF_MGR", [] { return std::make_shared<StaffManager>(); }},
        {"btn3", "btn3Pressed", typeid(StaffFitnessCoach), LanguageHelper::key("StaffSearch_FitnessSmlTitle"),
         "HELP_POPUP_STAFF_FIT", [] { return std::make_shared<StaffFitnessCoach>(); }},
        {"btn4", "btn4Pressed", typeid(StaffTrainerAttack),
         LanguageHelper::key("StaffSearch_TrainAttSmlTitle"), "HELP_POPUP_STAFF_OFF",
         [] { return std::make_shared<StaffTrainerAttack>(); }},
        {"btn5", "btn5Pressed", typeid(StaffTrainerDefense),
         LanguageHelper::key("StaffSearch_TrainDefSmlTitle"), "HELP_POPUP_STAFF_DEF",
         [] { return std::make_shared<StaffTrainerDefense>(); }},
    };
    return tabs[index];
}

}  // namespace

// The staff type needs a value in the initialiser list because std::type_index has no default
// constructor.
StaffSearchViewController::StaffSearchViewController() : staffClazz_(typeid(StaffDoctor)) {
    for (int i = 0; i < kTabCount; ++i) {
        declareOutlet(tab(i).outlet, tabs_[i]);
        // The tab number is captured by value, so each action keeps its own number once the loop
        // has moved on.
        bindAction(tab(i).action, [this, i](Control&) { tabPressed(i); });
    }
    declareOutlet("btnRep", btnRep_);
    declareOutlet("btnBack", btnBack_);
    declareOutlet("tblStaff", tblStaff_);
    bindAction("btnRepPressed", [this](Control&) { btnRepPressed(); });
    bindAction("btnAddStaffPressed", [this](Control& c) { btnAddStaffPressed(c); });
    bindAction("btnBackPressed", [this](Control&) { btnBackPressed(); });
}

void StaffSearchViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    if (tblStaff_) {
        tblStaff_->setDataSource(this);
        tblStaff_->setDelegate(this);
    }
    staffClazz_ = typeid(StaffDoctor);
    setupButtons();
}

void StaffSearchViewController::setupButtons() {
    for (int i = 0; i < kTabCount; ++i) {
        if (!tabs_[i]) continue;
        if (Label* label = tabs_[i]->getLabel()) label->setText(LanguageHelper::get(tab(i).labelKey));
        // The icon lookup takes a person and not a type, so a temporary member is made just to ask
        // for its job's icon.
        if (ImageView* icon = tabs_[i]->getIcon())
            icon->setImageNamed(DataManager::getJobIcon(*tab(i).make()).value_or(""));
    }
    if (btnRep_)
        if (Label* label = btnRep_->getLabel()) label->setText(LanguageHelper::get("StaffSearch_FilterRep"));
}

void StaffSearchViewController::languageSetup() {
    if (btnBack_)
        if (Label* label = btnBack_->getLabel()) label->setText(LanguageHelper::get("MiscBack"));
}

// Runs on each appearance, not only on load, so changes to the pool, the reputation or the saved
// filter made elsewhere show up on return. The list goes back to its top.
void StaffSearchViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    refreshButtons();
    applyFilter(true, false);
}

void StaffSearchViewController::viewDidAppear(bool animated) {
    RKViewController::viewDidAppear(animated);
    showHelpDialog();
}

// Makes the navigation bar visible again for the screen that comes next.
void StaffSearchViewController::viewWillDisappear(bool animated) {
    if (NavigationController* nav = navigation()) nav->setNavigationBarHidden(false, animated);
    RKViewController::viewWillDisappear(animated);
}

void StaffSearchViewController::tabPressed(int index) {
    P::play(SoundEffect::Click);
    // This test must come before the table lookup, which does not check its index.
    if (index < 0 || index >= kTabCount) return;
    staffClazz_ = tab(index).kind;
    refreshButtons();
    applyFilter(true, false);
    showHelpDialog();
}

// The filter flag lives in the user settings and not in this object, so it outlasts the screen.
// Unlike a tab change, toggling it does not reset the scroll offset, as the job shown stays the
// same.
void StaffSearchViewController::btnRepPressed() {
    P::play(SoundEffect::Click);
    UserSettings& settings = *career().userSettings();
    settings.setStaffSearchFilterRep(!settings.staffSearchFilterRep());
    refreshButtons();
    applyFilter(false, false);
    showHelpDialog();
}

// The five entries have different types, so at most one matches and one help panel is requested.
void StaffSearchViewController::showHelpDialog() {
    for (int i = 0; i < kTabCount; ++i)
        if (tab(i).kind == staffClazz_) displayHelpPanel(tab(i).helpKey);
}

void StaffSearchViewController::refreshButtons() {
    for (int i = 0; i < kTabCount; ++i) selectButton(tabs_[i].get(), tab(i).kind == staffClazz_);
    selectButton(btnRep_.get(), career().userSettings()->staffSearchFilterRep());
}

// Selected is white with dark text, unselected the reverse. A missing button is skipped, so
// callers can pass an unconnected outlet.
void StaffSearchViewController::selectButton(RKButton* button, bool selected) {
    if (!button) return;
    const platform::Colour dark = Helper::colourFromRGB(kTabDark);
    button->setBackgroundColour(selected ? platform::colours::white : dark);
    if (Label* label = button->getLabel()) label->setTextColour(selected ? dark : platform::colours::white);
}

// Rebuilds the row list from the pool for the current job. It must run after any change to the job
// or the filter, because the rows and the add button both read the stored list.
void StaffSearchViewController::applyFilter(bool scrollToTop, bool animated) {
    const bool filter = career().userSettings()->staffSearchFilterRep();
    const int32_t reputation = wholeReputation();
    std::vector<std::shared_ptr<StaffPerson>> rows;
    for (const auto& member : career().staffPool().staff()) {
        if (member->kind() != staffClazz_) continue;
        // A member exactly at the boxer's reputation stays: with a reputation of 40, a member with
        // 40 is listed and one with 41 is left out.
        if (filter && member->reputation() > reputation) continue;
        rows.push_back(member);
    }
    // The list is stored before the reload, because the table asks for its row count and cells
    // from it. It is also updated when no table is connected.
    filteredStaff_ = SortHelper::sortStaffByReputation(rows);
    if (!tblStaff_) return;
    tblStaff_->reloadData();
    if (scrollToTop) tblStaff_->setContentOffset({0, 0}, animated);
}

// The refusal must describe the team as it is now: the doctor and manager texts take their name
// from the one already employed.
std::string StaffSearchViewController::refusalText(HireRefusal refusal) const {
    const UserStaff& staff = *career().userStaff();
    switch (refusal) {
        case HireRefusal::NoFreeSlot:
            return LanguageHelper::get("StaffSearch_NoSlotDesc");
        case HireRefusal::Reputation:
            return LanguageHelper::get("StaffSearch_CantDesc");
        case HireRefusal::NoFunds:
            return LanguageHelper::get("StaffSearch_NoFundsDesc");
        case HireRefusal::HaveDoctor:
            return LanguageHelper::get("StaffSearch_HaveDoctor", {staff.getBestDoctor()->getName()});
        case HireRefusal::HaveManager:
            return LanguageHelper::get("StaffSearch_HaveManager", {staff.getBestManager()->getName()});
    }
    return {};
}

std::string StaffSearchViewController::hireQuestion(const StaffPerson& member) {
    const std::string job = DataManager::getJobTitle(member).value_or("");
    const std::string wage = Helper::commasToMoney(member.wagePerWeek());
    // Zero or fewer weeks means no minimum term, so the question leaves the length out.
    if (member.minTerminateWeeks() <= 0)
        return LanguageHelper::get("StaffSearch_HireNoMinDesc", {job, member.getName(), wage});
    // Four weeks count as a month and integer division drops the rest: 26 weeks are shown as 26 /
    // 4 = 6 months.
    return LanguageHelper::get("StaffSearch_HireMinDesc",
                               {job, member.getName(), wage, std::to_string(member.minTerminateWeeks() / 4)});
}

void StaffSearchViewController::btnAddStaffPressed(Control& button) {
    P::play(SoundEffect::Click);
    if (!tblStaff_) return;
    const std::optional<int> row = StaffRow::rowOfButton(button, *tblStaff_);
    if (!row || *row < 0 || static_cast<size_t>(*row) >= filteredStaff_.size()) return;
    // Holds its own shared pointer, so the question and the later hire concern the same person
    // even if the list is rebuilt while the dialog is open.
    const std::shared_ptr<StaffPerson> member = filteredStaff_[static_cast<size_t>(*row)];
    // This only asks whether a hire is possible. Nothing changes until the player confirms.
    const auto refusal = career().userStaff()->whyNotEmploy(*member, career().userBoxer()->getReputation(),
                                                            career().userFinance()->getBalance());
    if (refusal) {
        displayDialog(refusalText(*refusal));
        return;
    }
    // The answer may come after the screen is gone, so the callback locks a weak pointer and uses
    // this object only if that succeeds.
    std::weak_ptr<ViewController> weak = weak_from_this();
    displayQuestionDialog(hireQuestion(*member), [this, weak, member] {
        if (weak.lock()) hire(member);
    });
}

void StaffSearchViewController::hire(const std::shared_ptr<StaffPerson>& member) {
    // The hire can still fail at this point. The screen then stays open and no achievement is
    // checked.
    if (!career().userStaff()->hireFromPool(member, career().staffPool())) return;
    // Must follow the hire, since the count has to include the new member.
    handleAchievements(career());
    vcBack();
}

// The tests are independent, so a larger team passes the lower ones too: 4 members reach the
// first, 8 the first two and 10 all three.
void StaffSearchViewController::handleAchievements(UserManager& career) {
    const size_t employed = career.userStaff()->currentStaff().size();
    UserAchievements& achievements = *career.userAchievements();
    if (employed > 3) achievements.achievementGained(24);
    if (employed > 7) achievements.achievementGained(25);
    if (employed > 9) achievements.achievementGained(26);
}

void StaffSearchViewController::btnBackPressed() {
    P::play(SoundEffect::Click);
    vcBack();
}

// Any table other than the staff table gets no rows.
int StaffSearchViewController::numberOfRows(TableView& table, int) {
    return &table == tblStaff_.get() ? static_cast<int>(filteredStaff_.size()) : 0;
}

double StaffSearchViewController::heightForRow(TableView&, IndexPath) {
    return StaffRow::kHeight;
}

std::shared_ptr<TableViewCell> StaffSearchViewController::cellForRow(TableView& table, IndexPath path) {
    // Guards the index into the filtered list, so a row outside it yields no cell.
    if (path.row < 0 || static_cast<size_t>(path.row) >= filteredStaff_.size()) return nullptr;
    auto cell = table.dequeueReusableCell("StaffCell");
    if (!cell) return cell;
    StaffRow::fill(*cell, *filteredStaff_[static_cast<size_t>(path.row)]);
    cell->selectionStyleNone = true;
    return cell;
}

}  // namespace velmora
