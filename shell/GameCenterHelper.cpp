// Sign-in handling, score conversion and reports through the local leaderboard.
#include "shell/GameCenterHelper.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <memory>

#include "platform/log/Log.h"

namespace velmora {

namespace {
// Turns the answers of the local leaderboard service into two pieces of state, the enabled flag
// and the default leaderboard's identifier, and lets them gate what is sent or read. Sign-in comes
// first: authenticateLocalUser leads to handleAuthentication, which on success sets the flag and
// asks for the identifier. submitReputation sends only when both are there, and its value passes
// through clampReputation and scoreValue on the way out. The single helper is held by this
// pointer.
std::unique_ptr<GameCenterHelper> instance;
}

// Made on first use. After closeFactory the next call builds a fresh helper, disabled and without
// an identifier.
GameCenterHelper& GameCenterHelper::sharedInstance() {
    if (!instance) instance = std::make_unique<GameCenterHelper>();
    return *instance;
}

void GameCenterHelper::closeFactory() {
    instance.reset();
}

void GameCenterHelper::authenticateLocalUser(GameCenterDelegate* presenter) {
    platform::LocalLeaderboard::shared().authenticate(
        [this, presenter](bool loginNeeded, bool authenticated) {
            std::optional<GameCenterLoginScreen> login;
            if (loginNeeded) login = GameCenterLoginScreen{"local"};
            handleAuthentication(presenter, login, authenticated);
        });
}

void GameCenterHelper::handleAuthentication(GameCenterDelegate* presenter,
                                            const std::optional<GameCenterLoginScreen>& login,
                                            bool authenticated) {
    // A needed login is looked at before the authenticated flag. With a presenter the enabled flag
    // keeps its earlier value, since the sign-in is still undecided.
    if (login) {
        if (presenter != nullptr) {
            presenter->gcShowLogin(*login);
            return;
        }
        platform::logLine("Game Center : Login required");
        gameCenterEnabled_ = false;
        return;
    }
    if (!authenticated) {
        platform::logLine("Game Center Disabled");
        gameCenterEnabled_ = false;
        return;
    }
    gameCenterEnabled_ = true;
    platform::logLine("Game Center Enabled");
    loadDefaultLeaderboard();
}

void GameCenterHelper::loadDefaultLeaderboard() {
    platform::LocalLeaderboard::shared().loadDefaultLeaderboardIdentifier(
        [this](std::optional<std::string> identifier, std::string error) {
            // A failed load leaves an identifier stored earlier in place and the helper enabled.
            if (!error.empty() || !identifier) {
                platform::logLine("%s", error.empty() ? "No default leaderboard" : error.c_str());
                return;
            }
            leaderboardIdentifier_ = std::move(identifier);
            platform::logLine("_leaderboardIdentifier: %s", leaderboardIdentifier_->c_str());
        });
}

int64_t GameCenterHelper::scoreValue(float score) {
    // The product must stay a float: 0.01 in single precision times 1000 rounds to exactly 10,
    // while in double it would be 9.9999998 and be cut to 9.
    const float product = score * 1000.0f;
    if (std::isnan(product)) return 0;
    // 2^63 is exact in float; anything at or beyond it would not fit.
    constexpr float kLimit = 9223372036854775808.0f;
    // Converting a float outside the integer's range is undefined behaviour, so both ends,
    // infinities included, are answered before the cast.
    if (product >= kLimit) return std::numeric_limits<int64_t>::max();
    if (product <= -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(product);
}

float GameCenterHelper::clampReputation(float reputation) {
    float r = reputation;
    if (r > kMaxReputation) r = kMaxReputation;
    // NaN fails every comparison, so it slips past the upper check, and only the negated form
    // catches it here. 120 becomes 99 and -5 becomes 0.01.
    if (!(r > kMinReputation)) r = kMinReputation;  // also NaN
    return r;
}

void GameCenterHelper::reportScoreToLeaderboard(const std::string& leaderboardId, float score,
                                                const std::string& playerName) {
    if (!gameCenterEnabled_) return;
    const auto context = static_cast<uint64_t>(std::time(nullptr));
    std::string error;
    if (!platform::LocalLeaderboard::shared().reportScore(leaderboardId, scoreValue(score), context,
                                                          playerName, &error)) {
        platform::logLine("%s", error.c_str());
    }
}

void GameCenterHelper::getScoreFromLeaderboard(const std::string& leaderboardId) const {
    if (!gameCenterEnabled_) return;
    if (leaderboardId.empty()) {
        platform::logLine("Read Score Error:%s", "No leaderboard given");
        return;
    }
    const auto entry = platform::LocalLeaderboard::shared().localPlayerEntry(leaderboardId);
    platform::logLine("Read Score:%s", entry ? std::to_string(entry->value).c_str() : "(null)");
}

bool GameCenterHelper::leaderboardAvailable() const {
    return gameCenterEnabled_ && leaderboardIdentifier_.has_value();
}

bool GameCenterHelper::submitReputation(float reputation, const std::string& boxerName) {
    if (!leaderboardAvailable()) return false;
    reportScoreToLeaderboard(*leaderboardIdentifier_, clampReputation(reputation), boxerName);
    // True says the report was attempted; a refusal by the service is only logged in
    // reportScoreToLeaderboard.
    return true;
}

std::vector<platform::LeaderboardEntry> GameCenterHelper::leaderboardEntries() const {
    // Needs the identifier but not the enabled flag, so rows can be read while reports are
    // blocked.
    if (!leaderboardIdentifier_) return {};
    return platform::LocalLeaderboard::shared().entries(*leaderboardIdentifier_);
}

}  // namespace velmora
