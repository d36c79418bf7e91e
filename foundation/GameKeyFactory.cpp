// Keychain items as keyed archives of one value under the key "value".
#include "foundation/GameKeyFactory.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>
#include <random>

#include "foundation/TimeHelper.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/keychain/Keychain.h"
#include "platform/log/Log.h"

namespace velmora {
namespace {

constexpr const char* kValueKey = "value";

platform::Keychain& keychain() {
    return platform::Keychain::shared();
}

// Replaces the item of `key` with `data`, or removes it when there is no data.
bool storeItem(const std::string& key, const std::optional<std::vector<uint8_t>>& data) {
    keychain().remove(key, key);
    return !data || keychain().add(key, key, *data);
}

std::unique_ptr<platform::KeyedUnarchiver> openItem(const std::string& key) {
    auto data = keychain().read(key, key);
    if (!data) return nullptr;
    auto archive = std::make_unique<platform::KeyedUnarchiver>(*data);
    if (!archive->valid() || !archive->containsKey(kValueKey)) return nullptr;
    return archive;
}

std::optional<std::string> readText(const std::string& key) {
    auto archive = openItem(key);
    if (!archive) return std::nullopt;
    auto text = archive->decodeString(kValueKey);
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<Date> readDate(const std::string& key) {
    auto archive = openItem(key);
    if (!archive) return std::nullopt;
    // A value of another kind reads as the NaN fallback; like a non-finite time, it is no date.
    const double seconds = archive->decodeDouble(kValueKey, std::numeric_limits<double>::quiet_NaN());
    if (!std::isfinite(seconds)) return std::nullopt;
    return Date::fromSecondsSince1970(seconds);
}

void writeDate(const std::string& key, const std::optional<Date>& date) {
    if (!date) {
        storeItem(key, std::nullopt);
        return;
    }
    platform::KeyedArchiver archiver;
    archiver.encodeDouble(kValueKey, date->secondsSince1970());
    if (!storeItem(key, archiver.finish()))
        platform::logWarning("Could not store keychain item %s", key.c_str());
}

bool writeText(const std::string& key, const std::string& text) {
    platform::KeyedArchiver archiver;
    archiver.encodeString(kValueKey, text);
    return storeItem(key, archiver.finish());
}

// The id made in this run when the keychain would not keep it.
std::mutex processIdMutex;
std::optional<std::string> processId;

}  // namespace

std::string GameKeyFactory::makeUUID() {
    std::random_device device;
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t word = device();
        for (size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string text;
    char hex[3];
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        text += hex;
    }
    return text;
}

std::string GameKeyFactory::getGameUUID() {
    if (auto stored = readText(kGameUUID)) return *stored;
    std::lock_guard lock(processIdMutex);
    const std::string id = processId.value_or(makeUUID());
    writeText(kGameUUID, id);
    if (auto stored = readText(kGameUUID)) return *stored;
    if (!processId) platform::logWarning("Could not store the install id; using %s for this run", id.c_str());
    processId = id;
    return id;
}

void GameKeyFactory::setGameUUID(const std::string& uuid) {
    if (!writeText(kGameUUID, uuid)) platform::logWarning("Could not store keychain item %s", kGameUUID);
}

std::optional<Date> GameKeyFactory::getNextDailyRewardDate() {
    return readDate(kDailyReward);
}
std::optional<Date> GameKeyFactory::getNextHourlyRewardDate() {
    return readDate(kHourlyReward);
}
void GameKeyFactory::setNextDailyRewardDate(const std::optional<Date>& date) {
    writeDate(kDailyReward, date);
}
void GameKeyFactory::setNextHourlyRewardDate(const std::optional<Date>& date) {
    writeDate(kHourlyReward, date);
}

void GameKeyFactory::deleteGame() {
    storeItem(kDailyReward, std::nullopt);
    storeItem(kHourlyReward, std::nullopt);
}

void GameKeyFactory::deleteAll() {
    deleteGame();
}

void GameKeyFactory::debug() {
    platform::logLine("getGameUUID:                    %s", getGameUUID().c_str());
    platform::logLine("Daily Reward:                   %s",
                      TimeHelper::dateDescription(getNextDailyRewardDate()).c_str());
    platform::logLine("Hourly Reward:                  %s",
                      TimeHelper::dateDescription(getNextHourlyRewardDate()).c_str());
}

}  // namespace velmora
