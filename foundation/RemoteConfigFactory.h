// The two switches the server can change without a new build: whether money texts carry the
// currency symbol, and whether reviewing the game is rewarded. Defaults hold until the
// configuration file has been read (once per launch, on the background queue) and for good
// when it cannot be read.
#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace velmora {

class RemoteConfigFactory : public std::enable_shared_from_this<RemoteConfigFactory> {
public:
    static constexpr const char* kConfigPath = "/gamedata/Velmora/cfg-1.0.24.txt";
    static constexpr const char* kShowCurrencyKey = "KEY_SHOW_CURRENCY";
    static constexpr const char* kReviewRewardKey = "KEY_REVIEW_REWARD";

    // One per process: the switches are read once per launch.
    static RemoteConfigFactory& sharedInstance();
    // Drops the holder; the next sharedInstance() starts from the defaults again. A read
    // still under way finishes on the dropped holder.
    static void closeFactory();

    bool showCurrency() const { return showCurrency_.load(); }
    bool reviewReward() const { return reviewReward_.load(); }

    // Starts readConfig() on the background queue and returns at once. The holder must be
    // owned by a std::shared_ptr (sharedInstance() is), which the read keeps alive.
    void readConfigInBackgroundThread();
    void readConfig();
    // The file's text; none offline, on a failed read or when the body is not UTF-8.
    static std::optional<std::string> readConfigFileOnTolvaneServer();
    // Applies every "key|value" line; empty lines, "#" and "//" lines and lines without
    // "|" are skipped.
    void parseConfig(const std::optional<std::string>& text);
    void setValueForKey(const std::string& key, const std::string& value);
    void debug() const;

    // A value's truth: after blanks, a sign and leading zeros, Y, T (either case) or 1-9.
    static bool boolValue(const std::string& value);

private:
    std::atomic<bool> showCurrency_{true};
    std::atomic<bool> reviewReward_{false};
};

}  // namespace velmora
