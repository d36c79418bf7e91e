// The support mails: the three requests, the device line, the message for the mail program,
// and the hand-over's outcomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "foundation/GameKeyFactory.h"
#include "foundation/UserDefaultsImportExport.h"
#include "platform/files/AtomicFile.h"
#include "platform/mail/MailComposer.h"
#include "platform/runloop/RunLoop.h"
#include "platform/settings/Settings.h"
#include "platform/store/PlainStore.h"
#include "shell/MailHelper.h"
#include "support/RecordingProgram.h"
#include "support/TestSupport.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Each test gets its own documents folder and a recording program in place of the mail program, so
// a hand-over can be checked by the arguments it passed.
struct MailHelperTest : ::testing::Test {
    test::TempDocuments docs;
    test::RecordingProgram program;
    std::string uuid;

    void SetUp() override {
        // A new main loop for each test, so nothing queued by an earlier one runs in this one.
        platform::RunLoop::resetMain();
        platform::Settings settings = platform::Settings::defaults();
        settings.supportMail = "support@example.com";
        // The requests take their recipient from the settings, so the override must stand before a
        // test builds one.
        platform::Settings::override(settings);
        platform::MailComposer::setProgram(program.path().string());
        uuid = GameKeyFactory::getGameUUID();
    }
    void TearDown() override {
        // Program and settings are shared by the whole process; left as they are, a later test
        // would use this test's program and address.
        platform::MailComposer::setProgram("");
        platform::Settings::reload();
    }
    // Runs the hand-over and returns what `done` got.
    std::optional<bool> send(const MailRequest& request) {
        // Stays empty when `done` is never called, so a lost callback differs from a reported
        // failure and fails a comparison with true or false.
        std::optional<bool> handed;
        MailHelper::sendMailTriggered(request, [&](bool ok) { handed = ok; });
        // `done` writes to a local variable by reference, so it has to run before this function
        // returns.
        platform::RunLoop::main().waitForBackground();
        return handed;
    }
};

TEST_F(MailHelperTest, TheThreeRequests) {
    const MailRequest general = MailHelper::emailGeneral();
    EXPECT_EQ(general.mailTo, std::vector<std::string>{"support@example.com"});
    EXPECT_EQ(general.mailTitle, "Velmora(1.0.24) - General");
    EXPECT_NE(general.mailBody.find(uuid), std::string::npos);
    // A request without files has no list at all, not an empty one.
    EXPECT_FALSE(general.mailAttachments.has_value());

    const MailRequest suggestion = MailHelper::emailEventSuggestion();
    EXPECT_EQ(suggestion.mailTitle, "Velmora(1.0.24) - Event Suggestion");
    EXPECT_NE(suggestion.mailBody.find(uuid), std::string::npos);
    EXPECT_NE(suggestion.mailBody, general.mailBody);
    EXPECT_FALSE(suggestion.mailAttachments.has_value());
}

TEST_F(MailHelperTest, TheBugReportExportsTheOptionsAndAttachesThem) {
    // Gives the export something to hold; the key is looked for in the exported file below.
    platform::PlainStore::standard().set("GameOptions.Version", platform::PlistValue("1.0.24"));
    const MailRequest bug = MailHelper::emailBug();
    EXPECT_EQ(bug.mailTitle, "Velmora(1.0.24) - Bug Report");
    EXPECT_NE(bug.mailBody.find(uuid), std::string::npos);
    ASSERT_TRUE(bug.mailAttachments.has_value());
    ASSERT_EQ(bug.mailAttachments->size(), 1u);
    const fs::path file = bug.mailAttachments->front();
    EXPECT_EQ(file, docs.path() / "Export" / "exportFile.dtd");
    // The file is read without any wait: the export must be complete when emailBug() returns.
    const auto text = platform::readTextFile(file);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("GameOptions.Version"), std::string::npos);

    // End to end: the mail program gets the export file and nothing else.
    EXPECT_EQ(send(bug), true);
    const auto args = program.lastArgs();
    const auto attach = std::find(args.begin(), args.end(), "--attach");
    // The path is the argument after the flag, so the flag must be found before the next one is
    // read.
    ASSERT_NE(attach, args.end());
    // The program gets the resolved path, which can differ from the request's, for instance when
    // the temporary folder lies behind a symbolic link.
    EXPECT_EQ(*(attach + 1), fs::weakly_canonical(file).string());
    EXPECT_EQ(std::count(args.begin(), args.end(), "--attach"), 1);
    EXPECT_EQ(args.back(), "support@example.com");
}

TEST_F(MailHelperTest, TheDeviceLine) {
    // Each bracketed value must be non-empty and may hold neither a closing bracket nor a line
    // break, which keeps the whole on one line. The uuid goes into the pattern unescaped, so it
    // must hold no characters special to a regex.
    const std::regex line(R"(Velmora - Version\[1\.0\.24\] iOS\[[^\]\n]+\] Model\[Linux [^\]\n]+\] UUID\[)" +
                          uuid + R"(\])");
    EXPECT_TRUE(std::regex_match(MailHelper::getMailInfo(), line)) << MailHelper::getMailInfo();
}

TEST_F(MailHelperTest, TheMessageBeginsWithTheDeviceLineAndTypesItsAttachments) {
    // These files do not exist: composing goes by the paths alone and reads nothing.
    MailRequest request{{"a@example.com"},
                        "Subject",
                        "Hello",
                        std::vector<std::string>{"/x/report.Zip", "/x/exportFile.dtd"}};
    const platform::MailMessage m = MailHelper::composeMessage(request);
    EXPECT_EQ(m.body, MailHelper::getMailInfo() + "\n\nHello");
    EXPECT_EQ(m.subject, "Subject");
    ASSERT_EQ(m.attachments.size(), 2u);
    // The folder is dropped and the case of the name kept, while the type is chosen without regard
    // to case: "Zip" counts as zip.
    EXPECT_EQ(m.attachments[0].fileName, "report.Zip");
    EXPECT_EQ(m.attachments[0].mimeType, "application/zip");
    EXPECT_EQ(m.attachments[1].fileName, "exportFile.dtd");
    EXPECT_EQ(m.attachments[1].mimeType, "text/html");
    // Only the last extension decides: "/d/zip" has none and "a.zip.txt" ends in another. Whatever
    // is not zip gets text/html, even "a.gz".
    for (const char* path : {"a.ZIP", "a.zip", "/d/zip", "a.zip.txt", "a.gz"}) {
        const bool zip = std::string(path) == "a.ZIP" || std::string(path) == "a.zip";
        EXPECT_EQ(MailHelper::attachmentMimeType(path), zip ? "application/zip" : "text/html") << path;
    }
    // The missing list of a request becomes an empty one in the message.
    EXPECT_TRUE(MailHelper::composeMessage(MailHelper::emailGeneral()).attachments.empty());
}

TEST_F(MailHelperTest, TheHandOversOutcomesAreLogged) {
    {
        test::CapturedLog log;
        EXPECT_EQ(send(MailHelper::emailGeneral()), true);
        const auto args = program.lastArgs();
        // Makes sure that the subject at index 2 and the body at index 4 are there to read.
        ASSERT_GE(args.size(), 5u);
        EXPECT_EQ(args[2], "Velmora(1.0.24) - General");
        EXPECT_EQ(args[4].rfind(MailHelper::getMailInfo() + "\n\n", 0), 0u);
        EXPECT_FALSE(log.contains("No email configured"));
    }
    {
        // The folder exists but holds no such program, so the hand-over cannot start; that is
        // logged as no email configured.
        platform::MailComposer::setProgram((program.folder() / "absent").string());
        test::CapturedLog log;
        EXPECT_EQ(send(MailHelper::emailGeneral()), false);
        EXPECT_TRUE(log.contains("No email configured"));
    }
    {
        // This program can be started but reports failure. `done` gets false as with the absent
        // one, and only the log tells the two apart.
        test::RecordingProgram failing(4);
        platform::MailComposer::setProgram(failing.path().string());
        test::CapturedLog log;
        EXPECT_EQ(send(MailHelper::emailGeneral()), false);
        bool failure = false;
        // Only the beginning is compared, as the reason that follows is left open.
        for (const auto& l : log.lines()) failure = failure || l.rfind("Mail sent failure: ", 0) == 0;
        EXPECT_TRUE(failure);
    }
}

TEST(MailComposeResultTest, EachResultHasItsLine) {
    const std::pair<MailComposeResult, const char*> cases[] = {
        {MailComposeResult::Cancelled, "Mail cancelled"},
        {MailComposeResult::Saved, "Mail saved"},
        {MailComposeResult::Sent, "Mail sent"},
        {MailComposeResult::Failed, "Mail sent failure: boom"}};
    // Each result gets the same error text, but only Failed shows it. Comparing the whole log also
    // proves that nothing else is written.
    for (const auto& [result, line] : cases) {
        test::CapturedLog log;
        MailHelper::mailComposeFinished(result, "boom");
        EXPECT_EQ(log.lines(), std::vector<std::string>{line});
    }
}

}  // namespace
}  // namespace velmora
