#include "shell/StoreNoticeText.h"

#include "foundation/LanguageHelper.h"

namespace velmora {

std::string StoreNoticeText::messageFor(const std::vector<platform::StoreNotice>& notices) {
    std::string message;
    for (const auto& notice : notices) {
        if (!message.empty()) message += "\n\n";
        switch (notice.kind) {
            case platform::StoreNotice::Kind::KeptAside:
                message += LanguageHelper::get("Store_KeptAsideDesc",
                                               {notice.file.string(), notice.keptAs.string()});
                break;
            case platform::StoreNotice::Kind::Unreadable:
                message += LanguageHelper::get("Store_UnreadableDesc", {notice.file.string()});
                break;
            case platform::StoreNotice::Kind::CareerNotSaved:
                message += LanguageHelper::get("Store_CareerNotSavedDesc", {notice.why});
                break;
        }
    }
    return message;
}

}  // namespace velmora
