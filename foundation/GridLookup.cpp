// GridLookup: row ordering, lookup and the diagnostic listing.
#include "foundation/GridLookup.h"

#include <algorithm>
#include <charconv>

#include "foundation/HelperMaths.h"

namespace velmora {

namespace {

// The plain text form of a number: shortest round-trip digits, never an exponent.
std::string plainNumber(double v) {
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    if (result.ec != std::errc()) return "0";
    return std::string(buffer, result.ptr);
}

}  // namespace

GridLookup::GridLookup(std::vector<Row> rows) : gridLines_(sortByMinValue(std::move(rows))) {}

std::vector<GridLookup::Row> GridLookup::sortByMinValue(std::vector<Row> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a[0] > b[0]; });
    return rows;
}

double GridLookup::getValue(double x) const {
    for (const Row& row : gridLines_) {
        if (x >= row[0]) {
            return HelperMaths::map(static_cast<float>(x), static_cast<float>(row[0]),
                                    static_cast<float>(row[1]), static_cast<float>(row[2]),
                                    static_cast<float>(row[3]));
        }
    }
    if (gridLines_.empty()) return 0;
    return gridLines_.back()[2];
}

std::string GridLookup::toString() const {
    std::string out;
    for (const Row& row : gridLines_) {
        out += '\n';
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += "   ";
            out += plainNumber(row[i]);
        }
    }
    return out;
}

}  // namespace velmora
