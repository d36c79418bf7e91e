// The judges' cards of a bout that went the distance.
#include "fight/Scorecard.h"

#include <algorithm>
#include <cstdlib>

#include "fight/FightStats.h"
#include "fight/Fighter.h"
#include "foundation/HelperMaths.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

// The fighter's share of the round's damage, with the judge's noise, as points.
int32_t pointsByShare(const FighterStats& fighter, const FighterStats& opponent) {
    const double own = fighter.getTotalDamage();
    const double total = own + opponent.getTotalDamage();
    // The noise moves the share by up to 0.15 either way, so the same damage can score differently
    // from judge to judge.
    const double noise = HelperMaths::randomFloat(-0.15f, 0.15f);
    // A round in which nobody landed anything is nobody's: the share counts as 0.
    const double share = total > 0 ? std::clamp(own / total + noise, 0.0, 1.0) : 0.0;
    // Shares from about 0.4 to 0.6 count as close and fall through to the draw at the end. Damage
    // of 60 against 40 with noise -0.05 gives a share of 0.55: 10 points, or 9 one time in eight.
    if (share < static_cast<double>(0.3f)) return 8;
    if (share < static_cast<double>(0.4f)) return 9;
    if (share > static_cast<double>(0.6f)) return 10;
    return HelperMaths::oneInXChance(8) ? 9 : 10;
}

bool hasBribe(const std::shared_ptr<Fighter>& fighter) {
    return fighter && fighter->specials().isSpecialInUse(Special::JudgeBribe);
}

// A bribed judge turns a round the briber lost into 10-9, or 10-8 one time in four.
void turnRound(int32_t& briber, int32_t& other) {
    briber = 10;
    other = HelperMaths::oneInXChance(4) ? 8 : 9;
}

}  // namespace

Scorecard::Scorecard(int32_t refCount) {
    addRefs(refCount);
}

void Scorecard::addRefs(int32_t n) {
    // Replaces the whole panel with blank cards, so n is the new size and earlier scores are lost.
    // Anything below two becomes two, since buildFromStats() needs two judges to pick from.
    refScorecards_.assign(static_cast<size_t>(std::max(kMinJudges, n)), {});
}

int32_t Scorecard::calcRoundPoints(const FighterStats& fighter, const FighterStats& opponent) {
    // Knockdowns decide the round before damage is looked at. The fighter with fewer loses one
    // point for each of the difference: 1 against 3 gives 10 - 2 = 8.
    const int32_t k = fighter.knockdowns(), o = opponent.knockdowns();
    if (k > o) return 10;
    if (k < o) return 10 - (o - k);
    return pointsByShare(fighter, opponent);
}

Scorecard Scorecard::buildFromStats(const FightStats& stats, int32_t refCount) {
    Scorecard card(refCount);
    std::vector<int32_t> judges(card.refScorecards_.size());
    for (size_t i = 0; i < judges.size(); ++i) judges[i] = static_cast<int32_t>(i);
    // Picked once for the whole bout, so a bribe works on the same judge in every round.
    const std::vector<int32_t> picked = HelperMaths::pickRandomFromArray(judges, 2);
    const int32_t leftJudge = picked.at(0), rightJudge = picked.at(1);
    const bool leftBribes = hasBribe(stats.leftFighter());
    const bool rightBribes = hasBribe(stats.rightFighter());

    for (const RoundStats& round : stats.roundStats()) {
        for (size_t j = 0; j < card.refScorecards_.size(); ++j) {
            // Each side is scored by its own call with its own noise, so the two need not make a
            // 10-9 pair: a round without damage or knockdowns is 8-8.
            int32_t left = calcRoundPoints(round.leftStats(), round.rightStats());
            int32_t right = calcRoundPoints(round.rightStats(), round.leftStats());
            const auto judge = static_cast<int32_t>(j);
            // A bribe acts only where this judge has the briber behind; a level round stays as
            // scored.
            if (judge == leftJudge && leftBribes && right > left)
                turnRound(left, right);
            else if (judge == rightJudge && rightBribes && left > right)
                turnRound(right, left);
            card.refScorecards_[j].addScoreLeft(left, right);
        }
    }
    return card;
}

const RefScorecard* Scorecard::getRefAtIndex(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= refScorecards_.size()) return nullptr;
    return &refScorecards_[static_cast<size_t>(index)];
}

int32_t Scorecard::getWinner() const {
    int32_t sum = 0;
    for (const auto& ref : refScorecards_) {
        // A level card moves the sum neither way: left, left and level give -2.
        if (ref.didLeftWin()) --sum;
        if (ref.didRightWin()) ++sum;
    }
    return sum;
}

FightCause Scorecard::getCause() const {
    const int32_t margin = std::abs(getWinner());
    const auto judges = static_cast<int32_t>(refScorecards_.size());
    // With three judges, 3 is UD, 2 means two cards one way and one level (MD), and two cards
    // against one leave 1, which is SD.
    if (margin == judges) return FightCause::UD;
    if (margin == judges - 1) return FightCause::MD;
    return FightCause::SD;
}

void Scorecard::debug() const {
    for (size_t i = 0; i < refScorecards_.size(); ++i) {
        platform::logLine("Ref %d", static_cast<int>(i));
        platform::logLine("-------------------");
        platform::logLine("%s", refScorecards_[i].toString().c_str());
        platform::logLine("-------------------");
    }
}

}  // namespace velmora
