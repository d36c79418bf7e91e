/*
 * Gathers measured values by column and figure, and turns them into a printed table and a list of
 * broken budgets. The fixed list of figures steers all of it: reading refuses a key that is not
 * listed, while printing and the budget check walk the list in order. The two write functions
 * produce the lines that reading takes apart again, so their formats must change together. Columns
 * appear on first use and keep that order, and repeated values for a figure pile up until a median
 * is taken.
 */
#include "tools/measure/FigureTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace velmora::measure {

namespace {

// Shares the key position with the figures, so no figure may use this word as its key.
constexpr const char* kRendererKey = "renderer";

// Sorts its own copy, so the caller's values keep their order. There must be at least one value;
// the callers check that first. For 4, 1, 3, 2 the middle pair is 2 and 3, which gives 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// "12.34" for one run, "12.34 (11.02-15.90)" for several: the median and the spread.
std::string summary(const std::vector<double>& values) {
    // Has to come before the minimum and maximum are read, since an empty list has neither.
    if (values.empty()) return "-";
    char text[64];
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    if (values.size() == 1)
        std::snprintf(text, sizeof text, "%.2f", values.front());
    else
        std::snprintf(text, sizeof text, "%.2f (%.2f-%.2f)", median(values), *low, *high);
    return text;
}

}  // namespace

// Built once on the first call and never changed, so the pointers that find returns stay valid.
// The goal is only text: inbox_cpu shows "< 3" but has no budget, so it cannot fail the tool,
// while wheels_cpu with its fifth value can.
const std::vector<FigureTable::Figure>& FigureTable::figures() {
    static const std::vector<Figure> all = {
        {"launch_call", "launch: the start-up call before the first frame", "ms", "< 16.7"},
        {"launch_frame", "launch: longest frame while the title screen comes up", "ms", "< 16.7"},
        {"title_cpu", "title screen standing still: CPU", "%", "< 3"},
        {"title_allocs", "title screen redrawn: heap allocations per frame", "", "0"},
        {"menu_fps", "menu with an animation running: frames per second", "fps", "60"},
        {"option_frame", "option change: longest frame", "ms", "< 16.7"},
        {"title_memory", "title screen: peak memory", "MiB", "none set"},
        {"continue_frame", "ten-season career continued: the inbox opening", "ms", "none set"},
        {"inbox_memory", "inbox of a ten-season career: peak memory", "MiB", "< 160", 160},
        {"inbox_cpu", "inbox standing still (ten-season career): CPU", "%", "< 3"},
        {"save_frame", "save of a ten-season career: longest frame", "ms", "< 16.7"},
        {"focus_frame", "focus loss with a ten-season career: longest frame", "ms", "< 16.7"},
        {"wheels_cpu", "reward wheels' hub, two countdowns running: CPU", "%", "< 3", 3},
        {"minimised_cpu", "the same, the window minimised: CPU", "%", "< 3", 3},
        {"bout_fps", "seeded auto-play bout: frames per second", "fps", "60"},
        {"bout_frame", "seeded auto-play bout: longest frame", "ms", "< 16.7"},
        {"quit_frame", "quit: the closing save after the last frame", "ms", "< 16.7"},
        {"start_bar", "new career, intro's Start: longest frame under the bar", "ms", "< 16.7"},
        {"start_open", "new career, intro's Start: the form opening", "ms", "none set"},
        {"next_bar", "new career, form's Next: longest frame under the bar", "ms", "< 16.7"},
        {"next_open", "new career, form's Next: the inbox opening", "ms", "none set"},
    };
    return all;
}

const FigureTable::Figure* FigureTable::find(std::string_view key) {
    for (const Figure& figure : figures())
        if (key == figure.key) return &figure;
    return nullptr;
}

void FigureTable::write(std::FILE* out, std::string_view key, double value) {
    // A string_view need not end in a zero byte, so its length is passed along. Four decimals are
    // kept: 16.66666 is written as 16.6667.
    std::fprintf(out, "%.*s %.4f\n", static_cast<int>(key.size()), key.data(), value);
    // Lines already written then survive if the session ends badly later.
    std::fflush(out);
}

void FigureTable::writeRenderer(std::FILE* out, std::string_view name) {
    // The name should be one word, because read takes back only the first.
    std::fprintf(out, "%s %.*s\n", kRendererKey, static_cast<int>(name.size()), name.data());
    std::fflush(out);
}

// The reference points into the vector and may dangle once another column is added, so use it at
// once and do not store it.
FigureTable::Column& FigureTable::column(const std::string& name) {
    for (Column& c : columns_)
        if (c.name == name) return c;
    columns_.push_back({name, {}, {}});
    return columns_.back();
}

void FigureTable::add(const std::string& columnName, std::string_view key, double value) {
    // The first value for a key creates its list; later runs append to it.
    column(columnName).values[std::string(key)].push_back(value);
}

// Stops at the first bad line, a blank one included, but the values before it stay in the table. A
// file without lines counts as read.
bool FigureTable::read(const std::string& columnName, const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        // Must be tested before the lookup, which would refuse this key.
        if (key == kRendererKey) {
            fields >> column(columnName).renderer;
            continue;
        }
        double value = 0;
        if (!find(key) || !(fields >> value)) return false;
        add(columnName, key, value);
    }
    return true;
}

void FigureTable::print(std::FILE* out) const {
    constexpr int kLabel = 56, kValue = 24;
    std::fprintf(out, "%-*s", kLabel, "");
    for (const Column& c : columns_) {
        // A column "default" drawn with "opengl" is headed "default: opengl"; "software" drawn
        // with "software" keeps the bare name.
        const std::string title =
            c.renderer.empty() || c.renderer == c.name ? c.name : c.name + ": " + c.renderer;
        std::fprintf(out, " %-*s", kValue, title.c_str());
    }
    std::fprintf(out, " %-4s goal\n", "");
    for (const Figure& figure : figures()) {
        std::fprintf(out, "%-*s", kLabel, figure.label);
        for (const Column& c : columns_) {
            const auto found = c.values.find(figure.key);
            // The summary's string lives until the whole call ends, so its characters are still
            // there when printed.
            std::fprintf(out, " %-*s", kValue,
                         found == c.values.end() ? "-" : summary(found->second).c_str());
        }
        std::fprintf(out, " %-4s %s\n", figure.unit, figure.goal);
    }
    std::fflush(out);
}

std::vector<std::string> FigureTable::overBudget() const {
    std::vector<std::string> over;
    for (const Figure& figure : figures()) {
        if (figure.budget <= 0) continue;
        for (const Column& c : columns_) {
            const auto found = c.values.find(figure.key);
            // A figure that was not measured breaks no budget, and median needs a value.
            if (found == c.values.end() || found->second.empty()) continue;
            const double value = median(found->second);
            // Exactly on the budget still passes. With a budget of 3, runs of 2.5, 3.4 and 3.1
            // have the median 3.1 and are reported.
            if (value <= figure.budget) continue;
            char text[256];
            std::snprintf(text, sizeof text, "%s, %s: %.2f %s, over its budget of %.0f", figure.label,
                          c.name.c_str(), value, figure.unit, figure.budget);
            over.emplace_back(text);
        }
    }
    return over;
}

}  // namespace velmora::measure
