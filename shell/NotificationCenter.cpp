// Named notifications, delivered synchronously to the observers present at the time.
#include "shell/NotificationCenter.h"

#include <algorithm>

namespace velmora {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

bool NotificationCenter::addObserver(const void* owner, const std::string& name, Handler handler) {
    if (isObserving(owner, name)) return false;
    entries_.push_back({owner, name, std::move(handler), nextId_++});
    return true;
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner && e.name == name; });
}

void NotificationCenter::removeObserver(const void* owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner; });
}

bool NotificationCenter::isObserving(const void* owner, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.owner == owner && e.name == name; });
}

void NotificationCenter::post(const std::string& name, const void* sender, std::any userInfo) {
    const Notification note{name, sender, std::move(userInfo)};
    std::vector<unsigned long> ids;
    for (const auto& e : entries_)
        if (e.name == name) ids.push_back(e.id);
    for (unsigned long id : ids) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) continue;
        Handler handler = it->handler;  // the observer may remove itself while it runs
        handler(note);
    }
}

void NotificationCenter::reset() {
    entries_.clear();
}

}  // namespace velmora
