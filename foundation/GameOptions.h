// The installation's options (music, sound, run count, review answered, last build version,
// last support code, language, save-on-background, dismissed help panels), kept under keys
// beginning "GameOptions." in the plain key-value store. Reading a missing key that has a
// default stores the default. No state of its own: every call goes straight to the store.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/store/PlistValue.h"

namespace velmora {

class GameOptions {
public:
    static constexpr const char* kMusic = "GameOptions.Music";
    static constexpr const char* kSound = "GameOptions.Sound";
    static constexpr const char* kRunCount = "GameOptions.RunCount";
    static constexpr const char* kReviewed = "GameOptions.Reviewed";
    static constexpr const char* kVersion = "GameOptions.Version";
    static constexpr const char* kRedeemCode = "GameOptions.RedeemCode";
    static constexpr const char* kLanguage = "GameOptions.Language";
    static constexpr const char* kSaveOnBackground = "GameOptions.SaveOnBackground";
    static constexpr const char* kHelpPopups = "GameOptions.HelpPopups";

    // The stored value; a missing key with a default gets the default stored first.
    static std::optional<platform::PlistValue> getWithDefault(
        const std::string& key, const std::optional<platform::PlistValue>& fallback);

    static bool isMusic();
    static void setMusic(bool on);
    static bool isSound();
    static void setSound(bool on);

    static int32_t getRunCount();
    static void setRunCount(int32_t count);
    static void incRunCount();

    static bool isGameReviewed();
    static void setGameReviewed(bool reviewed);

    static std::optional<std::string> getGameVersion();
    static void setGameVersion(const std::string& version);

    static std::optional<std::string> getLastRedeemCode();
    static void setLastRedeemCode(const std::string& code);

    static int32_t getLanguage();
    static void setLangauge(int32_t language);
    static bool isLangaugeAvailable();
    static void removeLangauge();

    static bool isSaveOnBackground();
    static void setSaveOnBackground(bool save);

    static bool hasShowHelp(const std::string& helpKey);
    static void shownHelp(const std::string& helpKey);

    // Removes music, sound, run count, reviewed, version and help panels; the support code,
    // language and save-on-background stay.
    static void resetAll();
    static void debug();
};

}  // namespace velmora
