// A writer killed partway through a save leaves the store file holding exactly the old
// version or the new one, never a mix or a torn file: killed once the new contents are in
// the temporary file, the old version is there (and the temporary goes at the next start);
// killed once the temporary has replaced the file, the new one is. Saving on the caller's
// thread or on the store's writer thread alike.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files/AtomicFile.h"
#include "platform/store/PlainStore.h"
#include "platform/store/StoreWriter.h"
#include "support/TestSupport.h"

using namespace velmora::platform;

namespace {

// Two large versions that differ in every entry.
PlistDict version(int which) {
    PlistDict values;
    values["version"] = int64_t{which};
    std::string filler(200, which == 1 ? 'a' : 'b');
    for (int i = 0; i < 300; ++i) values["entry." + std::to_string(i)] = filler + std::to_string(i * which);
    values["blob"] = PlistData(20000, static_cast<uint8_t>(which));
    return values;
}

using Save = void (*)(PlainStore& store, const PlistDict& version);

void saveHere(PlainStore& store, const PlistDict& version) {
    store.setAllAndSynchronize(version);
}

// What a save on focus loss does: the entries are made and written on the writer thread.
void saveInBackground(PlainStore& store, const PlistDict& version) {
    store.setAllLater([&version] { return std::optional<PlistDict>(version); });
    StoreWriter::shared().flush();
}

// Where the writing child stops: it says so on the pipe, then waits to be killed.
AtomicWriteStep stopWriterAt = AtomicWriteStep::TemporaryWritten;
int stoppedWriterPipe = -1;

void stopAtChosenStep(AtomicWriteStep step) {
    if (step != stopWriterAt) return;
    char tick = 1;
    (void)!::write(stoppedWriterPipe, &tick, 1);
    for (;;) ::pause();
}

struct KillCase {
    const char* name;
    Save save;
    AtomicWriteStep killedAt;
    int expected;  // the version the file holds afterwards: 1 the old, 2 the new
};

class KilledWriter : public ::testing::TestWithParam<KillCase> {};

INSTANTIATE_TEST_SUITE_P(
    AtomicReplace, KilledWriter,
    ::testing::Values(
        KillCase{"HereBeforeTheReplace", saveHere, AtomicWriteStep::TemporaryWritten, 1},
        KillCase{"HereAfterTheReplace", saveHere, AtomicWriteStep::Replaced, 2},
        KillCase{"InBackgroundBeforeTheReplace", saveInBackground, AtomicWriteStep::TemporaryWritten, 1},
        KillCase{"InBackgroundAfterTheReplace", saveInBackground, AtomicWriteStep::Replaced, 2}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

TEST_P(KilledWriter, LeavesTheOldOrTheNewVersionWhole) {
    const KillCase& kill = GetParam();
    velmora::test::TempDir dir;
    const auto file = dir.path() / "Preferences.plist";
    const PlistDict versions[2] = {version(1), version(2)};
    {
        PlainStore initial(file);
        ASSERT_TRUE(initial.setAllAndSynchronize(versions[0]));
    }

    int stopped[2];
    ASSERT_EQ(::pipe(stopped), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(stopped[0]);
        stopWriterAt = kill.killedAt;
        stoppedWriterPipe = stopped[1];
        setAtomicWriteObserver(stopAtChosenStep);
        PlainStore store(file);
        kill.save(store, versions[1]);
        ::_exit(1);  // the write never got there: the parent reads the end of the pipe
    }
    ::close(stopped[1]);
    char tick = 0;
    const ssize_t reached = ::read(stopped[0], &tick, 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(stopped[0]);
    ASSERT_EQ(reached, 1) << "the writer never reached the step it was to be killed at";

    PlainStore reader(file);
    EXPECT_EQ(reader.getInt("version"), kill.expected);
    EXPECT_TRUE(reader.all() == versions[kill.expected - 1]) << "a mixed or torn file";
    // The next start sweeps away the temporary file a kill before the replace left.
    EXPECT_EQ(removeAtomicWriteLeftovers(dir.path()),
              kill.killedAt == AtomicWriteStep::TemporaryWritten ? 1 : 0);
    for (auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), "Preferences.plist");
}

}  // namespace
