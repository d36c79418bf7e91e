// velmora_measure: runs the real game in a real window (started by measure.sh under a
// virtual display) and prints how good a desktop citizen it is, on the renderer SDL picks by
// default and on SDL's software renderer side by side: the longest main-thread frames of the
// launch, an option change, a new career, a save, focus loss and quitting; CPU use while
// screens stand still; frames per second of an animation and of a seeded bout on auto-play;
// heap allocations per still frame; peak memory on the title screen and on the inbox of a
// ten-season career. Fails when a figure passes its budget (see FigureTable).
//
//   velmora_measure [--runs N]    every session N times (default 5), medians printed
//   velmora_measure --session returning|first-start --renderer default|software
//                   --home FOLDER --out FILE    one session (what the above starts)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "tools/measure/MeasurePlan.h"
#include "tools/measure/MeasureSession.h"

namespace {

using namespace velmora::measure;

constexpr int kDefaultRuns = 5;

int usage() {
    std::fputs(
        "usage: velmora_measure [--runs N]\n"
        "       velmora_measure --session returning|first-start --renderer default|software "
        "--home FOLDER --out FILE\n",
        stderr);
    return 2;
}

int runSession(const std::map<std::string, std::string>& options) {
    const std::string& session = options.at("--session");
    const std::string& renderer = options.at("--renderer");
    if ((session != "returning" && session != "first-start") ||
        (renderer != "default" && renderer != "software"))
        return usage();
    std::FILE* out = std::fopen(options.at("--out").c_str(), "w");
    if (!out) return usage();
    MeasureSession measured(renderer == "software", options.at("--home"), out);
    const int status = measured.run(session == "returning" ? MeasureSession::Kind::ReturningPlayer
                                                           : MeasureSession::Kind::FirstStart);
    std::fclose(out);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
    if (argc % 2 == 0) return usage();
    if (options.contains("--session")) {
        for (const char* needed : {"--renderer", "--home", "--out"})
            if (!options.contains(needed)) return usage();
        return runSession(options);
    }
    const int runs = options.contains("--runs") ? std::atoi(options["--runs"].c_str()) : kDefaultRuns;
    if (runs < 1 || options.size() != (options.contains("--runs") ? 1u : 0u)) return usage();
    return MeasurePlan::run(std::filesystem::read_symlink("/proc/self/exe"), runs);
}
