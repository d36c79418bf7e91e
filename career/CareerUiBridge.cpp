// The process-wide bridge between the career model and the rest of the game.
#include "career/CareerUiBridge.h"

#include "career/FoundationCareerUiBridge.h"

namespace velmora {

namespace {
std::shared_ptr<CareerUiBridge>& installedBridge() {
    static std::shared_ptr<CareerUiBridge> bridge = std::make_shared<FoundationCareerUiBridge>();
    return bridge;
}
}  // namespace

CareerUiBridge& CareerUiBridge::current() {
    return *installedBridge();
}

void CareerUiBridge::install(std::shared_ptr<CareerUiBridge> bridge) {
    installedBridge() = bridge ? std::move(bridge) : std::make_shared<FoundationCareerUiBridge>();
}

}  // namespace velmora
