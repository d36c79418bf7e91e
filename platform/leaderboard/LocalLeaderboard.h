// A local stand-in for the platform's leaderboard service: the local player is always
// signed in, there is one default leaderboard, and each player's best score per leaderboard
// is kept in "Leaderboard.plist" in the documents folder (written atomically). A file that
// cannot be read, or entries of the wrong kinds, read as no scores.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora::platform {

struct LeaderboardEntry {
    std::string playerId;
    std::string alias;     // the name shown
    int64_t value = 0;     // the score
    uint64_t context = 0;  // what the reporter attached (the game: seconds since 1970)
    double date = 0;       // when it was reported, seconds since 1970
    int rank = 0;          // 1 for the best
};

class LocalLeaderboard {
public:
    static constexpr const char* kDefaultLeaderboardId = "velmora.reputation";
    static constexpr const char* kFileName = "Leaderboard.plist";
    static constexpr const char* kLocalPlayerId = "local";

    // The one board of the process; it reads its file on first use and after reload().
    // One per process: the player has one leaderboard file.
    static LocalLeaderboard& shared();

    // The platform's sign-in: the handler is called at once with no login screen needed
    // and the local player signed in.
    using AuthenticateHandler = std::function<void(bool loginNeeded, bool authenticated)>;
    void authenticate(const AuthenticateHandler& handler) const;
    bool isAuthenticated() const { return true; }
    // The name a report without one is shown under.
    static constexpr const char* kDefaultAlias = "Player";

    // Calls `done` at once with the default leaderboard's identifier and no error.
    using IdentifierHandler = std::function<void(std::optional<std::string> identifier, std::string error)>;
    void loadDefaultLeaderboardIdentifier(const IdentifierHandler& done) const;

    // Records the local player's score under the name given (there is no platform account
    // to take one from); a player keeps only the best score, with the name it was made under.
    // False (with the reason) when the identifier is empty or the file could not be written.
    bool reportScore(const std::string& leaderboardId, int64_t value, uint64_t context,
                     const std::string& alias, std::string* error = nullptr);
    // The board's entries, best first (equal scores: earlier report first), ranked from 1.
    std::vector<LeaderboardEntry> entries(const std::string& leaderboardId) const;
    std::optional<LeaderboardEntry> localPlayerEntry(const std::string& leaderboardId) const;

    // Forgets what was read; the next use reads the file of the current documents folder.
    void reload();

private:
    LocalLeaderboard() = default;
    void ensureLoaded() const;
    bool save(std::string* error) const;

    mutable bool loaded_ = false;
    mutable std::vector<std::pair<std::string, LeaderboardEntry>> scores_;  // leaderboard id, entry
};

}  // namespace velmora::platform
