// A request to open the mail composer: what a screen posts with the notification
// "observerShowMailComposerContactUs" ("mailTo", "mailTitle", "mailBody", "mailAttachments").
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct MailRequest {
    std::vector<std::string> mailTo;
    std::string mailTitle;
    std::string mailBody;  // plain text; the composer puts the device line before it
    std::optional<std::vector<std::string>> mailAttachments;  // absent: no attachment key at all
};

}  // namespace velmora
