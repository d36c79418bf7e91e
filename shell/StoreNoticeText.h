// The words a player reads about their own files: a damaged file kept aside, a file the
// game cannot read and therefore does not save over, or a career that could not be saved.
#pragma once
#include <string>
#include <vector>

#include "platform/store/StoreNotices.h"

namespace velmora {

class StoreNoticeText {
public:
    // One message for all the notices (empty when there are none).
    static std::string messageFor(const std::vector<platform::StoreNotice>& notices);
};

}  // namespace velmora
