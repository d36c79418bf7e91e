// A mail message handed to the desktop's mail program (xdg-email), started without a shell.
// Attachments are taken only from the documents folder's "Export" folder: a path that
// resolves (symbolic links followed) anywhere else, or that is not a readable regular file,
// is left out with a log line and the mail goes without it.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora::platform {

struct MailAttachment {
    std::string path;      // where the file is
    std::string fileName;  // the name it goes under (the path's last component)
    std::string mimeType;  // for a composer that asks; xdg-email finds the type itself
};

struct MailMessage {
    std::vector<std::string> to;
    std::string subject;
    std::string body;  // plain text
    std::vector<MailAttachment> attachments;
};

struct MailHandOver {
    bool handedOver = false;            // the mail program took the message
    bool programMissing = false;        // no mail program could be started (none installed)
    std::vector<std::string> attached;  // the attachment files passed on, resolved
    std::string error;                  // why it was not handed over, for the log
};

class MailComposer {
public:
    static constexpr const char* kDefaultProgram = "xdg-email";
    static constexpr const char* kExportFolder = "Export";

    // The program started for each mail; tests point it at a recording script. An empty
    // text restores xdg-email.
    static void setProgram(const std::string& program);
    static std::string program();

    // Blocks until the mail program has taken the message (or a few seconds have passed
    // with it still open). Recipients that are not plain addresses are left out.
    static MailHandOver send(const MailMessage& message);
    // send() on the background queue, `done` on the main run loop.
    static void sendAsync(MailMessage message, std::function<void(MailHandOver)> done);

    // The attachment's resolved path when it lies inside <documents>/Export and is a
    // regular file; nullopt otherwise.
    static std::optional<std::filesystem::path> allowedAttachment(const std::filesystem::path& path);
    // A plain mail address: one "@", no blanks, controls, quotes or separators, not
    // beginning with "-" (it would read as an option).
    static bool isPlainAddress(const std::string& address);
    // The argument vector for the mail program (without argv[0]).
    static std::vector<std::string> arguments(const std::vector<std::string>& to, const std::string& subject,
                                              const std::string& body,
                                              const std::vector<std::string>& attachments);
};

}  // namespace velmora::platform
