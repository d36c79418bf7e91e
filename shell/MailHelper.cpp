// Support mail requests, the device line and the hand-over to the mail program.
#include "shell/MailHelper.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "foundation/GameKeyFactory.h"
#include "foundation/Helper.h"
#include "foundation/LanguageHelper.h"
#include "foundation/UserDefaultsImportExport.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "shell/AppInfo.h"

namespace velmora {

namespace {

// Prepares support mails in two steps and hands them to the mail program. The email methods fill a
// MailRequest through request(); composeMessage then turns it into the final message, putting the
// device line before the text and giving each attachment a name and type. sendMailTriggered does
// the composing and sends asynchronously, then logs the outcome and tells the caller whether the
// hand-over worked.
std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

MailRequest MailHelper::request(const char* subjectKind, const char* bodyKey, const std::string& installId) {
    MailRequest r;
    r.mailTo = {platform::Settings::current().supportMail};
    // With product name P, build 1.2 and kind "General" the title reads "P(1.2) - General".
    r.mailTitle = AppInfo::productName() + "(" + AppInfo::buildVersion() + ") - " + subjectKind;
    r.mailBody = LanguageHelper::get(bodyKey, {installId});
    return r;
}

MailRequest MailHelper::emailGeneral() {
    return request("General", LanguageHelper::key("MainMenu_ContactUsComment"),
                   Helper::getUUIDWithExtraData());
}

MailRequest MailHelper::emailBug() {
    // The export must come before the path is attached, so that the file holds the current
    // settings. It is written when the request is made, not when the mail is sent.
    UserDefaultsImportExport::exportUserDefaultsToFile();
    MailRequest r =
        request("Bug Report", LanguageHelper::key("MainMenu_ContactUsBug"), Helper::getUUIDWithExtraData());
    r.mailAttachments = std::vector<std::string>{UserDefaultsImportExport::getExportFilePath()};
    return r;
}

MailRequest MailHelper::emailEventSuggestion() {
    // This text carries the game's UUID instead of the one with extra data, which still reaches
    // the mail through the device line.
    return request("Event Suggestion", LanguageHelper::key("Event_ContactUsEvent"),
                   GameKeyFactory::getGameUUID());
}

std::string MailHelper::getMailInfo() {
    return AppInfo::productName() + " - Version[" + AppInfo::buildVersion() + "] iOS[" +
           AppInfo::osVersion() + "] Model[" + AppInfo::deviceModel() + "] UUID[" +
           Helper::getUUIDWithExtraData() + "]";
}

std::string MailHelper::attachmentMimeType(const std::string& path) {
    // The case is ignored, so "save.ZIP" counts as a zip; any other extension, or none, is sent as
    // text/html.
    return lowercase(std::filesystem::path(path).extension().string()) == ".zip" ? "application/zip"
                                                                                 : "text/html";
}

platform::MailMessage MailHelper::composeMessage(const MailRequest& request) {
    platform::MailMessage message;
    message.to = request.mailTo;
    message.subject = request.mailTitle;
    message.body = getMailInfo() + "\n\n" + request.mailBody;
    // Only emailBug sets the attachments; for the other requests the optional stays empty and the
    // loop is skipped.
    if (request.mailAttachments) {
        for (const std::string& path : *request.mailAttachments) {
            // The full path locates the file while the last part names it: "/tmp/save.zip" appears
            // as "save.zip" with type application/zip.
            message.attachments.push_back(
                {path, std::filesystem::path(path).filename().string(), attachmentMimeType(path)});
        }
    }
    return message;
}

void MailHelper::sendMailTriggered(const MailRequest& request, std::function<void(bool)> done) {
    // The message is composed before this call returns, so `request` need not outlive it. `done`
    // is moved into the callback because that may run later.
    platform::MailComposer::sendAsync(composeMessage(request),
                                      [done = std::move(done)](platform::MailHandOver out) {
                                          if (out.handedOver) {
                                              platform::logLine("Mail handed to the mail program");
                                          } else if (out.programMissing) {
                                              platform::logWarning("No email configured");
                                          } else {
                                              mailComposeFinished(MailComposeResult::Failed, out.error);
                                          }
                                          // An empty callback is allowed and skipped. A missing
                                          // mail program and a failed hand-over both arrive as
                                          // false; only the log tells them apart.
                                          if (done) done(out.handedOver);
                                      });
}

// The error text is used for Failed only.
void MailHelper::mailComposeFinished(MailComposeResult result, const std::string& error) {
    switch (result) {
        case MailComposeResult::Cancelled:
            platform::logLine("Mail cancelled");
            break;
        case MailComposeResult::Saved:
            platform::logLine("Mail saved");
            break;
        case MailComposeResult::Sent:
            platform::logLine("Mail sent");
            break;
        case MailComposeResult::Failed:
            platform::logWarning("Mail sent failure: %s", error.c_str());
            break;
    }
}

}  // namespace velmora
