// The support mails: the three requests the screens post (contact, bug report with the
// exported options, event suggestion), the device line every mail body begins with, and the
// application delegate's part of opening the composer (the hand-over to the desktop's mail
// program, and the log line for each outcome).
#pragma once
#include <functional>
#include <string>

#include "foundation/LanguageHelper.h"
#include "platform/mail/MailComposer.h"
#include "shell/MailRequest.h"

namespace velmora {

enum class MailComposeResult { Cancelled, Saved, Sent, Failed };

class MailHelper {
public:
    static constexpr const char* kShowMailNotification = "observerShowMailComposerContactUs";
    // The title screen's question whether to attach the options (Yes: bug report).
    static constexpr const char* kAttachQuestionKey = LanguageHelper::key("MainMenu_ContactUsAttach");
    // The event screen's question before the event-suggestion mail.
    static constexpr const char* kSuggestionQuestionKey = LanguageHelper::key("Event_SuggestionDesc");

    // "Velmora(1.0.24) - General" with the body text "MainMenu_ContactUsComment" and no
    // attachment key.
    static MailRequest emailGeneral();
    // Writes the whole plain store to the export file first; "... - Bug Report" with the body
    // "MainMenu_ContactUsBug" and the export file as the one attachment.
    static MailRequest emailBug();
    // "... - Event Suggestion" with the body "Event_ContactUsEvent".
    static MailRequest emailEventSuggestion();

    // "Velmora - Version[1.0.24] iOS[<kernel release>] Model[Linux <machine>] UUID[<install id>]".
    static std::string getMailInfo();
    // The message for the mail program: the device line, a blank line, then the request's
    // body; each attachment under its last path component, typed by its extension.
    static platform::MailMessage composeMessage(const MailRequest& request);
    // "application/zip" for a ".zip" file (any case), "text/html" for anything else.
    static std::string attachmentMimeType(const std::string& path);

    // Opens the composer: hands the message to the desktop's mail program on the background
    // queue. "No email configured" is logged when there is no mail program; `done` (may be
    // empty) gets whether it was handed over, on the main run loop.
    static void sendMailTriggered(const MailRequest& request, std::function<void(bool)> done = {});
    // The composer's end, for a composer that reports one: one log line per result.
    static void mailComposeFinished(MailComposeResult result, const std::string& error = {});

private:
    static MailRequest request(const char* subjectKind, const char* bodyKey, const std::string& installId);
};

}  // namespace velmora
