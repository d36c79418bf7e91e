// Mail hand-over to xdg-email: address and attachment checks, the argument vector, the launch.
#include "platform/mail/MailComposer.h"

#include <unistd.h>

#include <iterator>
#include <memory>
#include <system_error>

#include "platform/files/Paths.h"
#include "platform/log/Log.h"
#include "platform/process/ProcessLauncher.h"
#include "platform/process/ProgramChoice.h"
#include "platform/runloop/RunLoop.h"

namespace velmora::platform {

namespace fs = std::filesystem;

namespace {

// xdg-email's "a required tool could not be found": no mail program on this desktop.
constexpr int kNoMailToolStatus = 3;

// Shared by the whole process and asked again for each mail, so a change applies from the next
// send().
ProgramChoice chosenProgram{MailComposer::kDefaultProgram};

// The ranges are spelled out so that the locale has no say; bytes from 0x80 up are refused, and
// with them non-ASCII letters.
bool isAddressChar(unsigned char c) {
    if (c >= 0x80) return false;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return c == '.' || c == '-' || c == '_' || c == '+';
}

// Whether `inner` is `folder` itself or lies below it, compared by whole components.
bool isWithin(const fs::path& inner, const fs::path& folder) {
    auto i = inner.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++i) {
        if (f->empty() && std::next(f) == folder.end()) break;  // trailing separator
        // Comparing components keeps /d/Export2/a out of /d/Export, where comparing text prefixes
        // would let it in. Both paths must already be resolved, as ".." is not interpreted here.
        if (i == inner.end() || *i != *f) return false;
    }
    return true;
}

}  // namespace

void MailComposer::setProgram(const std::string& program) {
    chosenProgram.set(program);
}

std::string MailComposer::program() {
    return chosenProgram.get();
}

bool MailComposer::isPlainAddress(const std::string& address) {
    const size_t at = address.find('@');
    // Something must stand on both sides of the "@": "@host.org" and "user@" fail.
    if (at == std::string::npos || at == 0 || at + 1 >= address.size()) return false;
    if (address.find('@', at + 1) != std::string::npos || address.front() == '-') return false;
    for (size_t i = 0; i < address.size(); ++i) {
        if (i != at && !isAddressChar(static_cast<unsigned char>(address[i]))) return false;
    }
    return address.find('.', at) != std::string::npos;
}

std::optional<fs::path> MailComposer::allowedAttachment(const fs::path& path) {
    std::error_code ec;
    // Resolved in the same way as the attachment, so a documents folder that is itself reached
    // through a symbolic link still matches.
    const fs::path folder = fs::weakly_canonical(Paths::documents() / kExportFolder, ec);
    if (ec) return std::nullopt;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec || resolved == folder || !isWithin(resolved, folder)) return std::nullopt;
    // weakly_canonical also accepts paths that do not exist, so it is this test that turns away
    // missing files and folders.
    if (!fs::is_regular_file(resolved, ec) || access(resolved.c_str(), R_OK) != 0) return std::nullopt;
    return resolved;
}

std::vector<std::string> MailComposer::arguments(const std::vector<std::string>& to,
                                                 const std::string& subject, const std::string& body,
                                                 const std::vector<std::string>& attachments) {
    // Subject and body are elements of their own, so blanks and quotes in them need no escaping.
    std::vector<std::string> args{"--utf8", "--subject", subject, "--body", body};
    for (const std::string& file : attachments) {
        args.push_back("--attach");
        args.push_back(file);
    }
    // Recipients come last, as bare arguments without an option name; this is why isPlainAddress()
    // refuses a leading "-".
    args.insert(args.end(), to.begin(), to.end());
    return args;
}

MailHandOver MailComposer::send(const MailMessage& message) {
    MailHandOver out;
    std::vector<std::string> to;
    for (const std::string& address : message.to) {
        // A refused recipient does not stop the mail: the program is started even when none is
        // left.
        if (isPlainAddress(address)) {
            to.push_back(address);
        } else {
            logWarning("Mail recipient refused: not a plain address");
        }
    }
    for (const MailAttachment& attachment : message.attachments) {
        if (auto resolved = allowedAttachment(attachment.path)) {
            // The resolved path is passed on, so the program is given the same path that was
            // checked.
            out.attached.push_back(resolved->string());
        } else {
            logWarning("Mail attachment left out (not a readable file in %s): %s", kExportFolder,
                       attachment.path.c_str());
        }
    }
    const LaunchResult launch =
        ProcessLauncher::run(program(), arguments(to, message.subject, message.body, out.attached));
    out.handedOver = launch.handedOver();
    // An exit status means something only once the program has finished; one still open when the
    // wait ends is not counted as missing.
    out.programMissing = !launch.started || (launch.finished && launch.exitStatus == kNoMailToolStatus);
    if (!out.handedOver) out.error = launch.error;
    return out;
}

void MailComposer::sendAsync(MailMessage message, std::function<void(MailHandOver)> done) {
    // Shared by both closures: the background one fills it, the one on the main loop reads it
    // afterwards. It lives until both are gone, well after this call has returned.
    auto result = std::make_shared<MailHandOver>();
    RunLoop::main().runInBackground([result, message = std::move(message)] { *result = send(message); },
                                    [result, done = std::move(done)] {
                                        if (done) done(*result);
                                    });
}

}  // namespace velmora::platform
