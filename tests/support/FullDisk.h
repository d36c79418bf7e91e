// The disk under the career file full for as long as the object lives: every write of the
// file fails with ENOSPC and leaves it as it was, as a full disk does.
#pragma once
#include <cerrno>

#include "platform/store/PlainStore.h"

namespace velmora::test {

class FullDisk {
public:
    FullDisk() {
        platform::PlainStore::career().setFileWriter([](const std::filesystem::path&, const std::string&) {
            errno = ENOSPC;
            return false;
        });
    }
    ~FullDisk() { platform::PlainStore::career().setFileWriter({}); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

}  // namespace velmora::test
