// A two-dimensional table of texts read from a pipe-separated file of the resources:
// a header of column names, a "----" separator line, then one line per row
// ("name | cell | cell |"). Cells are stored row after row.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class Grid2dLookup {
public:
    // Reads the named file of the resource folder (an absolute path is used as given).
    // A file that cannot be read gives an empty table.
    static Grid2dLookup init2dLookup(const std::string& path);
    explicit Grid2dLookup(std::vector<std::string> lines);

    static std::vector<std::string> getColumns(const std::string& line);
    static std::vector<std::string> getRows(const std::vector<std::string>& lines);
    static std::vector<std::string> getData(const std::vector<std::string>& lines);

    uint64_t indexFor(uint64_t column, uint64_t row) const;
    // None when either name is missing or the row is short of cells.
    std::optional<std::string> getStr(const std::string& column, const std::string& row) const;
    int64_t getInt(const std::string& column, const std::string& row) const;
    double getDouble(const std::string& column, const std::string& row) const;

    const std::vector<std::string>& get2dColumns() const { return columnsNames_; }
    const std::vector<std::string>& get2dRows() const { return rowNames_; }
    std::string toString() const;

private:
    std::vector<std::string> rawLines_;
    std::vector<std::string> columnsNames_;
    std::vector<std::string> rowNames_;
    std::vector<std::string> data_;
};

}  // namespace velmora
