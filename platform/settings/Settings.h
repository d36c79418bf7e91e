// What the game needs configured, with defaults in one place; each but the two waits can be
// overridden by a VELMORA_* environment variable (read when the settings are first used or
// reloaded).
// An empty variable leaves the default; an address that is not https, or a mail address
// that is not plainly one, is ignored with a log line (they are opened by other programs).
#pragma once
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace velmora::platform {

struct OtherGame {
    std::string icon;
    std::string title;
    std::string storeUrl;
};

struct Settings {
    std::string serverBaseUrl;  // VELMORA_SERVER: "https://host[:port]"; empty = offline
    std::string caFile;  // VELMORA_CA_FILE: a PEM CA bundle to trust, in place of curl's default bundle file
    std::string storePassPhrase;        // VELMORA_STORE_PASSPHRASE: 20 upper-case letters and digits
    std::string supportMail;            // VELMORA_SUPPORT_MAIL
    std::string ownStoreUrl;            // VELMORA_OWN_STORE_URL: this game's store page
    std::string reviewUrl;              // VELMORA_REVIEW_URL: the write-review page
    std::string otherGameStoreUrl;      // VELMORA_OTHER_GAME_URL: the title screen's other game
    std::vector<OtherGame> otherGames;  // the about screen's ten entries
    std::string archivePassword;  // VELMORA_ARCHIVE_PASSWORD: traditional zip password, 54 upper-case letters
                                  // and digits
    LogLevel logLevel = LogLevel::Info;  // VELMORA_LOG: error, warning, info or debug
    // The longest the main thread waits for another thread or a device (the sound device
    // opening, a picture decoding elsewhere, the name lists being read) before it goes on
    // without it. Built in; tests shorten it.
    double waitLimitSeconds = 2.0;
    // A wait for the player's files to reach the disk (quitting, a read that must see a
    // save) is never cut short, but one longer than this is said in the log. Built in.
    double slowSaveSeconds = 1.0;

    // The built-in values, without the environment.
    static Settings defaults();
    // Safe from any thread. A reference stays valid after reload() or override(), which
    // publish a new copy rather than changing the one handed out.
    static const Settings& current();
    // Re-reads the environment (tests change it).
    static void reload();
    // Tests: replace the settings outright.
    static void override(const Settings& settings);
};

}  // namespace velmora::platform
