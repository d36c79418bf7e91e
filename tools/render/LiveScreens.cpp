// The live screens: career start-up and a table of the screens the tool can show.
#include "tools/render/LiveScreens.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <tuple>

#include "career/AbilityLevel.h"
#include "career/AvatarBuilder.h"
#include "career/BoxingAbilities.h"
#include "career/BoxingPerson.h"
#include "career/CareerHost.h"
#include "career/CountryFactory.h"
#include "career/DataManager.h"
#include "career/GameData.h"
#include "career/InvestmentHandler.h"
#include "career/LifestyleHandler.h"
#include "career/NameBuilder.h"
#include "career/SpecialAbilityHandler.h"
#include "career/StaffDoctor.h"
#include "career/StaffFitnessCoach.h"
#include "career/StaffTrainerAttack.h"
#include "career/StatFightHistory.h"
#include "career/UserAchievements.h"
#include "career/UserBoxer.h"
#include "career/UserEndorsements.h"
#include "career/UserFinance.h"
#include "career/UserInvestmentEntry.h"
#include "career/UserInvestments.h"
#include "career/UserManager.h"
#include "career/UserMessages.h"
#include "career/UserSettings.h"
#include "career/UserStaff.h"
#include "career/UserStats.h"
#include "career/UserTraining.h"
#include "career/WorldTables.h"
#include "events/EventCatalogue.h"
#include "fight/HeadlessBout.h"
#include "fight/ProFightConfig.h"
#include "fight/Result.h"
#include "fightscreens/FightViewController.h"
#include "foundation/GameOptions.h"
#include "foundation/LanguageHelper.h"
#include "foundation/ServerDateSession.h"
#include "game/GameRegistration.h"
#include "platform/random/RandomSource.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationController.h"
#include "shell/GameViewFactory.h"
#include "shell/RKViewController.h"
#include "shell/StoreNoticeText.h"
#include "shell/gallery/GalleryViewController.h"
#include "shell/popups/GenericInfoViewController.h"
#include "shell/popups/HelpPopupViewController.h"
#include "shell/popups/ProgressViewController.h"

namespace velmora::render {
namespace {

using platform::ui::ViewController;
using ScreenPtr = std::shared_ptr<ViewController>;

// The tool's host, handed over by startLiveCareer; the live screens show its career.
CareerHost* liveHost = nullptr;

UserManager& liveCareer() {
    return liveHost->userManager();
}

struct LiveScreen {
    const char* name;
    std::function<ScreenPtr()> screen;
    std::function<ScreenPtr()> popup;  // shown over the screen when set
};

ScreenPtr galleryWithEffects() {
    auto gallery = std::make_shared<GalleryViewController>();
    platform::RunLoop::main().post([weak = std::weak_ptr(gallery)] {  // once its view is in the window
        if (auto shown = weak.lock()) shown->startEffects();
    });
    return gallery;
}

// A season with money moving both ways and a few businesses owned, one run down.
void sampleMoneySeason() {
    UserManager& career = liveCareer();
    UserFinance& finance = *career.userFinance();
    if (finance.getEntry(FINANCE_FIGHT_PRIZE_MONEY)) return;
    // The screens themselves, not their first-visit help.
    for (const char* help : {"HELP_POPUP_FINANCE", "HELP_POPUP_INVESTMENTS", "HELP_POPUP_SHOP"})
        GameOptions::shownHelp(help);
    finance.addEntry(FINANCE_FIGHT_PRIZE_MONEY, 1850000);
    finance.addEntry(FINANCE_ENDORSEMENT_INCOME, 42000);
    finance.addEntry(FINANCE_STAFF_WAGES, -38500);
    finance.addEntry(FINANCE_TRAINING_PILLS, -12000);
    finance.addEntry(FINANCE_INVEST_INCOME, 0);
    const auto& catalogue = WorldTables::investments().investments();
    for (size_t i = 0; i < 4 && i < catalogue.size(); ++i) career.userInvestments()->buy(*catalogue[i]);
    career.userInvestments()->boughtInvestments()[1]->reduceCondition(0.58f);
}

template <ScreenPtr (*Make)()>
ScreenPtr withMoney() {
    sampleMoneySeason();
    return Make();
}

// A ladder fight against the player's neighbour on the roster, the player fighting on
// auto-play; `afterBell` runs on the screen once the first bell has rung (2.0 s), e.g. to
// floor the opponent for the count.
ScreenPtr liveFight(std::function<void(FightViewController&)> afterBell = {}) {
    auto& career = liveCareer();
    career.userSettings()->setFightAuto(true);
    for (const char* key : {FightViewController::kHelpFight, FightViewController::kHelpFightAuto,
                            FightViewController::kHelpFightSpecial})
        GameOptions::shownHelp(key);
    auto config = std::make_shared<ProFightConfig>(career);
    const auto& roster = *career.gameData()->getBoxersForClassification(career.userBoxer()->boxingClass());
    const int64_t me = career.gameData()->getUserIndex();
    auto opponent = roster[static_cast<size_t>(me > 0 ? me - 1 : me + 1)];
    config->setFight(opponent, career.userBoxer(), config->getWinRewards(*opponent));
    auto screen = GameViewFactory::fightViewWithConfig(config);
    if (afterBell)
        platform::RunLoop::main().dispatchAfter(2.05, [weak = std::weak_ptr(screen), afterBell] {
            if (auto fight = std::dynamic_pointer_cast<FightViewController>(weak.lock())) afterBell(*fight);
        });
    return screen;
}

// The opponent goes down after a heavy blow (for good when `out`) as the first bell has rung.
void floorOpponent(FightViewController& fight, bool out) {
    if (!fight.session()) return;
    Fighter& cpu = fight.session()->cpuFighter();
    cpu.defense().removeDamage(cpu.defense().damage() * (out ? 2.0f : 0.7f));
    fight.refreshLeftDamageBar();
    fight.refreshRightDamageBar();
    fight.session()->handleKnockdown(cpu);
}

// The event screen's sample: the charity request, a short event with two answers.
constexpr uint64_t kSampleEventType = 7;

// A career some seasons in, for the training, abilities and specials screens: abilities
// spread around reputation 24 with part-filled bars, money, shards and medals to spend,
// bars assigned and a pill acting, specials unlocked and equipped, their help already read.
void seasonedCareer() {
    UserManager& career = liveCareer();
    UserBoxer& boxer = *career.userBoxer();
    int step = 0;
    for (const std::string& key : BoxingAbilities::listOfAbilities(false)) {
        AbilityLevel* ability = boxer.abilities()->getAbility(key);
        ability->setCurrentLevel(16 + (step * 7) % 17);
        ability->setCurrentShards((step * 3) % ability->getMaxShardsForCurrentLevel());
        if (step % 9 == 4) ability->setCurrentShards(ability->getMaxShardsForCurrentLevel());
        ++step;
    }
    career.userFinance()->addEntry(FINANCE_FIGHT_PRIZE_MONEY, 2'450'000);
    boxer.addShardType(ShardTypeOffense, 64);
    boxer.addShardType(ShardTypeDefense, 23);
    boxer.addShardType(ShardTypeFitness, 9);
    boxer.addMedals(75);
    UserTraining& training = *boxer.training();
    training.setBarsAvailable(2);
    training.setPunchBag(3);
    training.setSpar(5);
    training.setWeights(2);
    training.setSpeedBag(1);
    training.takeSparPill();
    training.setPillsBought(1);
    for (int32_t special : {5, 6, 13, 22}) boxer.unlockSpecialAbility(special);
    boxer.addSpecialAbility(5);
    boxer.addSpecialAbility(13);
    boxer.incSpecialSlotsOpen();
    boxer.incSpecialSlotsOpen();
    for (const char* help :
         {"HELP_POPUP_TRAINING", "HELP_POPUP_ABILITY", "HELP_POPUP_BATCH_PROMOTE", "HELP_POPUP_SPECIAL_BUY"})
        GameOptions::shownHelp(help);
}

template <class Make>
std::function<ScreenPtr()> seasoned(Make make) {
    return [make] {
        seasonedCareer();
        return make();
    };
}

// The specials screen as a tap on the first equipped slot opens it.
ScreenPtr specialsForFirstSlot() {
    const auto& handler = WorldTables::specials();
    const auto equipped = static_cast<SpecialType>(liveCareer().userBoxer()->specialAbilities()[0]);
    return GameViewFactory::specialView(
        std::make_shared<SpecialAbility>(*handler.getSpecialForType(equipped)));
}

// The abilities hub as its tab opens it from the inbox, thirteen weeks into a new career
// played through the weekly tick (messages read): early bars of two shards, most empty or
// half full; the first two defence abilities hold the shards answers to events would bring,
// one a full bar and one well past it.
ScreenPtr abilitiesAfterWeeks() {
    UserManager& career = liveCareer();
    for (int week = 0; week < 13; ++week) {
        career.processWeek();
        career.userMessages()->readAllMessages();
    }
    const auto defence = BoxingAbilities::listOfDefenseAbilityKeys(true);
    for (size_t i = 0; i < 2 && i < defence.size(); ++i) {
        AbilityLevel& ability = *career.userBoxer()->abilities()->getAbility(defence[i]);
        ability.addShards((i ? 12 : 2) - ability.currentShards(), *career.userStats());
    }
    GameOptions::shownHelp("HELP_POPUP_ABILITY");
    ScreenPtr inbox = GameViewFactory::messagesView();
    platform::RunLoop::main().dispatchAfter(0.5, [weak = std::weak_ptr(inbox)] {
        if (auto* hub = dynamic_cast<RKViewController*>(weak.lock().get()))
            hub->vcShow(GameViewFactory::abilityView());
    });
    return inbox;
}

// A few months of a career for the staff, statistics, achievements and lifestyle screens:
// staff hired (one coach mid-cycle), fights fought, achievements earned and one claimed,
// lifestyle items bought and two endorsements signed. Their help panels count as read.
void playSomeCareer() {
    static bool played = false;
    if (played) return;
    played = true;
    UserManager& career = liveCareer();
    DataManager& market = liveHost->dataManager();
    career.userFinance()->addEntry(FINANCE_GAME_REWARDS, 400000);
    UserStaff& staff = *career.userStaff();
    staff.buySlot(2);
    const std::type_info* kinds[] = {&typeid(StaffDoctor), &typeid(StaffFitnessCoach),
                                     &typeid(StaffTrainerAttack)};
    for (const std::type_info* kind : kinds)
        for (const auto& member : std::vector<DataManager::StaffPtr>(market.staff()))
            if (member->kind() == *kind && member->reputation() < 30) {
                staff.hireFromPool(member, market);
                break;
            }
    staff.handleStaff();
    staff.handleStaff();
    UserStats& stats = *career.userStats();
    const std::tuple<const char*, int32_t, int32_t, uint32_t> fights[] = {{"Danny Rourke", 6, 1, 0},
                                                                          {"Marco Bell", 9, 1, 2},
                                                                          {"Tom Ashby", 13, 0, 3},
                                                                          {"Luis Ortega", 17, -1, 1}};
    for (const auto& [opponent, week, result, cause] : fights)
        stats.addFightToHistory(std::make_shared<StatFightHistory>(opponent, 2021, week, result, cause));
    for (const char* key : {"STATS_BOXING_JAB_HIT", "STATS_BOXING_CROSS_HIT", "STATS_BOXING_JAB_MISS"})
        stats.addOrIncInt(STAT_TYPE_BOXING, key, 57);
    stats.addOrIncCurrency(STAT_TYPE_MONEY, STATS_FINANCE_PRIZE_MONEY, 38500);
    UserAchievements& achievements = *career.userAchievements();
    for (uint32_t a : {1u, 2u, 5u, 12u}) achievements.achievementGained(a);
    achievements.claim(1);
    const auto& items = WorldTables::lifestyle().lifestyle();
    for (size_t i : {0u, 2u, 7u}) career.userBoxer()->purchaseLifestyle(*items[i]);
    UserEndorsements& sponsors = *career.userEndorsements();
    sponsors.buySlot(1);
    sponsors.buySlot(2);
    sponsors.giveEndorsement(std::make_shared<UserEndorsementEntry>(3, 21, 1200));
    sponsors.giveEndorsement(std::make_shared<UserEndorsementEntry>(8, 3, 800));
    for (const char* help :
         {"HELP_POPUP_STAFF", "HELP_POPUP_STAFF_DOC", "HELP_POPUP_ACHIEVEMENTS", "HELP_POPUP_ENDORSEMENTS"})
        GameOptions::shownHelp(help);
}

// A screen of the factory after some career was played.
std::function<ScreenPtr()> played(ScreenPtr (*make)()) {
    return [make] {
        playSomeCareer();
        return make();
    };
}

ScreenPtr sampleEvent() {
    return GameViewFactory::eventView(EventCatalogue::build(liveCareer(), kSampleEventType, std::nullopt));
}

// The sample event answered with its first answer once the answers have come in, so the
// outcome panel shows.
ScreenPtr answeredEvent() {
    ScreenPtr screen = sampleEvent();
    platform::RunLoop::main().dispatchAfter(1.5, [weak = std::weak_ptr(screen)] {
        auto shown = weak.lock();
        if (auto* answer = shown ? shown->outlet<platform::ui::Control>("btnResp1") : nullptr)
            answer->sendActions(platform::ui::kTouchUpInside);
    });
    return screen;
}

// Around the bout: a ladder fight against the boxer one place above the player, fought out
// headlessly when a screen needs its record; help panels marked as seen so the screens show.
std::shared_ptr<FightConfig> liveProFight() {
    for (const char* help : {"HELP_POPUP_OPPONENT_CHAMP", "HELP_POPUP_OPPONENT_EVENT",
                             "HELP_POPUP_COMPARE_FIGHTERS", "HELP_POPUP_RESULTS"})
        GameOptions::shownHelp(help);
    auto config = std::make_shared<ProFightConfig>(liveCareer());
    const auto player = liveCareer().userBoxer();
    const auto boxers = config->getOpponents();
    auto it = std::find(boxers.begin(), boxers.end(), std::static_pointer_cast<BoxingPerson>(player));
    auto opponent = it == boxers.begin() || it == boxers.end() ? boxers.front() : *(it - 1);
    config->setFight(opponent, player, config->getWinRewards(*opponent));
    return config;
}

struct LiveBout {
    std::shared_ptr<FightConfig> config;
    std::shared_ptr<FightStats> stats;
};

LiveBout liveBout() {
    LiveBout bout{liveProFight(), nullptr};
    HeadlessBoutOptions options;
    options.settle = false;
    HeadlessBout headless(bout.config, options);
    headless.run();
    bout.stats = std::make_shared<FightStats>(*headless.session()->fightStats());
    return bout;
}

ScreenPtr livePurse() {
    LiveBout bout = liveBout();
    bout.config->setResult(bout.config->getUserFighter(), FightCause::KO);
    bout.config->recordFight(*bout.stats);
    bout.config->fightOver();
    return GameViewFactory::purseViewWithConfig(bout.config, true, false);
}

ScreenPtr liveResults() {
    auto& data = *liveCareer().gameData();
    std::vector<std::shared_ptr<Result>> results;
    for (uint64_t c : {0, 6, 7}) {
        const auto& boxers = *data.getBoxersForClassification(c);
        for (size_t i = 0; i + 1 < boxers.size() && i < 4; i += 2)
            results.push_back(
                std::make_shared<Result>(c, boxers[i], boxers[i + 1], i == 2 ? 0 : (i ? -1 : 1), 2 + i / 2));
    }
    return GameViewFactory::resultsView(results);
}

// What the title screen says of a career written with another pass phrase, kept aside in a
// home deep in long folder names.
std::string keptAsideNotice() {
    const std::filesystem::path home =
        "/home/samantha-taylor/.local/share/a-rather-long-folder-for-games/velmora";
    return StoreNoticeText::messageFor(
        {{platform::StoreNotice::Kind::KeptAsideOtherPassPhrase, home / "Career.plist",
          home / "Career.plist.damaged-20261218-091532"}});
}

const std::vector<LiveScreen>& liveScreens() {
    using F = GameViewFactory;
    static const std::vector<LiveScreen> screens = {
        {"gallery", galleryWithEffects, {}},
        {"title", F::mainMenuView, {}},
        {"intro", F::introView, {}},
        {"about", F::aboutView, {}},
        {"new-career", [] { return F::createCharacterView(true); }, {}},  // as the intro opens it
        {"sandbox", F::sandboxView, {}},
        {"inbox", F::messagesView, {}},
        {"event", sampleEvent, {}},
        {"event-outcome", answeredEvent, {}},
        {"end-of-year", F::endOfYearView, {}},
        {"hub", F::boxingView, {}},
        {"opponents", [] { return F::opponentView(liveProFight()); }, {}},
        {"compare", [] { return F::fighterCompareWithConfig(liveProFight()); }, {}},
        {"scorecard",
         [] {
             LiveBout bout = liveBout();
             return F::scorecardViewWithConfig(bout.config, bout.stats);
         },
         {}},
        {"fight-stats",
         [] {
             LiveBout bout = liveBout();
             if (!bout.config->hasResult()) bout.config->recordDecision(*bout.stats);
             return F::fightStatsWithConfig(bout.config, bout.stats);
         },
         {}},
        {"purse", livePurse, {}},
        {"results", liveResults, {}},
        {"training", seasoned(F::trainingView), {}},
        {"abilities", seasoned(F::abilityView), {}},
        {"batch-promote", seasoned(F::abilityView),
         [] { return F::popupBatchPromoteWithAbilityKey("ABILITY_JAB_DAMAGE", {}, {}); }},
        {"specials", seasoned(specialsForFirstSlot), {}},
        {"staff", played(F::staffView), {}},
        {"staff-market", played(F::staffSearchView), {}},
        {"stats", played(F::statsView), {}},
        {"achievements", played(F::achievementView), {}},
        {"lifestyle", played(F::lifestyleView), {}},
        {"finance", withMoney<F::financeView>, {}},
        {"investments", withMoney<F::investmentView>, {}},
        {"shop-hub", F::gameShopView, {}},
        {"item-shop", [] { return (sampleMoneySeason(), F::shopView(0)); }, {}},
        {"item-shop-medals", [] { return (sampleMoneySeason(), F::shopView(2)); }, {}},
        {"prize-wheel", [] { return F::prizeWheelView(true, 50); }, {}},
        {"fight", [] { return liveFight(); }, {}},  // --time 0.8: the entrance; 8: mid-round
        {"fight-count",
         [] { return liveFight([](FightViewController& f) { floorOpponent(f, false); }); },
         {}},
        {"fight-end", [] { return liveFight([](FightViewController& f) { floorOpponent(f, true); }); }, {}},
        {"popup-dialog", F::mainMenuView,
         [] { return F::popupDialogWithMessage(LanguageHelper::get("Achieve_GameCentreProbDesc"), {}); }},
        {"popup-kept-aside", F::mainMenuView,
         [] { return F::popupDialogWithMessage(keptAsideNotice(), {}); }},
        {"popup-question", F::mainMenuView,
         [] { return F::popupQuestionWithMessage(LanguageHelper::get("Help_BatchPromote"), {}, {}); }},
        {"popup-help", F::mainMenuView,
         [] { return F::popupHelpWithKey("Help_Staff", LanguageHelper::get("Help_Staff"), true, {}); }},
        {"popup-progress", F::mainMenuView,
         [] { return F::popupProgressWithTitle(LanguageHelper::get("MiscPleaseWait"), true, 4, {}, {}); }},
        // Last: the weeks it plays would change the career the screens above show.
        {"abilities-weeks", abilitiesAfterWeeks, {}},
    };
    return screens;
}

}  // namespace

void startLiveCareer(CareerHost& host) {
    liveHost = &host;
    GameViewFactory::setCareerHost(&host);
    platform::RandomSource::game().seed(5);
    platform::RandomSource::cosmetic().seed(9);
    LanguageHelper::setLanguage(0);
    ServerDateSession::setTimeSource([] { return std::optional<Date>(); });  // no network
    GameRegistration::registerAll();
    NameBuilder::sharedInstance().preLoad(false);
    CountryFactory::sharedInstance().preLoad();
    liveHost->dataManager().loadData();
    liveCareer().newGame("Sam", "Taylor", "GBR",
                         AvatarBuilder::buildAvatarFace(1, 2, 3, 3, 1, 2, 4, 4, 9, 0));
}

std::vector<std::string> liveScreenNames() {
    std::vector<std::string> names;
    for (const auto& s : liveScreens()) names.push_back(s.name);
    return names;
}

std::shared_ptr<platform::ui::Window> showLiveScreen(const std::string& name, double seconds) {
    for (const auto& live : liveScreens()) {
        if (name != live.name) continue;
        ScreenPtr screen = live.screen();
        if (!screen) return nullptr;
        auto navigation = std::make_shared<platform::ui::NavigationController>();
        navigation->setViewControllers({screen}, false);
        auto window = std::make_shared<platform::ui::Window>();
        window->setRootViewController(navigation);
        window->layoutNow();
        if (live.popup) {
            platform::RunLoop::main().advance(seconds);
            if (auto* rk = dynamic_cast<RKViewController*>(screen.get())) rk->displayPopup(live.popup());
        }
        platform::RunLoop::main().advance(seconds);
        window->layoutNow();
        return window;
    }
    return nullptr;
}

}  // namespace velmora::render
