// One balance table: rows of (inMin, inMax, outMin, outMax), kept largest inMin first, read
// as a clamped piecewise-linear curve.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace velmora {

class GridLookup {
public:
    using Row = std::array<double, 4>;  // inMin, inMax, outMin, outMax

    explicit GridLookup(std::vector<Row> rows);
    static GridLookup initLookup(std::vector<Row> rows) { return GridLookup(std::move(rows)); }

    // The rows ordered by inMin, larger first (a stable sort, so equal inMins keep their order).
    static std::vector<Row> sortByMinValue(std::vector<Row> rows);

    // The row with the highest inMin not above x, mapped in 32-bit floats; below every row,
    // the lowest row's outMin at full precision. An empty table gives 0.
    double getValue(double x) const;

    // Each row on its own line: the four numbers three spaces apart, whole numbers without a
    // decimal point.
    std::string toString() const;

    const std::vector<Row>& gridLines() const { return gridLines_; }

private:
    std::vector<Row> gridLines_;
};

}  // namespace velmora
