// The settings' built-in values, the VELMORA_* overrides and the published copy that
// every thread reads.
#include "platform/settings/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>

#include "platform/log/Log.h"

namespace velmora::platform {

namespace {

bool hasUnsafeCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`';
    });
}

bool isHttpsAddress(const std::string& text) {
    static const std::string scheme = "https://";
    if (text.rfind(scheme, 0) != 0 || text.size() == scheme.size()) return false;
    return text[scheme.size()] != '/' && !hasUnsafeCharacter(text);
}

// Plainly a mail address: one "@" with text either side, no spaces, quotes or control
// characters, and no leading "-" that a mail program could read as an option.
bool isMailAddress(const std::string& text) {
    auto at = text.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == text.size()) return false;
    if (text.find('@', at + 1) != std::string::npos || text.front() == '-') return false;
    return !hasUnsafeCharacter(text) && text.find_first_of("<>(),;:[]") == std::string::npos;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

using Check = bool (*)(const std::string&);

// Replaces `field` with the variable's value when it is set, not empty and passes `check`.
void applyOverride(std::string& field, const char* name, Check check = nullptr) {
    std::string value = environment(name);
    if (value.empty()) return;
    if (check && !check(value)) {
        logWarning("Ignoring %s: not a usable value", name);
        return;
    }
    field = std::move(value);
}

void applyLogLevel(LogLevel& level, const char* name) {
    const std::string value = environment(name);
    if (value.empty()) return;
    if (auto parsed = parseLogLevel(value)) {
        level = *parsed;
    } else {
        logWarning("Ignoring %s: not a usable value", name);
    }
}

std::string withoutTrailingSlashes(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

Settings fromEnvironment() {
    Settings s = Settings::defaults();
    applyOverride(s.serverBaseUrl, "VELMORA_SERVER", isHttpsAddress);
    s.serverBaseUrl = withoutTrailingSlashes(s.serverBaseUrl);
    applyOverride(s.caFile, "VELMORA_CA_FILE");
    applyOverride(s.storePassPhrase, "VELMORA_STORE_PASSPHRASE");
    applyOverride(s.supportMail, "VELMORA_SUPPORT_MAIL", isMailAddress);
    applyOverride(s.ownStoreUrl, "VELMORA_OWN_STORE_URL", isHttpsAddress);
    applyOverride(s.reviewUrl, "VELMORA_REVIEW_URL", isHttpsAddress);
    applyOverride(s.otherGameStoreUrl, "VELMORA_OTHER_GAME_URL", isHttpsAddress);
    applyOverride(s.archivePassword, "VELMORA_ARCHIVE_PASSWORD");
    applyLogLevel(s.logLevel, "VELMORA_LOG");
    return s;
}

// Every published copy is kept, so a reference from current() never dangles; only tests
// publish more than one.
struct Published {
    std::mutex mutex;
    std::vector<std::unique_ptr<const Settings>> versions;

    const Settings& latest() {
        std::lock_guard lock(mutex);
        if (versions.empty()) versions.push_back(std::make_unique<const Settings>(fromEnvironment()));
        return *versions.back();
    }
    void publish(Settings settings) {
        auto copy = std::make_unique<const Settings>(std::move(settings));
        std::lock_guard lock(mutex);
        versions.push_back(std::move(copy));
    }
};

// Never destroyed: the store's writer is flushed at exit, after static objects go, and reads
// the settings then.
Published& published() {
    static Published* p = new Published;
    return *p;
}

std::vector<OtherGame> defaultOtherGames() {
    static const char* const titles[] = {
        "Harbour Kings",   "Pocket Peloton", "Lantern Keepers", "Circuit Sprint", "Fairway Legends",
        "Moonlit Orchard", "Iron Gridiron",  "Cellar Chess",    "Skyline Rally",  "Tidewater Tycoon",
    };
    static const char* const slugs[] = {
        "harbour-kings",   "pocket-peloton", "lantern-keepers", "circuit-sprint", "fairway-legends",
        "moonlit-orchard", "iron-gridiron",  "cellar-chess",    "skyline-rally",  "tidewater-tycoon",
    };
    std::vector<OtherGame> games;
    for (size_t i = 0; i < std::size(titles); ++i) {
        games.push_back({"OtherGame" + std::to_string(i + 1), titles[i],
                         std::string("https://store.velmora.example/app/") + slugs[i]});
    }
    return games;
}

}  // namespace

Settings Settings::defaults() {
    Settings s;
    s.serverBaseUrl = "";  // offline until a server is configured
    s.caFile = "";
    s.storePassPhrase = "VLM0RA7K2QX9T4BN8CZ1";
    s.supportMail = "support@velmora.example";
    s.ownStoreUrl = "https://store.velmora.example/app/velmora";
    s.reviewUrl = "https://store.velmora.example/app/velmora/write-review";
    s.otherGameStoreUrl = "https://store.velmora.example/app/harbour-kings";
    s.otherGames = defaultOtherGames();
    s.archivePassword = "K7Q2VX9M4TB8NC1RZ6WD3HJ5LF0PG7SY2AE9UK4XM8QT1VB6NR3CZ5";
    return s;
}

const Settings& Settings::current() {
    return published().latest();
}

void Settings::reload() {
    published().publish(fromEnvironment());
}

void Settings::override(const Settings& settings) {
    published().publish(settings);
}

}  // namespace velmora::platform
