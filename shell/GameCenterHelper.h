// The game's wrapper of the leaderboard service (here the local leaderboard): sign-in, the
// default leaderboard's identifier, score reports of a value times 1000, and the model side
// of the achievements screen's leaderboard button and of the leaderboard view.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/LanguageHelper.h"
#include "platform/leaderboard/LocalLeaderboard.h"
#include "shell/GameCenterDelegate.h"

namespace velmora {

class GameCenterHelper {
public:
    // Posted (no user info) to ask the application delegate to show the leaderboard view.
    static constexpr const char* kShowGameCenterNotification = "observerShowGameCenter";
    // The dialog text shown when the leaderboard cannot be used.
    static constexpr const char* kProblemTextKey = LanguageHelper::key("Achieve_GameCentreProbDesc");
    static constexpr float kMinReputation = 0.01f;
    static constexpr float kMaxReputation = 99.0f;

    // One per process, like the leaderboard service it wraps.
    static GameCenterHelper& sharedInstance();
    static void closeFactory();

    // Installs the sign-in handler with the service; the service calls it (at once, for the
    // local leaderboard). `presenter` may be null.
    void authenticateLocalUser(GameCenterDelegate* presenter);
    // The sign-in handler: a login screen goes to the presenter, or without one leaves the
    // helper disabled; a signed-in player enables it and loads the default leaderboard.
    void handleAuthentication(GameCenterDelegate* presenter,
                              const std::optional<GameCenterLoginScreen>& login, bool authenticated);

    // Reports score x 1000 (single precision, cut toward zero) with the current time in whole
    // seconds as context, under the player's name; nothing (not even a log line) while disabled.
    void reportScoreToLeaderboard(const std::string& leaderboardId, float score,
                                  const std::string& playerName);
    // Logs the local player's score on that leaderboard when enabled.
    void getScoreFromLeaderboard(const std::string& leaderboardId) const;

    // score x 1000 in single precision, cut toward zero; NaN gives 0, beyond the 64-bit range the nearest
    // end.
    static int64_t scoreValue(float score);
    // The reputation within 0.01 ... 99 (NaN gives 0.01).
    static float clampReputation(float reputation);

    // Whether the leaderboard can be used now: signed in and a default leaderboard known. The
    // local leaderboard needs no network, so unlike an online service none is asked for.
    bool leaderboardAvailable() const;
    // The leaderboard button: when available, reports the clamped reputation to the default
    // leaderboard under the boxer's name (the desktop has no player account to name the
    // local player) and returns true (the screen then posts kShowGameCenterNotification);
    // false means the screen shows the dialog kProblemTextKey and nothing was sent.
    bool submitReputation(float reputation, const std::string& boxerName);
    // The leaderboard view's rows: the default leaderboard, best first; empty when unknown.
    std::vector<platform::LeaderboardEntry> leaderboardEntries() const;

    bool gameCenterEnabled() const { return gameCenterEnabled_; }
    void setGameCenterEnabled(bool enabled) { gameCenterEnabled_ = enabled; }
    const std::optional<std::string>& leaderboardIdentifier() const { return leaderboardIdentifier_; }
    void setLeaderboardIdentifier(std::optional<std::string> identifier) {
        leaderboardIdentifier_ = std::move(identifier);
    }
    GameCenterDelegate* delegate() const { return delegate_; }
    void setDelegate(GameCenterDelegate* delegate) { delegate_ = delegate; }

private:
    void loadDefaultLeaderboard();

    bool gameCenterEnabled_ = false;
    std::optional<std::string> leaderboardIdentifier_;
    GameCenterDelegate* delegate_ = nullptr;  // not owned
};

}  // namespace velmora
