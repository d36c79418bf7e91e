// What one call of the measuring tool runs: a ten-season career made once (untimed, no
// window), then for each run and each renderer (the one SDL picks by default, then SDL's
// software renderer) a returning player's session on a copy of that career and a first
// start's session, each a process of its own so its peak memory is its own. Prints the
// medians of the runs side by side and fails when one passes its budget.
#pragma once
#include <filesystem>

namespace velmora::measure {

class MeasurePlan {
public:
    static constexpr int kSeasons = 10;

    // `program`: this tool, started again for each session. Returns the exit status.
    static int run(const std::filesystem::path& program, int runs);

private:
    // The documents folder of a saved ten-season career.
    static std::filesystem::path makeCareer();
};

}  // namespace velmora::measure
