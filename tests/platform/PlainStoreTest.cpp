// Plain key-value store: typed values survive the file, damaged files start empty, and a
// failed write leaves both the file and the memory as they were.
#include <gtest/gtest.h>

#include <limits>

#include "platform/files/AtomicFile.h"
#include "platform/files/Paths.h"
#include "platform/store/PlainStore.h"
#include "platform/store/StoreNotices.h"
#include "platform/text/Utf8.h"
#include "support/TestSupport.h"

using namespace velmora::platform;
using velmora::test::CapturedLog;
using velmora::test::TempDir;

namespace {

// Checks PlainStore mostly by writing through one store, opening another on the same path and
// comparing, so that the file and not the first store's memory is tested. The damage tests put raw
// text or a folder at the path before the store is constructed, because construction reads the
// file and settles its FileState. They then look at that state, the captured log, the folder's
// contents and the notices. Notices gather in one shared object and stay there until taken, so a
// test that leaves some behind would disturb a later count.
PlistDict everyKind() {
    // The values sit at the edges of their types: 1.0 / 3.0 loses bits when printed with the
    // default six digits, 5e-324 is the smallest positive double, and the string holds characters
    // that XML has to escape. Empty string, data and array are there because they must come back
    // empty rather than missing.
    return PlistDict{
        {"bool", true},
        {"false", false},
        {"int", int64_t{-42}},
        {"int.max", std::numeric_limits<int64_t>::max()},
        {"int.min", std::numeric_limits<int64_t>::min()},
        {"double", 1.0 / 3.0},
        {"double.tiny", 5e-324},
        {"string", "Zoë <&> \"quoted\""},
        {"empty", ""},
        {"data", PlistData{0, 1, 0xff, 0}},
        {"data.empty", PlistData{}},
        {"date", PlistDate{1700000000.0}},
        {"array", PlistArray{int64_t{1}, "two", PlistArray{}, PlistDict{{"k", 3.5}}}},
        {"dict", PlistDict{{"nested", PlistDict{{"deep", true}}}, {"list", PlistArray{false}}}},
    };
}

TEST(PlainStore, EveryKindSurvivesTheFile) {
    TempDir dir;
    auto file = dir.path() / "Preferences.plist";
    {
        PlainStore store(file);
        // set changes memory only. The file gets the values at synchronize, which is why its
        // result is asserted before the second store opens.
        for (auto& [key, value] : everyKind()) store.set(key, value);
        ASSERT_TRUE(store.synchronize());
    }
    PlainStore loaded(file);
    EXPECT_EQ(loaded.all(), everyKind());
}

TEST(PlainStore, TypedReadsConvertNumbersAndFallBackOtherwise) {
    TempDir dir;
    PlainStore store(dir.path() / "p.plist");
    store.set("int", 3);
    store.set("double", 2.75);
    store.set("bool", true);
    store.set("text", "7");
    store.set("data", PlistData{1});
    store.set("huge", 1e300);

    // The fraction is cut off, not rounded: 2.75 gives 2.
    EXPECT_EQ(store.getInt("double"), 2);
    EXPECT_EQ(store.getInt("bool"), 1);
    // Text is not parsed as a number. "7" yields the fallback -1, not 7.
    EXPECT_EQ(store.getInt("text", -1), -1);
    // 1e300 lies far beyond the int64_t limit of about 9.2e18, and casting it would be undefined
    // behaviour, so the fallback is returned.
    EXPECT_EQ(store.getInt("huge", -1), -1);
    EXPECT_EQ(store.getInt("missing", 9), 9);
    EXPECT_DOUBLE_EQ(store.getDouble("int"), 3.0);
    EXPECT_TRUE(store.getBool("int"));
    EXPECT_TRUE(store.getBool("double"));
    // Asked with both fallbacks, because either answer alone could also come from reading the text
    // as a truth value.
    EXPECT_TRUE(store.getBool("text", true));
    EXPECT_FALSE(store.getBool("text", false));
    EXPECT_EQ(store.getString("text"), "7");
    EXPECT_EQ(store.getString("int", "none"), "none");
    EXPECT_EQ(store.getData("data"), PlistData{1});
    // getData takes no fallback here; a value of another kind gives an empty optional.
    EXPECT_FALSE(store.getData("text").has_value());
}

TEST(PlainStore, RemoveAndRemoveAllReachTheFile) {
    TempDir dir;
    auto file = dir.path() / "p.plist";
    PlainStore store(file);
    store.set("a", 1);
    store.set("b", 2);
    store.remove("a");
    EXPECT_FALSE(store.contains("a"));
    EXPECT_TRUE(store.contains("b"));
    ASSERT_TRUE(store.synchronize());
    // A temporary store reads the file afresh, so this shows that the removal was written and not
    // just applied in memory.
    EXPECT_FALSE(PlainStore(file).contains("a"));
    store.removeAll();
    ASSERT_TRUE(store.synchronize());
    // An emptied store must still be written. If synchronize skipped it, "b" would come back from
    // the file.
    EXPECT_TRUE(PlainStore(file).all().empty());
}

TEST(PlainStore, DamagedFilesStartEmptyAndAreKeptAside) {
    TempDir dir;
    auto file = dir.path() / "p.plist";
    PlainStore good(file);
    good.set("key", "value");
    ASSERT_TRUE(good.synchronize());
    std::string valid = readTextFile(file).value();

    // The garbage case gives its length, 20, because the text starts with a zero byte, at which a
    // plain C string would end. The last case is well-formed XML and fails only because its root
    // is an array.
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"garbage", std::string("\x00\xff<plist><dict><key>", 20)},
        {"empty", ""},
        {"not a dictionary", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
    };
    for (auto& [what, text] : damaged) {
        SCOPED_TRACE(what);
        // Each case has its own folder, so that the count of files kept aside below covers this
        // case alone.
        TempDir own;
        const auto damagedFile = own.path() / "p.plist";
        ASSERT_TRUE(writeFileAtomically(damagedFile, text));
        CapturedLog log;
        PlainStore store(damagedFile);
        EXPECT_TRUE(store.all().empty());
        EXPECT_EQ(store.fileState(), FileState::Damaged);
        EXPECT_TRUE(log.contains("damaged"));
        // Renamed aside as it was, before anything could be written over it.
        std::vector<std::filesystem::path> aside;
        for (auto& entry : std::filesystem::directory_iterator(own.path()))
            if (entry.path() != damagedFile) aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        // rfind with position 0 can match only at the start, which makes it a prefix test. What
        // follows the prefix is left unchecked.
        EXPECT_EQ(aside[0].filename().string().rfind("p.plist.damaged-", 0), 0u);
        // Byte for byte the text written above, so the damaged content can still be examined or
        // recovered.
        EXPECT_EQ(readTextFile(aside[0]).value(), text);
        // The store works normally from there on.
        store.set("fresh", true);
        ASSERT_TRUE(store.synchronize());
        EXPECT_TRUE(PlainStore(damagedFile).getBool("fresh"));
        // Clears this case's notice from the shared list before the next case or test.
        StoreNotices::shared().take();
    }

    CapturedLog log;
    // A file that was never there is not damage: the store is empty just the same, but nothing is
    // logged.
    PlainStore missing(dir.path() / "never-written.plist");
    EXPECT_TRUE(missing.all().empty());
    EXPECT_TRUE(log.lines().empty());  // a first start is not worth a line
}

// A damaged options file can hold keys that are not UTF-8; the next write leaves them out
// rather than writing them back as they came, and keeps every other entry.
TEST(PlainStore, KeysThatAreNotUtf8AreLeftOutOfTheRewrite) {
    // Each entry breaks UTF-8 in a different way, so a check of lead bytes alone is not enough.
    // For example, c0 af spells "/" in two bytes instead of one, ed a0 80 decodes to the surrogate
    // U+D800, and f4 90 80 80 decodes to U+110000, one past the last code point.
    const std::vector<std::pair<const char*, std::string>> badKeys = {
        {"a stray continuation byte", "Game\x80Options"}, {"an invalid byte", "GameOptions.\xff"},
        {"a sequence cut short", "GameOptions.\xc3"},     {"an overlong slash", "GameOptions.\xc0\xaf"},
        {"a surrogate", "GameOptions.\xed\xa0\x80"},      {"past U+10FFFF", "GameOptions.\xf4\x90\x80\x80"},
    };
    // Two of the kept keys use multi-byte characters, so leaving out whatever is not ASCII would
    // fail the test.
    const PlistDict kept{
        {"GameOptions.Sound", true}, {"GameOptions.Zoë", int64_t{2}}, {"GameOptions.🥊", "gloves"}};
    for (const auto& [what, badKey] : badKeys) {
        SCOPED_TRACE(what);
        TempDir dir;
        const auto file = dir.path() / "Preferences.plist";
        // Written as raw text, since a store would leave the bad key out when saving and the file
        // could not be prepared that way.
        writeFileAtomically(file,
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                            "\t<key>GameOptions.Sound</key>\n\t<true/>\n"
                            "\t<key>" +
                                badKey +
                                "</key>\n\t<integer>1</integer>\n"
                                "\t<key>GameOptions.Zoë</key>\n\t<integer>2</integer>\n"
                                "\t<key>GameOptions.🥊</key>\n\t<string>gloves</string>\n"
                                "</dict>\n</plist>\n");
        {
            PlainStore store(file);
            // A bad key does not make the file damaged; the entries load and the key is dealt with
            // at the next write.
            ASSERT_EQ(store.fileState(), FileState::Loaded);
            // The same bad key also goes one level down, so the rewrite has to look into nested
            // dictionaries as well as the top level.
            store.set("GameOptions.Nested", PlistDict{{badKey, true}, {"fine", false}});
            CapturedLog log;
            ASSERT_TRUE(store.synchronize());
            EXPECT_TRUE(log.contains("not UTF-8 was left out"));
        }
        const std::string text = readTextFile(file).value();
        EXPECT_TRUE(Utf8::isValid(text));
        // The value goes with its bad key, so the integer 1 is gone. The nested dictionary itself
        // stays, with "fine" as its only entry.
        PlistDict expected = kept;
        expected["GameOptions.Nested"] = PlistDict{{"fine", false}};
        EXPECT_EQ(PlainStore(file).all(), expected);
    }
}

TEST(PlainStore, UnreadableFilesAreNeverWrittenOver) {
    TempDir dir;
    const auto file = dir.path() / "p.plist";
    // A folder in place of the file cannot be read as a file even by the superuser, so the case
    // does not depend on permissions.
    std::filesystem::create_directory(file);
    PlainStore store(file);
    EXPECT_EQ(store.fileState(), FileState::Unreadable);
    EXPECT_FALSE(store.isWritable());
    // set is still accepted in memory; it is the save that is refused.
    store.set("a", true);
    CapturedLog log;
    EXPECT_FALSE(store.synchronize());
    EXPECT_FALSE(store.setAllAndSynchronize({{"b", PlistValue(1)}}));
    EXPECT_TRUE(log.contains("Not saving over an unreadable file"));
    EXPECT_TRUE(std::filesystem::is_directory(file));
    const auto notices = StoreNotices::shared().take();
    // Opening the file and two refused saves add up to a single notice.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, StoreNotice::Kind::Unreadable);
    EXPECT_EQ(notices[0].file, file);
}

TEST(PlainStore, FailedWriteRollsBackMemoryAndKeepsTheFile) {
    TempDir dir;
    auto file = dir.path() / "p.plist";
    PlainStore store(file);
    store.set("kept", 1);
    store.set("changed", "old");
    ASSERT_TRUE(store.setAllAndSynchronize({{"changed", "older"}, {"added", 1}}));
    EXPECT_EQ(PlainStore(file).getString("changed"), "older");

    // A store whose file is blocked by a folder cannot be replaced.
    auto blocked = dir.path() / "blocked.plist";
    PlainStore failing(blocked);
    failing.set("changed", "before");
    // Made after the store was opened. The store found no file and counts as writable, so the
    // failure comes only when the finished file should replace this path. The inner folder keeps
    // the path from being an empty directory.
    std::filesystem::create_directories(blocked / "inner");
    CapturedLog log;
    EXPECT_FALSE(failing.setAllAndSynchronize({{"changed", "after"}, {"new", true}}));
    // "before" was never saved, so the rollback has to restore the values held in memory, not
    // reload them from the file.
    EXPECT_EQ(failing.getString("changed"), "before");
    EXPECT_FALSE(failing.contains("new"));
    EXPECT_FALSE(failing.synchronize());
    EXPECT_TRUE(log.contains("Could not save the store"));
}

TEST(PlainStore, ExportIsTheWholeStoreAsXml) {
    TempDir dir;
    PlainStore store(dir.path() / "p.plist");
    for (auto& [key, value] : everyKind()) store.set(key, value);
    std::string xml = store.exportXml();
    EXPECT_NE(xml.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), std::string::npos);
    EXPECT_NE(xml.find("<plist version=\"1.0\">"), std::string::npos);
    auto back = plistFromXml(xml);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, PlistValue(everyKind()));

    // plistToXml and plistFromXml accept any value as the root. That the root must be a dictionary
    // is a rule for store files, not for the XML conversion.
    EXPECT_EQ(plistFromXml(plistToXml(PlistValue(int64_t{5}))), PlistValue(int64_t{5}));
    EXPECT_FALSE(plistFromXml("").has_value());
    EXPECT_FALSE(plistFromXml("<plist><dict><key>a</key>").has_value());
}

TEST(PlainStore, StandardLivesInTheDocumentsFolder) {
    velmora::test::TempDocuments docs;
    // The standard store is shared by the whole process, so it is reset after the temporary
    // documents folder exists. Otherwise it could still hold values and a path from before.
    PlainStore::resetStandard();
    PlainStore& store = PlainStore::standard();
    EXPECT_EQ(store.file(), Paths::documents() / "Preferences.plist");
    store.set("GameOptions.RunCount", 3);
    ASSERT_TRUE(store.synchronize());

    // A reset reloads from disk in place: earlier references stay usable.
    store.set("unsaved", true);
    PlainStore::resetStandard();
    // The object keeps its address and only its contents are reloaded: RunCount returns from the
    // file as 3, while "unsaved" was never written and is gone.
    EXPECT_EQ(&PlainStore::standard(), &store);
    EXPECT_EQ(store.getInt("GameOptions.RunCount"), 3);
    EXPECT_FALSE(store.contains("unsaved"));
    PlainStore::resetStandard();
}

}  // namespace
