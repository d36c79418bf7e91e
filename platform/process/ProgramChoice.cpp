// The chosen helper program behind a lock.
#include "platform/process/ProgramChoice.h"

namespace velmora::platform {

void ProgramChoice::set(const std::string& program) {
    std::lock_guard lock(mutex_);
    override_ = program;
}

std::string ProgramChoice::get() const {
    std::lock_guard lock(mutex_);
    return override_.empty() ? std::string(default_) : override_;
}

}  // namespace velmora::platform
