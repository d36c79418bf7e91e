// The app's named notifications between screens and the application delegate (a screen
// asking for the mail composer or the leaderboard view). Observers are kept per owner and
// name; adding the same owner and name again replaces nothing and adds nothing. Main thread.
#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

namespace velmora {

struct Notification {
    std::string name;
    const void* sender = nullptr;
    std::any userInfo;  // what the poster attaches (a MailRequest for the mail composer)
};

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    // One per process: the one window's screens and delegate talk through it.
    static NotificationCenter& defaultCenter();

    // Returns false (and keeps the first handler) when the owner already observes the name.
    bool addObserver(const void* owner, const std::string& name, Handler handler);
    void removeObserver(const void* owner, const std::string& name);
    void removeObserver(const void* owner);
    bool isObserving(const void* owner, const std::string& name) const;
    // Calls every observer of the name, in the order they were added. An observer removed
    // by an earlier one during the post is not called.
    void post(const std::string& name, const void* sender = nullptr, std::any userInfo = {});
    // Drops every observer (tests).
    void reset();

private:
    struct Entry {
        const void* owner;
        std::string name;
        Handler handler;
        unsigned long id;
    };
    std::vector<Entry> entries_;
    unsigned long nextId_ = 1;
};

}  // namespace velmora
