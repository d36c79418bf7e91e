// The local leaderboard's scores and their property-list file:
// { leaderboard id: { player id: { alias, value, context, date } } }.
#include "platform/leaderboard/LocalLeaderboard.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "platform/files/AtomicFile.h"
#include "platform/files/Paths.h"
#include "platform/log/Log.h"
#include "platform/store/PlainStore.h"
#include "platform/store/PlistValue.h"

namespace velmora::platform {

namespace {

// These keys are shared by entryFrom() and save(); after a change to one, entries already on disk
// lack the new key and are skipped on loading.
constexpr const char* kAlias = "alias";
constexpr const char* kValue = "value";
constexpr const char* kContext = "context";
constexpr const char* kDate = "date";

// Worked out afresh on each call, so it follows a changed documents folder; scores already read
// stay until reload().
std::filesystem::path scoreFile() {
    return Paths::documents() / LocalLeaderboard::kFileName;
}

double secondsNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// One player's entry from the file; nullopt when a field is missing or of another kind.
std::optional<LeaderboardEntry> entryFrom(const std::string& playerId, const PlistValue& value) {
    const auto* dict = value.get<PlistDict>();
    if (dict == nullptr) return std::nullopt;
    auto field = [dict](const char* key) -> const PlistValue* {
        const auto it = dict->find(key);
        return it == dict->end() ? nullptr : &it->second;
    };
    const PlistValue* alias = field(kAlias);
    const PlistValue* score = field(kValue);
    const PlistValue* context = field(kContext);
    const PlistValue* date = field(kDate);
    // All four fields must be there with their exact kind before the values below are
    // dereferenced; a single bad one drops the whole entry.
    if (!alias || !score || !context || !date || !alias->is<std::string>() || !score->is<int64_t>() ||
        !context->is<int64_t>() || !date->is<double>()) {
        return std::nullopt;
    }
    LeaderboardEntry entry;
    entry.playerId = playerId;
    entry.alias = *alias->get<std::string>();
    entry.value = *score->get<int64_t>();
    // Undoes the cast in save(): the file holds signed integers, so a context of 2^64 - 1 is
    // written as -1 and comes back unchanged.
    entry.context = static_cast<uint64_t>(*context->get<int64_t>());
    entry.date = *date->get<double>();
    return entry;
}

}  // namespace

// Built on the first call; the file itself is read only when scores are first needed.
LocalLeaderboard& LocalLeaderboard::shared() {
    static LocalLeaderboard board;
    return board;
}

void LocalLeaderboard::authenticate(const AuthenticateHandler& handler) const {
    if (handler) handler(false, isAuthenticated());
}

void LocalLeaderboard::loadDefaultLeaderboardIdentifier(const IdentifierHandler& done) const {
    if (done) done(std::string(kDefaultLeaderboardId), std::string());
}

void LocalLeaderboard::reload() {
    // Nothing is read here; clearing the flag makes the next ensureLoaded() do it.
    loaded_ = false;
    scores_.clear();
}

void LocalLeaderboard::ensureLoaded() const {
    if (loaded_) return;
    // Set before the reading, so a missing or damaged file counts as loaded with no scores and is
    // not tried again until reload().
    loaded_ = true;
    scores_.clear();
    // Only a regular file is read: the reader would throw on a folder in its place.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(scoreFile(), ec)) return;
    const auto text = readTextFile(scoreFile());
    if (!text) return;
    const auto root = plistFromXml(*text);
    const auto* boards = root ? root->get<PlistDict>() : nullptr;
    if (boards == nullptr) {
        logWarning("Leaderboard file unreadable; starting without scores");
        return;
    }
    for (const auto& [boardId, players] : *boards) {
        const auto* dict = players.get<PlistDict>();
        // A board of the wrong kind is skipped alone, as is a bad entry below; the others still
        // load.
        if (dict == nullptr) continue;
        for (const auto& [playerId, value] : *dict) {
            if (auto entry = entryFrom(playerId, value)) scores_.emplace_back(boardId, std::move(*entry));
        }
    }
}

bool LocalLeaderboard::save(std::string* error) const {
    std::map<std::string, PlistDict> players;
    for (const auto& [boardId, entry] : scores_) {
        // Regroups the flat list into one dictionary per leaderboard; the first entry of a board
        // creates its dictionary. The file is always written whole, from what is in memory.
        players[boardId][entry.playerId] =
            PlistValue(PlistDict{{kAlias, PlistValue(entry.alias)},
                                 {kValue, PlistValue(entry.value)},
                                 {kContext, PlistValue(static_cast<int64_t>(entry.context))},
                                 {kDate, PlistValue(entry.date)}});
    }
    PlistDict boards;
    for (auto& [boardId, dict] : players) boards[boardId] = PlistValue(std::move(dict));
    if (writeFileAtomically(scoreFile(), plistToXml(PlistValue(std::move(boards))))) return true;
    if (error) *error = "The leaderboard file could not be written";
    return false;
}

bool LocalLeaderboard::reportScore(const std::string& leaderboardId, int64_t value, uint64_t context,
                                   const std::string& alias, std::string* error) {
    if (leaderboardId.empty()) {
        if (error) *error = "No leaderboard given";
        return false;
    }
    // Must come before the search and the save: otherwise the stored best would be missed and the
    // file rewritten without the scores it held.
    ensureLoaded();
    const auto it = std::find_if(scores_.begin(), scores_.end(), [&](const auto& item) {
        return item.first == leaderboardId && item.second.playerId == kLocalPlayerId;
    });
    // With 500 stored, a report of 400 or 500 succeeds without writing anything, while 501
    // replaces the score together with its name, context and date.
    if (it != scores_.end() && it->second.value >= value) return true;  // the best is kept
    // The rank stays 0 here and is not saved; entries() works it out for each list it returns.
    LeaderboardEntry entry{
        kLocalPlayerId, alias.empty() ? kDefaultAlias : alias, value, context, secondsNow(), 0};
    // Copied before either change below, so one assignment undoes a replacement or an append when
    // the save fails.
    const auto previous = scores_;
    if (it != scores_.end()) {
        it->second = std::move(entry);
    } else {
        scores_.emplace_back(leaderboardId, std::move(entry));
    }
    if (save(error)) return true;
    scores_ = previous;  // memory keeps matching the file
    return false;
}

std::vector<LeaderboardEntry> LocalLeaderboard::entries(const std::string& leaderboardId) const {
    ensureLoaded();
    std::vector<LeaderboardEntry> list;
    for (const auto& [boardId, entry] : scores_) {
        if (boardId == leaderboardId) list.push_back(entry);
    }
    // Scores of 300 (date 10), 500 (date 20) and 300 (date 5) come out as 500, 300 (date 5), 300
    // (date 10). Entries equal in both score and date keep their stored order.
    std::stable_sort(list.begin(), list.end(), [](const LeaderboardEntry& a, const LeaderboardEntry& b) {
        return a.value != b.value ? a.value > b.value : a.date < b.date;
    });
    // Ranks follow position, so equal scores still get different ranks: 1, 2, 3 in that example.
    for (size_t i = 0; i < list.size(); ++i) list[i].rank = static_cast<int>(i + 1);
    return list;
}

// Goes through entries() because the rank is known only once the whole board is sorted; nullopt
// when the local player has no score there.
std::optional<LeaderboardEntry> LocalLeaderboard::localPlayerEntry(const std::string& leaderboardId) const {
    for (const LeaderboardEntry& entry : entries(leaderboardId)) {
        if (entry.playerId == kLocalPlayerId) return entry;
    }
    return std::nullopt;
}

}  // namespace velmora::platform
