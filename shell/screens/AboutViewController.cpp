// The about screen.
#include "shell/screens/AboutViewController.h"

#include "career/NameBuilder.h"
#include "foundation/GameKeyFactory.h"
#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "platform/settings/Settings.h"
#include "platform/store/PlainStore.h"
#include "platform/ui/ImageView.h"
#include "platform/url/UrlOpener.h"
#include "shell/SoundEffectFactory.h"

namespace velmora {

using namespace platform::ui;

AboutViewController::AboutViewController() {
    declareOutlet("txtTitle1", txtTitle1_);
    declareOutlet("txtTitle2", txtTitle2_);
    declareOutlet("lblSerialNo", lblSerialNo_);
    declareOutlet("btnResetGame", btnResetGame_);
    declareOutlet("btnBack", btnBack_);
    declareOutlet("collOtherGames", collOtherGames_);
    bindAction("btnBackPressed", [this](Control&) { btnBackPressed(); });
    bindAction("btnResetGamePressed", [this](Control&) { btnResetGamePressed(); });
}

void AboutViewController::viewDidLoad() {
    RKViewController::viewDidLoad();
    if (collOtherGames_) {
        collOtherGames_->setDataSource(this);
        collOtherGames_->setDelegate(this);
    }
    gameIcons_.clear();
    for (const auto& game : platform::Settings::current().otherGames) gameIcons_.push_back(game.icon);
}

void AboutViewController::languageSetup() {
    if (btnBack_)
        if (Label* l = btnBack_->getLabel()) l->setText(LanguageHelper::get("MiscBack"));
    if (btnResetGame_)
        if (Label* l = btnResetGame_->getLabel()) l->setText(LanguageHelper::get("About_Reset"));
    if (lblSerialNo_) lblSerialNo_->setText(GameKeyFactory::getGameUUID());
    if (txtTitle1_) txtTitle1_->setText(LanguageHelper::get("About_Title1"));
    if (txtTitle2_) txtTitle2_->setText(LanguageHelper::get("About_Title2"));
    gameNamesText_.clear();
    for (const auto& game : platform::Settings::current().otherGames) gameNamesText_.push_back(game.title);
}

void AboutViewController::viewWillAppear(bool animated) {
    RKViewController::viewWillAppear(animated);
    if (!collOtherGames_) return;
    collOtherGames_->setContentOffset({0, 0}, false);
    collOtherGames_->reloadData();
}

int AboutViewController::numberOfItems(CollectionView&, int) {
    return static_cast<int>(gameNamesText_.size());
}

std::shared_ptr<CollectionViewCell> AboutViewController::cellForItem(CollectionView& view, IndexPath path) {
    auto cell = view.dequeueReusableCell("GameCell");
    if (!cell) return cell;
    const auto row = static_cast<size_t>(path.row);
    if (auto* icon = cell->viewWithTag<ImageView>(kIconTag))
        icon->setImageNamed(row < gameIcons_.size() ? gameIcons_[row] : std::string());
    if (auto* title = cell->viewWithTag<Label>(kTitleTag))
        title->setText(row < gameNamesText_.size() ? gameNamesText_[row] : std::string());
    return cell;
}

void AboutViewController::didSelectItem(CollectionView&, IndexPath path) {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    const auto& games = platform::Settings::current().otherGames;
    if (path.row < 0 || static_cast<size_t>(path.row) >= games.size()) return;
    const std::string& url = games[static_cast<size_t>(path.row)].storeUrl;
    if (!url.empty()) platform::UrlOpener::openAsync(url);
}

void AboutViewController::btnBackPressed() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    vcBack();
}

void AboutViewController::btnResetGamePressed() {
    SoundEffectFactory::sharedInstance().playEffect(SoundEffect::Click);
    displayQuestionDialog(LanguageHelper::get("About_ResetGameDesc"), [] { resetGame(); });
}

void AboutViewController::resetGame() {
    GameOptions::resetAll();
    // Every key of the game's own stores goes, the saved career with it.
    for (platform::PlainStore* store : {&platform::PlainStore::standard(), &platform::PlainStore::career()}) {
        store->removeAll();
        store->synchronize();
    }
    NameBuilder::sharedInstance().preLoad(true);
    GameKeyFactory::deleteAll();
    SoundEffectFactory::sharedInstance().playMusicPlayList(SoundEffectFactory::getMenuPlaylist(), true,
                                                           false);
}

}  // namespace velmora
