// The registry of classes a keyed archive may create, by class name.
#include <mutex>
#include <unordered_map>

#include "platform/archive/Archivable.h"

namespace velmora::platform {

struct ArchiveRegistry::Impl {
    mutable std::mutex mutex;
    std::unordered_map<std::string, Factory> factories;
};

ArchiveRegistry::ArchiveRegistry() : impl_(std::make_shared<Impl>()) {}

ArchiveRegistry& ArchiveRegistry::shared() {
    static ArchiveRegistry registry;
    return registry;
}

void ArchiveRegistry::add(const std::string& className, Factory factory) {
    std::lock_guard lock(impl_->mutex);
    impl_->factories[className] = std::move(factory);
}

ArchiveRegistry::Factory ArchiveRegistry::factory(const std::string& className) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->factories.find(className);
    return it == impl_->factories.end() ? Factory() : it->second;
}

ArchivablePtr ArchiveRegistry::create(const std::string& className) const {
    auto make = factory(className);
    return make ? make() : nullptr;
}

bool ArchiveRegistry::contains(const std::string& className) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->factories.count(className) != 0;
}

}  // namespace velmora::platform
