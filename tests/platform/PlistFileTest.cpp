// Reading the player's files is bounded and tells absent, unreadable and damaged apart;
// a damaged file is renamed aside, never copied.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/AtomicFile.h"
#include "platform/store/PlainStore.h"
#include "platform/store/PlistFile.h"
#include "support/TestSupport.h"

using namespace velmora::platform;
using velmora::test::TempDir;

namespace {

// Checks how a property list is judged at three depths: textProblem scans the raw text, parse
// turns text into a state with a reason, and read adds the conditions of the file itself. The scan
// matters most for nesting, which has to be refused before a recursive parser gets the text.
// nested and plist build the documents, and many cases start from a valid one and change a single
// thing, so that the expected reason has one cause. moveAside is tested apart, for what becomes of
// the file's name, inode and bytes.
std::string nested(int depth, const std::string& open = "<array>", const std::string& close = "</array>") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Wraps the body in a complete head and end tag. The plist element does not count towards the
// depth, which is why plist(nested(cap)) is still accepted.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">" +
           body + "</plist>";
}

TEST(PlistFile, NestingIsCountedBeforeTheParserSeesIt) {
    const int cap = PlistFile::kMaxNesting;
    const std::optional<std::string> fine;
    const std::string deeper = "nested deeper than the cap";
    // Comments and CDATA are refused outright because a closing tag inside them would mislead the
    // count. In "<array><!-- </array> --><array>" counting tags alone gives 1, 0, 1, while the
    // real depth is 2. Tag names must match in full, so "<arrayx>" is not counted, but "<array >"
    // with a space is. The unclosed case removes the end tag that plist adds, leaving text that
    // stops inside a tag.
    const std::vector<std::tuple<const char*, std::string, std::optional<std::string>>> cases = {
        {"flat", plist("<dict><key>a</key><array><true/></array></dict>"), fine},
        {"at the cap", plist(nested(cap)), fine},
        {"one over", plist(nested(cap + 1)), deeper},
        {"dictionaries", plist(nested(cap + 1, "<dict><key>k</key>", "</dict>")), deeper},
        {"mixed, spaced tags", plist(nested(cap + 1, "<array ><dict\n><key>k</key>", "</dict></array >")),
         deeper},
        {"empty containers do not nest",
         plist("<array>" + std::string(5000, ' ') + nested(1, "<array/>", "") + "</array>"), fine},
        {"closing tags hidden in a comment", plist("<array><!-- </array> --><array></array></array>"),
         "holds a comment"},
        {"CDATA", plist("<string><![CDATA[</array>]]></string>"), "holds a CDATA section"},
        {"a tag opened inside a tag", plist("<array <array>></array>"), "a tag opens inside another"},
        {"a tag left open", plist("<array"), "a tag opens inside another"},
        {"unclosed tag at the end", plist("<array><array").substr(0, plist("<array><array").find("</plist>")),
         "cut short"},
        {"names that only start alike", plist(nested(cap + 1, "<arrayx>", "</arrayx>")), fine},
    };
    for (const auto& [what, text, problem] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(PlistFile::textProblem(text, cap), problem);
    }
    // Many siblings are fine: only depth counts.
    std::string wide;
    // The depth moves between 1 and 2 however many siblings follow. A count of opening tags that
    // ignored the closing ones would reach 10001.
    for (int i = 0; i < 10000; ++i) wide += "<array><true/></array>";
    EXPECT_EQ(PlistFile::textProblem(plist("<array>" + wide + "</array>"), cap), std::nullopt);
}

// A damaged file's reason in the log says what is wrong with it; only nesting is called
// nesting.
TEST(PlistFile, DamageIsNamedForWhatItIs) {
    using namespace std::string_literals;
    const std::string whole = plist("<dict><key>a</key><true/></dict>");
    // Keeps everything up to and including the opening plist tag, so the text is a valid head with
    // nothing after it.
    const std::string head = whole.substr(0, whole.find("<dict>"));
    struct Case {
        const char* what;
        std::string text;
        FileState state;
        std::string reason;
    };
    // The two binary cases use the s suffix, which keeps a literal's full length even where it
    // contains zero bytes. Cutting four characters off the whole text leaves it ending in "</pl",
    // inside a tag. Whitespace after the end is accepted, while anything else there is damage,
    // even a well-formed dictionary.
    const std::vector<Case> cases = {
        {"whole", whole, FileState::Loaded, ""},
        {"whitespace after the end", whole + "\n\n \t\r\n", FileState::Loaded, ""},
        {"text after the end", whole + "\n<dict><key>b</key><true/></dict>", FileState::Damaged,
         "text after </plist>"},
        {"a word after the end", whole + "junk", FileState::Damaged, "text after </plist>"},
        {"cut inside a tag", whole.substr(0, whole.size() - 4), FileState::Damaged, "cut short"},
        {"cut before </plist>", whole.substr(0, whole.find("</plist>")), FileState::Damaged, "cut short"},
        {"cut to its head", head, FileState::Damaged, "cut short"},
        {"binary property list", "bplist00\xd1\x01\x02Qa\t\x08\x0b\x0d"s, FileState::Damaged,
         "a binary property list, not XML"},
        {"other binary", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR<"s, FileState::Damaged, "binary data, not text"},
        {"a comment", plist("<dict><!-- note --><key>a</key><true/></dict>"), FileState::Damaged,
         "holds a comment"},
        {"CDATA", plist("<dict><key>a</key><string><![CDATA[x]]></string></dict>"), FileState::Damaged,
         "holds a CDATA section"},
        {"not a property list", "{\"a\": true}", FileState::Damaged, "not a property list"},
        {"empty", "", FileState::Damaged, "empty"},
        {"too deep", plist(nested(PlistFile::kMaxNesting + 1)), FileState::Damaged,
         "nested deeper than the cap"},
        {"wrong root type", plist("<array/>"), FileState::Damaged, "its root is not a dictionary"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PlistFileRead read = PlistFile::parse(c.text);
        EXPECT_EQ(read.state, c.state);
        // Loaded goes with an empty reason, so this also checks that a good file carries no
        // complaint.
        EXPECT_EQ(read.reason, c.reason);
    }
}

TEST(PlistFile, DeeplyNestedTextIsRefusedWithoutCrashing) {
    // Deep enough to overflow the stack of a recursive parse.
    const std::string deep = plist(nested(200000));
    // plistFromXml is called directly here, so it has to refuse depth by itself and not rely on a
    // caller having gone through PlistFile.
    EXPECT_FALSE(plistFromXml(deep).has_value());
    // The same head with a shallow body parses, so the refusal above comes from the depth and not
    // from the wrapper.
    EXPECT_TRUE(plistFromXml(plist("<dict><key>a</key><integer>1</integer></dict>")).has_value());
}

struct PlistFileCase {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    FileState state;
};

TEST(PlistFile, ReadTellsTheCasesApart) {
    // Damaged means that the content was judged and found bad; Unreadable means that there was no
    // content to judge. A pipe belongs to the second group, and opening one for reading normally
    // blocks until a writer appears, so read has to recognise it without waiting or this test
    // would hang.
    const std::vector<PlistFileCase> cases = {
        {"absent", [](const auto&) {}, FileState::Absent},
        {"good", [](const auto& f) { writeFileAtomically(f, plist("<dict><key>a</key><true/></dict>")); },
         FileState::Loaded},
        {"empty", [](const auto& f) { writeFileAtomically(f, std::string()); }, FileState::Damaged},
        {"truncated", [](const auto& f) { writeFileAtomically(f, plist("<dict><key>a</key><tr")); },
         FileState::Damaged},
        {"wrong root type", [](const auto& f) { writeFileAtomically(f, plist("<array/>")); },
         FileState::Damaged},
        {"deeply nested", [](const auto& f) { writeFileAtomically(f, plist(nested(100000))); },
         FileState::Damaged},
        {"huge (sparse)",
         [](const auto& f) {
             int fd = ::open(f.c_str(), O_CREAT | O_WRONLY, 0644);
             // A length of 1 GiB with no data written. The size has to be noticed before the
             // content is taken into memory.
             ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
             ::close(fd);
         },
         FileState::Damaged},
        {"a directory", [](const auto& f) { std::filesystem::create_directory(f); }, FileState::Unreadable},
        {"a pipe", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, FileState::Unreadable},
        {"a link loop", [](const auto& f) { std::filesystem::create_symlink(f, f); }, FileState::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir.path() / "p.plist";
        c.make(file);
        PlistFileRead read = PlistFile::read(file);
        EXPECT_EQ(read.state, c.state);
        // Works in both directions: the good file must deliver its entry, and in every other state
        // the values must be empty, so no half-read content gets out.
        EXPECT_EQ(read.values.empty(), c.state != FileState::Loaded);
    }
    if (::geteuid() != 0) {  // permissions do not stop the superuser
        TempDir dir;
        const auto file = dir.path() / "p.plist";
        // The content is valid, so Unreadable can only come from the permission bits removed next.
        writeFileAtomically(file, plist("<dict/>"));
        ::chmod(file.c_str(), 0);
        EXPECT_EQ(PlistFile::read(file).state, FileState::Unreadable);
    }
}

TEST(PlistFile, MoveAsideRenamesWithATimeStamp) {
    TempDir dir;
    const auto file = dir.path() / "p.plist";
    writeFileAtomically(file, std::string("damaged"));
    // The inode is noted while the file still has its old name; afterwards it can only be reached
    // through the path that moveAside returns.
    struct stat before {};
    ::stat(file.c_str(), &before);
    auto first = PlistFile::moveAside(file);
    ASSERT_TRUE(first);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(first->filename().string().rfind("p.plist.damaged-", 0), 0u) << *first;
    struct stat after {};
    ::stat(first->c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);  // renamed, not copied

    // A second damaged file within the same second keeps its own name.
    writeFileAtomically(file, std::string("again"));
    auto second = PlistFile::moveAside(file);
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);
    // Both contents are read back, because two different names alone would not show that the first
    // file was left untouched.
    EXPECT_EQ(readTextFile(*first), "damaged");
    EXPECT_EQ(readTextFile(*second), "again");

    velmora::test::CapturedLog log;
    // With nothing to rename, the result is an empty optional and a log line, so a caller can tell
    // that no copy was kept.
    EXPECT_FALSE(PlistFile::moveAside(dir.path() / "missing.plist"));
    EXPECT_TRUE(log.contains("Could not keep the damaged file aside"));
}

}  // namespace
