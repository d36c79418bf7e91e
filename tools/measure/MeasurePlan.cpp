/*
 * Starts the given program once for each run, renderer and kind of session, and feeds the file
 * each one leaves into a FigureTable. The saved career is made first, because the returning
 * sessions work on copies of it. A failed session or a broken budget makes the exit status 1, but
 * the table is printed either way.
 */
#include "tools/measure/MeasurePlan.h"

#include <cstdio>
#include <random>
#include <string>

#include "bench/CareerBenchSupport.h"
#include "career/GameFactory.h"
#include "platform/process/ProcessLauncher.h"
#include "platform/store/StoreWriter.h"
#include "tools/measure/FigureTable.h"

namespace velmora::measure {

namespace {

// A session that has not ended by then is stuck.
constexpr double kSessionSeconds = 600;

// `name` heads the column in the table and `renderer` goes on the command line, so one can change
// without the other.
struct Column {
    const char* name;
    const char* renderer;  // the session's --renderer
};
constexpr Column kColumns[] = {{"default", "default"}, {"software", "software"}};
// run compares against "returning" to choose the home folder, so the spelling must match there.
constexpr const char* kSessions[] = {"returning", "first-start"};

}  // namespace

std::filesystem::path MeasurePlan::makeCareer() {
    bench::prepareWorld("measure");
    CareerHost host;
    UserManager& career = bench::newCareer(host, 7);
    bench::playSeasons(career, kSeasons);
    host.root().saveAll();
    // The caller copies this folder, so the flush has to come before the path is handed over. The
    // caller also deletes it at the end, so it must be a folder made for measuring.
    platform::StoreWriter::shared().flush();
    return platform::Paths::documents();
}

int MeasurePlan::run(const std::filesystem::path& program, int runs) {
    std::printf("(making a ten-season career, untimed...)\n");
    std::fflush(stdout);
    const std::filesystem::path career = makeCareer();
    // The random number keeps two measurements running at the same time out of each other's
    // folder.
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                          ("velmora-measure-" + std::to_string(std::random_device{}()));

    FigureTable table;
    int status = 0;
    // A failure stops further runs, but the other sessions of the current run still go ahead.
    for (int run = 1; run <= runs && status == 0; ++run) {
        for (const Column& column : kColumns) {
            for (const char* session : kSessions) {
                std::printf("(run %d of %d: %s renderer, %s...)\n", run, runs, column.name, session);
                std::fflush(stdout);
                const std::filesystem::path home = scratch / "home";
                const std::filesystem::path figures = scratch / "figures.txt";
                // Each session starts without the home and figures of the one before, so old
                // values cannot be read twice.
                std::filesystem::remove_all(scratch);
                std::filesystem::create_directories(scratch);
                if (std::string_view(session) == "returning")
                    std::filesystem::copy(career, home, std::filesystem::copy_options::recursive);
                else
                    std::filesystem::create_directories(home);
                const platform::LaunchResult result =
                    platform::ProcessLauncher::run(program.string(),
                                                   {"--session", session, "--renderer", column.renderer,
                                                    "--home", home.string(), "--out", figures.string()},
                                                   kSessionSeconds);
                // The file is read only after a session that ended in time with status 0, so one
                // that broke off adds no values.
                if (!result.finished || result.exitStatus != 0 ||
                    !table.read(column.name, figures.string())) {
                    std::fprintf(stderr, "velmora_measure: the %s session on the %s renderer failed %s\n",
                                 session, column.name, result.error.c_str());
                    status = 1;
                }
            }
        }
    }
    std::filesystem::remove_all(scratch);
    // Kept until now because every returning session copies from it.
    std::filesystem::remove_all(career);

    std::printf("\nVelmora on the desktop: the median of %d run%s (lowest-highest)\n", runs,
                runs == 1 ? "" : "s");
    table.print(stdout);
    std::printf("(a frame over 16.7 ms is a visible stall)\n");
    std::fflush(stdout);
    for (const std::string& over : table.overBudget()) {
        std::fprintf(stderr, "velmora_measure: %s\n", over.c_str());
        status = 1;
    }
    return status;
}

}  // namespace velmora::measure
