// The new-career form.
#include "careerscreens/CreateCharacterViewController.h"

#include "career/AvatarBuilder.h"
#include "career/CareerHost.h"
#include "career/CountryFactory.h"
#include "career/UserManager.h"
#include "careerscreens/NameFieldRules.h"
#include "foundation/GameKeyFactory.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/ServerDateSession.h"
#include "foundation/TimeHelper.h"
#include "platform/log/Log.h"
#include "platform/runloop/SteppedWork.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/GameViewFactory.h"
#include "shell/SoundEffectFactory.h"
#include "shell/popups/ProgressViewController.h"

namespace velmora {

using namespace platform::ui;

namespace {
// Collects two names, a nationality and a face and turns them into the steps that make a new
// career. viewWillAppear prepares the form, changes to the names or nationality re-run
// okToContinue, and btnNextPressed passes the trimmed names, the country and a copy of the face to
// newGameSteps; startCareer then has those steps run before the inbox opens. Hints are stored as
// ordinary field text, so editing and validation both compare against the translated hint. The
// chosen nationality is kept as its entry in the flag list, which also serves as image name and
// country lookup key.
constexpr const char* kFirstNamePlaceholder = "BuildChar_FirstName";
constexpr const char* kSurnamePlaceholder = "BuildChar_Surname";

void click() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
}

// Empty, blanks only, or still the placeholder: not a name.
bool isMissingName(const TextField* field, const char* placeholderKey) {
    // An absent field counts as a missing name, which is what lets btnNextPressed dereference both
    // fields once okToContinue has passed.
    if (!field) return true;
    return NameFieldRules::isBlank(field->text()) || field->text() == LanguageHelper::get(placeholderKey);
}

// The form keeps its hint ("First name") as the field's text; it is shown dimmed like any
// placeholder, and typed names at full strength.
void showHint(TextField* field, const char* placeholderKey) {
    if (!field) return;
    field->setText(LanguageHelper::get(placeholderKey));
    // Only the alpha changes, so the field keeps its colour; fieldEditBegin sets the alpha back to
    // 1.
    field->textColour.alpha = TextField::kPlaceholderAlpha;
}
}  // namespace

CreateCharacterViewController::CreateCharacterViewController() {
    declareOutlet("txtFirstName", txtFirstName_);
    declareOutlet("txtSurname", txtSurname_);
    declareOutlet("tblNat", tblNat_);
    declareOutlet("avatarView", avatarView_);
    declareOutlet("btnBack", btnBack_);
    declareOutlet("btnNext", btnNext_);
    declareOutlet("btnSkin", btnSkin_);
    declareOutlet("btnHair", btnHair_);
    declareOutlet("btnEyebrow", btnEyebrow_);
    declareOutlet("btnEyes", btnEyes_);
    declareOutlet("btnFacialHair", btnFacialHair_);
    declareOutlet("btnGloves", btnGloves_);
    declareOutlet("btnRandom", btnRandom_);
    bindAction("btnBackPressed", [this](Control&) { btnBackPressed(); });
    bindAction("btnNextPressed", [this](Control&) { btnNextPressed(); });
    bindAction("btnRandomPressed", [this](Control&) { btnRandomPressed(); });
    // Each face button differs only in the builder function it applies, so the actions are bound
    // from a table and share stepAvatar.
    const std::pair<const char*, void (*)(AvatarContainer&)> parts[] = {
        {"btnFaceColourPressed", &AvatarBuilder::nextFaceIndx},
        {"btnHairIncPressed", &AvatarBuilder::nextHairIndx},
        {"btnHairColourPressed", &AvatarBuilder::nextHairColour},
        {"btnEyeBrowIncPressed", &AvatarBuilder::nextEyebrowIndx},
        {"btnEyeBrowColourPressed", &AvatarBuilder::nextEyeBrowColour},
        {"btnEyesPressed", &AvatarBuilder::nextEyesIndx},
        {"btnFacialHairIncPressed", &AvatarBuilder::nextFacialHairIndx},
        {"btnFacialHairColourPressed", &AvatarBuilder::nextFacialHairColour},
        {"btnGlovesPressed", &AvatarBuilder::nextGlovesIndx}};
    for (const auto& part : parts) {
        // The function pointer is captured by value because the table is a local that is gone when
        // the constructor returns, long before a button is pressed.
        auto* step = part.second;
        bindAction(part.first, [this, step](Control&) { stepAvatar(step); });
    }
    bindAction("txtFirstnameEditBegin",
               [this](Control&) { fieldEditBegin(txtFirstName_.get(), kFirstNamePlaceholder); });
    bindAction("txtSurnameEditBegin",
               [this](Control&) { fieldEditBegin(txtSurname_.get(), kSurnamePlaceholder); });
    // Validation runs silently on each change, so Next brightens or dims while the player types
    // without a dialog interrupting.
    bindAction("txtFirstnameChanged", [this](Control&) { okToContinue(false); });
    bindAction("txtSurnameChanged", [this](Control&) { okToContinue(false); });
    bindAction("txtFirstnameEditEnd",
               [this](Control&) { fieldEditEnd(txtFirstName_.get(), kFirstNamePlaceholder); });
    bindAction("txtSurnameEditEnd",
               [this](Control&) { fieldEditEnd(txtSurname_.get(), kSurnamePlaceholder); });
}

void CreateCharacterViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    if (tblNat_) {
        tblNat_->setDataSource(this);
        tblNat_->setDelegate(this);
    }
    for (TextField* field : {txtFirstName_.get(), txtSurname_.get()}) {
        if (!field) continue;
        // The longest accepted name is one character short of the limit: a limit of 20 would allow
        // 19.
        field->maxLength = NameFieldRules::kLengthLimit - 1;
        field->shouldChange = &NameFieldRules::acceptsChange;
        field->shouldReturn = [](TextField&) { return true; };
    }
    // Rows are indexes into this list, and it is filled only here, so a row keeps meaning the same
    // country while the form is in use.
    natFilenames_ = CountryFactory::sharedInstance().getAllFlagsFilenames(true);
}

void CreateCharacterViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    // The clear request is used up by one appearance. Without it, names, nationality and face
    // survive leaving the form and coming back.
    if (clearDataOnDisplay_) {
        clearAll();
        avatarContainer_ = getStartingAvatar();
        clearDataOnDisplay_ = false;
    }
    // Covers a first appearance with no clear request, when no face has been made yet. From here
    // on the face is non-null, as btnNextPressed requires.
    if (!avatarContainer_) avatarContainer_ = getStartingAvatar();
    refreshAvatar();
    // Must follow the clearing above, or Next would reflect the old input.
    okToContinue(false);
    if (tblNat_) {
        tblNat_->setContentOffset({0, 0}, false);
        tblNat_->reloadData();
    }
}

void CreateCharacterViewController::languageSetup() {
    const std::pair<RKButton*, const char*> captions[] = {{btnBack_.get(), "MiscBack"},
                                                          {btnNext_.get(), "MiscNext"},
                                                          {btnSkin_.get(), "BuildChar_Skin"},
                                                          {btnHair_.get(), "BuildChar_Hair"},
                                                          {btnEyebrow_.get(), "BuildChar_Eyebrow"},
                                                          {btnEyes_.get(), "BuildChar_Eyes"},
                                                          {btnFacialHair_.get(), "BuildChar_FacialHair"},
                                                          {btnGloves_.get(), "BuildChar_Gloves"},
                                                          {btnRandom_.get(), "BuildChar_Random"}};
    for (const auto& [button, key] : captions)
        if (button)
            if (Label* label = button->getLabel()) label->setText(LanguageHelper::get(key));
}

std::shared_ptr<AvatarContainer> CreateCharacterViewController::getStartingAvatar() {
    return AvatarBuilder::buildAvatarFace(1, 0, 1, 0, 0, 0, 1, 0, 0, 0);
}

// Leaves the face null, so a caller has to supply a new one before Next can be used, as
// viewWillAppear does.
void CreateCharacterViewController::clearAll() {
    showHint(txtFirstName_.get(), kFirstNamePlaceholder);
    showHint(txtSurname_.get(), kSurnamePlaceholder);
    selectedNat_.reset();
    avatarContainer_.reset();
}

void CreateCharacterViewController::refreshAvatar() {
    if (avatarView_ && avatarContainer_) avatarView_->showAvatar(*avatarContainer_);
}

// Checks first name, surname and nationality in that order and reports only the first problem:
// with the surname and nationality both missing, the player is told about the surname.
bool CreateCharacterViewController::okToContinue(bool showError) {
    const char* error = nullptr;
    if (isMissingName(txtFirstName_.get(), kFirstNamePlaceholder))
        error = "BuildChar_ErrorFirstName";
    else if (isMissingName(txtSurname_.get(), kSurnamePlaceholder))
        error = "BuildChar_ErrorSurname";
    else if (!selectedNat_)
        error = "BuildChar_ErrorNationality";
    // Next is dimmed but not disabled, so that pressing it can still bring up the reason.
    if (btnNext_) btnNext_->setAlpha(error ? kInvalidAlpha : 1.0);
    if (error && showError) displayDialog(LanguageHelper::get(error));
    return error == nullptr;
}

// Both times come from one reading of the server clock, so they stay 23 hours apart: a career
// started at noon has its hourly reward at 13:00 and its daily one at noon the next day.
void CreateCharacterViewController::resetRewardTimers() {
    const std::optional<Date> now = ServerDateSession::sharedInstance().getServerDate();
    // Without a synced clock there is no reward time at all.
    GameKeyFactory::setNextDailyRewardDate(now ? TimeHelper::addToTime(now, 0, 0, kDaySeconds)
                                               : std::nullopt);
    GameKeyFactory::setNextHourlyRewardDate(now ? TimeHelper::addToTime(now, 0, 0, kHourSeconds)
                                                : std::nullopt);
}

void CreateCharacterViewController::btnNextPressed() {
    // This guard comes before everything else, so a second tap neither resets the timers again nor
    // asks for another set of career steps.
    if (startingCareer_) return;
    if (!okToContinue(true)) {
        SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Error);
        return;
    }
    click();
    // The nationality can be dereferenced because okToContinue has just refused an empty one.
    // Should the factory not know it, the stored string itself is logged and used as the country
    // code.
    const Country* country = CountryFactory::sharedInstance().getCountry(*selectedNat_);
    platform::logLine("Country:%s", country ? country->name().c_str() : selectedNat_->c_str());
    resetRewardTimers();
    // The career receives its own container, so the form replacing or stepping its face later does
    // not change the one handed over.
    auto avatar = std::make_shared<AvatarContainer>(*avatarContainer_);
    // The form is made before the career it starts exists, so the new career is made on the
    // host's root; the screens shown from here on are handed it by the screen factory.
    startCareer(careerHost().userManager().newGameSteps(NameFieldRules::trimmed(txtFirstName_->text()),
                                                        NameFieldRules::trimmed(txtSurname_->text()),
                                                        country ? country->code() : *selectedNat_, avatar));
}

void CreateCharacterViewController::startCareer(std::vector<std::function<void()>> steps) {
    startingCareer_ = true;
    // The callback may run after the form has gone. The weak pointer detects that, and the locked
    // one keeps the form alive until the callback returns.
    std::weak_ptr<ViewController> weak = weak_from_this();
    auto openInbox = [this, weak] {
        auto self = weak.lock();
        if (!self) return;
        // Cleared before the inbox is shown, so the form accepts Next again if the player returns
        // to it.
        startingCareer_ = false;
        vcShow(GameViewFactory::messagesView());
    };
    // The world takes longer than a frame to make: it is made a step per frame behind the
    // please-wait bar, which keeps moving meanwhile.
    auto wait = GameViewFactory::popupProgressWithTitle(LanguageHelper::get("MiscPleaseWait"), true,
                                                        kMinWaitSeconds, {}, openInbox);
    // With no popup to drive the steps, they all run here in one go and the inbox opens directly;
    // the career is the same, but the call blocks until it is made.
    if (!wait) {
        platform::SteppedWork::runAll(steps);
        openInbox();
        return;
    }
    // The steps are moved only on this path, after the fallback above has been ruled out, and
    // before the popup is displayed so that it has its work when it starts.
    wait->setWorkloadSteps(std::move(steps));
    displayPopup(wait);
}

void CreateCharacterViewController::btnBackPressed() {
    click();
    vcBack();
}

void CreateCharacterViewController::btnRandomPressed() {
    click();
    avatarContainer_ = AvatarBuilder::getRandomAvatar();
    refreshAvatar();
}

void CreateCharacterViewController::stepAvatar(void (*step)(AvatarContainer&)) {
    click();
    // The builder functions take a reference, so there must be a face to step from.
    if (!avatarContainer_) avatarContainer_ = getStartingAvatar();
    step(*avatarContainer_);
    refreshAvatar();
}

void CreateCharacterViewController::fieldEditBegin(TextField* field, const char* placeholderKey) {
    click();
    if (!field) return;
    // Only the hint is wiped; a name typed earlier stays in place for editing.
    if (field->text() == LanguageHelper::get(placeholderKey)) field->setText("");
    field->textColour.alpha = 1;
}

void CreateCharacterViewController::fieldEditEnd(TextField* field, const char* placeholderKey) {
    // A field left empty or holding only blanks gets its hint back, dimmed, and validation then
    // treats it as missing.
    if (field && NameFieldRules::isBlank(field->text())) showHint(field, placeholderKey);
    okToContinue(false);
}

int CreateCharacterViewController::numberOfRows(TableView&, int) {
    return static_cast<int>(natFilenames_.size());
}

std::shared_ptr<TableViewCell> CreateCharacterViewController::cellForRow(TableView& table, IndexPath path) {
    auto cell = table.dequeueReusableCell("NatCell");
    // A row outside the list returns the cell unfilled, and a failed dequeue returns null.
    if (!cell || path.row < 0 || static_cast<size_t>(path.row) >= natFilenames_.size()) return cell;
    cell->selectionStyleNone = true;
    const std::string& code = natFilenames_[static_cast<size_t>(path.row)];
    const bool chosen = selectedNat_ && *selectedNat_ == code;
    if (auto* flag = cell->viewWithTag<ImageView>(kFlagTag)) flag->setImageNamed(code);
    if (auto* name = cell->viewWithTag<Label>(kNameTag)) {
        const Country* country = CountryFactory::sharedInstance().getCountry(code);
        name->setText(country ? country->name() : code);
        // Names are white until something is chosen; after that the chosen one is black and the
        // others dark grey, so the choice stands out.
        name->setTextColour(chosen         ? platform::Colour{0, 0, 0, 1}
                            : selectedNat_ ? platform::Colour{0.333, 0.333, 0.333, 1}
                                           : platform::Colour{1, 1, 1, 1});
    }
    // Cells are reused while scrolling, so the background is set in both cases; otherwise a
    // highlight would travel to another country.
    if (View* background = cell->viewWithTag(kRowBackgroundTag))
        background->setBackgroundColour(chosen ? Helper::colourFromRGBA(kSelectedRowColour)
                                               : platform::Colour{0, 0, 0, 0});
    return cell;
}

void CreateCharacterViewController::didSelectRow(TableView& table, IndexPath path) {
    if (path.row < 0 || static_cast<size_t>(path.row) >= natFilenames_.size()) return;
    click();
    selectedNat_ = natFilenames_[static_cast<size_t>(path.row)];
    // The whole table is reloaded because a choice affects more than its own row: the first pick
    // turns the other names from white to grey, and a later one must also clear the old highlight.
    table.reloadData();
    okToContinue(false);
}

}  // namespace velmora
