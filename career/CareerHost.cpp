// The slot that holds the current career root.
#include "career/CareerHost.h"

#include "career/GameFactory.h"
#include "career/UserManager.h"

namespace velmora {

CareerHost::CareerHost() = default;

CareerHost::~CareerHost() {
    close();
}

GameFactory& CareerHost::root() {
    if (!root_) root_ = std::make_unique<GameFactory>();
    return *root_;
}

void CareerHost::close() {
    if (!root_) return;
    root_->closeAll();
    root_.reset();
}

std::shared_ptr<UserManager> CareerHost::career() const {
    return root_ ? root_->userManager() : nullptr;
}

UserManager& CareerHost::userManager() {
    return *root().userManager();
}

DataManager& CareerHost::dataManager() {
    return userManager().staffPool();
}

}  // namespace velmora
