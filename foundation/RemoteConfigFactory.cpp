// Reading and parsing the remote configuration file.
#include "foundation/RemoteConfigFactory.h"

#include <mutex>
#include <string_view>

#include "foundation/Helper.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/runloop/RunLoop.h"
#include "platform/text/Utf8.h"

namespace velmora {
namespace {

std::mutex instanceMutex;
std::shared_ptr<RemoteConfigFactory> instance;

std::shared_ptr<RemoteConfigFactory> shared() {
    std::lock_guard lock(instanceMutex);
    if (!instance) instance = std::make_shared<RemoteConfigFactory>();
    return instance;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

RemoteConfigFactory& RemoteConfigFactory::sharedInstance() {
    return *shared();
}

void RemoteConfigFactory::closeFactory() {
    std::lock_guard lock(instanceMutex);
    instance.reset();
}

void RemoteConfigFactory::readConfigInBackgroundThread() {
    auto self = shared_from_this();
    platform::RunLoop::main().runInBackground([self] { self->readConfig(); });
}

void RemoteConfigFactory::readConfig() {
    parseConfig(readConfigFileOnTolvaneServer());
    debug();
}

std::optional<std::string> RemoteConfigFactory::readConfigFileOnTolvaneServer() {
    if (!Helper::isInternetConnectionAvailable()) return std::nullopt;
    const std::string url = platform::HttpClient::serverUrl(kConfigPath);
    if (url.empty()) return std::nullopt;
    auto result = platform::HttpClient::get(url);
    if (!result.ok || !platform::Utf8::isValid(result.body)) return std::nullopt;
    return std::move(result.body);
}

void RemoteConfigFactory::parseConfig(const std::optional<std::string>& text) {
    if (!text || text->empty()) return;
    std::string_view rest(*text);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.starts_with("#") || line.starts_with("//")) continue;
        const size_t bar = line.find('|');
        if (bar == std::string_view::npos) continue;
        const std::string_view afterKey = line.substr(bar + 1);
        const std::string_view value = afterKey.substr(0, afterKey.find('|'));
        setValueForKey(std::string(line.substr(0, bar)), std::string(value));
    }
}

void RemoteConfigFactory::setValueForKey(const std::string& key, const std::string& value) {
    if (key == kShowCurrencyKey)
        showCurrency_ = boolValue(value);
    else if (key == kReviewRewardKey)
        reviewReward_ = boolValue(value);
}

bool RemoteConfigFactory::boolValue(const std::string& value) {
    size_t i = 0;
    while (i < value.size() && isBlank(value[i])) ++i;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
    while (i < value.size() && value[i] == '0') ++i;
    if (i >= value.size()) return false;
    const char c = value[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

void RemoteConfigFactory::debug() const {
    platform::logLine("================================");
    platform::logLine("RemoteConfigFactory");
    platform::logLine("================================");
    platform::logLine("_showCurrency            : %s", showCurrency() ? "Yes" : "No");
    platform::logLine("_reviewReward            : %s", reviewReward() ? "Yes" : "No");
    platform::logLine("--------------------------------");
}

}  // namespace velmora
