// A writer killed at random moments leaves the store file holding exactly the old version
// or the new one, never a mix or a torn file: saving on the caller's thread or on the
// store's writer thread alike.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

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

// Writes the two versions alternately, starting with the one the file does not hold,
// until it is killed; sends a byte on `progress` when it starts and after every write.
[[noreturn]] void writeForever(const std::filesystem::path& file, const PlistDict* versions, int startWith,
                               int progress, Save save) {
    PlainStore store(file);
    char tick = 1;
    (void)!::write(progress, &tick, 1);
    for (int which = startWith;; which = 3 - which) {
        save(store, versions[which - 1]);
        (void)!::write(progress, &tick, 1);
    }
}

void killWritersAtRandom(Save save) {
    velmora::test::TempDir dir;
    auto file = dir.path() / "Preferences.plist";
    const PlistDict versions[2] = {version(1), version(2)};
    const PlistDict& one = versions[0];
    const PlistDict& two = versions[1];
    PlainStore initial(file);
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(initial.setAllAndSynchronize(one));
    auto writeMicros = std::max<int64_t>(
        200, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
                 .count());

    std::mt19937 rng(20260517);
    int seen[3] = {0, 0, 0};
    int current = 1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int iteration = 0; iteration < 40; ++iteration) {
        if (iteration >= 16 && std::chrono::steady_clock::now() > deadline) break;
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) writeForever(file, versions, 3 - current, progress[1], save);
        ::close(progress[1]);
        // Let 0 to 2 writes complete, then kill at a random moment of the next one.
        int completed = static_cast<int>(rng() % 3);
        char tick = 0;
        for (int i = 0; i <= completed; ++i) ASSERT_EQ(::read(progress[0], &tick, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % writeMicros));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(progress[0]);

        PlainStore reader(file);
        const PlistDict& found = reader.all();
        ASSERT_TRUE(found == one || found == two) << "iteration " << iteration << ": a mixed or torn file";
        current = found == one ? 1 : 2;
        ++seen[current];
    }
    // Both outcomes occur: kills land after an odd and after an even number of writes.
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    // And the next start sweeps away the temporary files the kills left.
    removeAtomicWriteLeftovers(dir.path());
    for (auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), "Preferences.plist");
}

TEST(AtomicReplace, KilledWriterLeavesOldOrNewVersion) {
    killWritersAtRandom(saveHere);
}

TEST(AtomicReplace, KilledBackgroundSaveLeavesOldOrNewVersion) {
    killWritersAtRandom(saveInBackground);
}

}  // namespace
