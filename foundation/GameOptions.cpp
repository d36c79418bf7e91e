// App options over the plain key-value store. A write that changes the store is handed to
// the store's writer thread at once (changes close together make one write of the small
// options file); writing an unchanged value costs nothing.
#include "foundation/GameOptions.h"

#include <algorithm>
#include <climits>

#include "platform/log/Log.h"
#include "platform/store/PlainStore.h"

namespace velmora {
namespace {

using platform::PlistArray;
using platform::PlistValue;

platform::PlainStore& store() {
    return platform::PlainStore::standard();
}

void put(const std::string& key, PlistValue value) {
    if (store().get(key) == value) return;
    store().set(key, std::move(value));
    store().synchronizeLater();
}

void erase(const std::string& key) {
    if (!store().contains(key)) return;
    store().remove(key);
    store().synchronizeLater();
}

// The truth of a stored number (YES when non-zero); other kinds read NO.
bool truthOf(const std::optional<PlistValue>& value) {
    if (!value) return false;
    if (auto b = value->get<bool>()) return *b;
    if (auto i = value->get<int64_t>()) return *i != 0;
    if (auto d = value->get<double>()) return *d != 0;
    return false;
}

int64_t integerOf(const std::optional<PlistValue>& value) {
    if (!value) return 0;
    if (auto i = value->get<int64_t>()) return *i;
    if (auto b = value->get<bool>()) return *b ? 1 : 0;
    if (auto d = value->get<double>()) return static_cast<int64_t>(*d);
    return 0;
}

int32_t toInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

std::optional<std::string> textOf(const std::optional<PlistValue>& value) {
    if (!value) return std::nullopt;
    if (auto s = value->get<std::string>()) return *s;
    return std::nullopt;
}

}  // namespace

std::optional<PlistValue> GameOptions::getWithDefault(const std::string& key,
                                                      const std::optional<PlistValue>& fallback) {
    if (!store().contains(key) && fallback) put(key, *fallback);
    return store().get(key);
}

bool GameOptions::isMusic() {
    return truthOf(getWithDefault(kMusic, PlistValue(true)));
}
void GameOptions::setMusic(bool on) {
    put(kMusic, PlistValue(on));
}
bool GameOptions::isSound() {
    return truthOf(getWithDefault(kSound, PlistValue(true)));
}
void GameOptions::setSound(bool on) {
    put(kSound, PlistValue(on));
}

int32_t GameOptions::getRunCount() {
    return toInt32(integerOf(getWithDefault(kRunCount, PlistValue(0))));
}
void GameOptions::setRunCount(int32_t count) {
    put(kRunCount, PlistValue(count));
}
void GameOptions::incRunCount() {
    setRunCount(toInt32(int64_t{getRunCount()} + 1));
}

bool GameOptions::isGameReviewed() {
    return truthOf(getWithDefault(kReviewed, PlistValue(0)));
}
void GameOptions::setGameReviewed(bool reviewed) {
    put(kReviewed, PlistValue(reviewed ? 1 : 0));
}

std::optional<std::string> GameOptions::getGameVersion() {
    return textOf(getWithDefault(kVersion, std::nullopt));
}
void GameOptions::setGameVersion(const std::string& version) {
    put(kVersion, PlistValue(version));
}

std::optional<std::string> GameOptions::getLastRedeemCode() {
    return textOf(getWithDefault(kRedeemCode, std::nullopt));
}
void GameOptions::setLastRedeemCode(const std::string& code) {
    put(kRedeemCode, PlistValue(code));
}

int32_t GameOptions::getLanguage() {
    return toInt32(integerOf(getWithDefault(kLanguage, PlistValue(0))));
}
void GameOptions::setLangauge(int32_t language) {
    put(kLanguage, PlistValue(language));
}
bool GameOptions::isLangaugeAvailable() {
    return store().contains(kLanguage);
}
void GameOptions::removeLangauge() {
    erase(kLanguage);
}

bool GameOptions::isSaveOnBackground() {
    return truthOf(getWithDefault(kSaveOnBackground, PlistValue(0)));
}
void GameOptions::setSaveOnBackground(bool save) {
    put(kSaveOnBackground, PlistValue(save ? 1 : 0));
}

bool GameOptions::hasShowHelp(const std::string& helpKey) {
    const auto list = store().get(kHelpPopups);
    const auto* entries = list ? list->get<PlistArray>() : nullptr;
    return entries && std::find(entries->begin(), entries->end(), PlistValue(helpKey)) != entries->end();
}

void GameOptions::shownHelp(const std::string& helpKey) {
    PlistArray entries;
    if (const auto list = store().get(kHelpPopups))
        if (const auto* stored = list->get<PlistArray>()) entries = *stored;
    if (std::find(entries.begin(), entries.end(), PlistValue(helpKey)) == entries.end())
        entries.emplace_back(helpKey);
    put(kHelpPopups, PlistValue(std::move(entries)));
}

void GameOptions::resetAll() {
    for (const char* key : {kMusic, kSound, kRunCount, kReviewed, kVersion, kHelpPopups}) store().remove(key);
    store().synchronize();
}

void GameOptions::debug() {
    platform::logLine("----------------------------------");
    platform::logLine("Music:              %d", isMusic() ? 1 : 0);
    platform::logLine("Sound:              %d", isSound() ? 1 : 0);
    platform::logLine("Run Count:          %d", getRunCount());
    platform::logLine("GameReviewed:       %d", isGameReviewed() ? 1 : 0);
    platform::logLine("Game Version        %s", getGameVersion().value_or("(null)").c_str());
    platform::logLine("----------------------------------");
}

}  // namespace velmora
