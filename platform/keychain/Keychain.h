// Generic-password items (service, account, data) in a file of their own
// (Paths::documents()/"keychain.plist", mode 0600, replaced atomically on every change).
#pragma once
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/PlistValue.h"

namespace velmora::platform {

class Keychain {
public:
    // One per process: the player has one keychain file.
    static Keychain& shared();
    // Tests: the next shared() uses the current documents folder (the instance stays, so
    // references stay valid) and writes work again.
    static void resetShared();
    explicit Keychain(std::filesystem::path file);
    Keychain(const Keychain&) = delete;
    Keychain& operator=(const Keychain&) = delete;

    // False when an item with that service and account exists, or the file cannot be read
    // or written.
    bool add(const std::string& service, const std::string& account, const std::vector<uint8_t>& data);
    std::optional<std::vector<uint8_t>> read(const std::string& service, const std::string& account) const;
    bool remove(const std::string& service, const std::string& account);
    // Reads the file now as any call would: a damaged one is kept aside, and that or an
    // unreadable file posted for the player. The launch calls it so the player hears it
    // with the other files rather than at the first use, which can be the quit. False when
    // the file cannot be read.
    bool check() const;

    // Tests: make every write fail, as a locked or full disk would.
    void setWritesFail(bool fail) { writesFail_ = fail; }

private:
    bool save(const PlistDict& items) const;

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    bool writesFail_ = false;
};

}  // namespace velmora::platform
