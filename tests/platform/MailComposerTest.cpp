// The mail hand-over: the exact argument vector, the "Export"-only attachment rule, and
// honest reports when no mail program takes the message.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/Paths.h"
#include "platform/mail/MailComposer.h"
#include "platform/runloop/RunLoop.h"
#include "support/RecordingProgram.h"
#include "support/TestSupport.h"

namespace velmora::platform {
namespace {

namespace fs = std::filesystem;

// Hands messages to a recording program set as MailComposer's mail program, so that what a mail
// client would receive is read back as a list of arguments. The fixture makes the Export folder
// inside a temporary documents folder and then sets the program, which is a static setting shared
// by the tests and is therefore set back in TearDown. Each hand-over test builds a message, passes
// it through send or sendAsync, and compares the MailHandOver report with the recorded arguments
// or the expected failure.
struct MailComposerTest : ::testing::Test {
    test::TempDocuments docs;
    test::RecordingProgram program;
    // Declared after docs because its initializer reads docs.path(), and members are initialized
    // in the order they are declared.
    fs::path exportDir = docs.path() / "Export";

    void SetUp() override {
        fs::create_directories(exportDir);
        MailComposer::setProgram(program.path().string());
    }
    void TearDown() override { MailComposer::setProgram(""); }

    static fs::path writeFile(const fs::path& path, const std::string& text = "data") {
        fs::create_directories(path.parent_path());
        // The temporary stream is destroyed at the end of this statement, so the text is flushed
        // and the file closed before a test uses the path.
        std::ofstream(path) << text;
        return path;
    }
    static MailMessage message(std::vector<std::string> attachmentPaths = {}) {
        MailMessage m{{"support@example.com"}, "Velmora(1.0.24) - General", "line one\n\nline two", {}};
        // The display name is the last path component. The type is text/html whatever the
        // extension, so ok.zip carries it too.
        for (auto& p : attachmentPaths)
            m.attachments.push_back({p, fs::path(p).filename().string(), "text/html"});
        return m;
    }
};

TEST_F(MailComposerTest, HandsTheMessageOverAsSeparateArguments) {
    const auto file = writeFile(exportDir / "exportFile.dtd");
    MailMessage m = message({file.string()});
    // Subject and body hold command substitution, both kinds of quotes, a line break and text that
    // looks like an option. A shell in between, or splitting at spaces, would change them.
    m.subject = "$(touch x); `id` \"quoted\"";
    m.body = "body with 'quotes'\nand --attach /etc/passwd";
    const MailHandOver out = MailComposer::send(m);
    EXPECT_TRUE(out.handedOver);
    EXPECT_FALSE(out.programMissing);
    // The report and the arguments carry the resolved path, so the expected value is resolved the
    // same way. Otherwise a temporary folder reached through a link would fail the comparison.
    const std::string resolved = fs::weakly_canonical(file).string();
    EXPECT_EQ(out.attached, std::vector<std::string>{resolved});
    // Options come first and the recipient last. The "--attach" inside the body stays part of one
    // element, so only the separate one names a file.
    EXPECT_EQ(program.lastArgs(),
              (std::vector<std::string>{"--utf8", "--subject", m.subject, "--body", m.body, "--attach",
                                        resolved, "support@example.com"}));
}

TEST_F(MailComposerTest, AttachmentsOutsideExportAreLeftOut) {
    const auto inside = writeFile(exportDir / "sub" / "ok.zip");
    const auto outside = writeFile(docs.path() / "secret.txt");
    const auto elsewhere = writeFile(program.folder() / "other.txt");
    // Both links lie inside Export but lead out of it: link.txt straight to secret.txt, and
    // up/secret.txt to the same file through a linked folder. Only resolving the path before
    // comparing it reveals that.
    fs::create_symlink(outside, exportDir / "link.txt");
    fs::create_directory_symlink(docs.path(), exportDir / "up");
    // The folder name begins with "Export", so a check that compared paths as plain text prefixes
    // would let this file through.
    writeFile(docs.path() / "ExportEvil" / "x.txt");
    const std::vector<std::string> refused{
        outside.string(),
        elsewhere.string(),
        (exportDir / ".." / "secret.txt").string(),
        (exportDir / "link.txt").string(),
        (exportDir / "up" / "secret.txt").string(),
        (docs.path() / "ExportEvil" / "x.txt").string(),
        (exportDir / "missing.txt").string(),
        exportDir.string(),
        (exportDir / "sub").string(),
    };
    for (const auto& path : refused) EXPECT_FALSE(MailComposer::allowedAttachment(path).has_value()) << path;

    // Nine refused paths and one good one go into a single message. A refused attachment is
    // dropped with a log line and does not stop the hand-over.
    std::vector<std::string> all = refused;
    all.push_back(inside.string());
    test::CapturedLog log;
    const MailHandOver out = MailComposer::send(message(all));
    EXPECT_TRUE(out.handedOver);
    EXPECT_EQ(out.attached, std::vector<std::string>{fs::weakly_canonical(inside).string()});
    const auto args = program.lastArgs();
    EXPECT_EQ(std::count(args.begin(), args.end(), "--attach"), 1);
    EXPECT_TRUE(log.contains("Mail attachment left out"));
}

TEST_F(MailComposerTest, OnlyPlainRecipientAddressesArePassed) {
    struct Case {
        const char* address;
        bool plain;
    };
    // A leading hyphen could be taken for an option, a comma for a second recipient, and a
    // question mark for the start of extra mail fields. The plus sign and dots in the second
    // address are ordinary and must pass.
    const Case cases[] = {
        {"support@example.com", true},
        {"first.last+tag@mail.example.org", true},
        {"-oProxyCommand@x.com", false},
        {"a b@example.com", false},
        {"a@b@example.com", false},
        {"noat.example.com", false},
        {"@example.com", false},
        {"a@", false},
        {"a@localhost", false},
        {"a@example.com?attach=/etc/passwd", false},
        {"a@example.com,b@example.com", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MailComposer::isPlainAddress(c.address), c.plain) << c.address;

    MailMessage m = message();
    m.to = {"ok@example.com", "--help", "x@example.com?body=evil"};
    ASSERT_TRUE(MailComposer::send(m).handedOver);
    EXPECT_EQ(program.lastArgs().back(), "ok@example.com");
    // Six arguments are --utf8, --subject and its text, --body and its text, and the one address
    // left of three.
    EXPECT_EQ(program.lastArgs().size(), 6u);
}

TEST_F(MailComposerTest, ReportsWhenNoMailProgramTakesTheMessage) {
    // Nothing is created at this path, so the program cannot be started at all.
    MailComposer::setProgram((program.folder() / "absent").string());
    MailHandOver out = MailComposer::send(message());
    EXPECT_FALSE(out.handedOver);
    EXPECT_TRUE(out.programMissing);

    test::RecordingProgram noTool(3);  // xdg-email: no mail client found
    MailComposer::setProgram(noTool.path().string());
    out = MailComposer::send(message());
    EXPECT_FALSE(out.handedOver);
    EXPECT_TRUE(out.programMissing);

    // The program exists and runs but ends with another code, 4. That counts as a failure with an
    // error text, not as a missing program, so the two reports stay distinct.
    test::RecordingProgram failing(4);
    MailComposer::setProgram(failing.path().string());
    out = MailComposer::send(message());
    EXPECT_FALSE(out.handedOver);
    EXPECT_FALSE(out.programMissing);
    EXPECT_FALSE(out.error.empty());
}

TEST_F(MailComposerTest, SendAsyncAnswersOnTheMainLoop) {
    RunLoop::resetMain();
    // The callback captures this local by reference, so it has to run before the test returns.
    // waitForBackground below is what makes sure of that.
    std::optional<MailHandOver> out;
    MailComposer::sendAsync(message(), [&](MailHandOver result) { out = result; });
    RunLoop::main().waitForBackground();
    ASSERT_TRUE(out.has_value());
    EXPECT_TRUE(out->handedOver);
    EXPECT_EQ(program.calls(), 1);
}

}  // namespace
}  // namespace velmora::platform
