// A career's pinned digest: one part a saved component, named by its store key, holding the
// component exactly as the store would archive it.
#pragma once
#include <string>

#include "career/UserManager.h"
#include "platform/archive/KeyedArchiver.h"
#include "support/PinnedDigest.h"

namespace velmora::test {

inline std::vector<std::string> pinnedCareerDifferences(const std::string& caseName,
                                                        const UserManager& career) {
    PinnedDigest digest(caseName);
    const auto components = career.savedComponents();
    for (size_t i = 0; i < components.size(); ++i) {
        const auto bytes = platform::KeyedArchiver::archive("root", components[i]);
        digest.add(UserManager::kStoreKeys[i],
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    return digest.differences();
}

}  // namespace velmora::test
