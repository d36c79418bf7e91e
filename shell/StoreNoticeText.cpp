#include "shell/StoreNoticeText.h"

#include "foundation/LanguageHelper.h"

namespace velmora {

std::string StoreNoticeText::messageFor(const std::vector<platform::StoreNotice>& notices) {
    std::string message;
    for (const auto& notice : notices) {
        if (!message.empty()) message += "\n\n";
        if (notice.kind == platform::StoreNotice::Kind::KeptAside)
            message +=
                LanguageHelper::get("Store_KeptAsideDesc", {notice.file.string(), notice.keptAs.string()});
        else
            message += LanguageHelper::get("Store_UnreadableDesc", {notice.file.string()});
    }
    return message;
}

}  // namespace velmora
