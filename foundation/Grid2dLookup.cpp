// Grid2dLookup: parsing of the pipe-separated table and cell lookup by names.
#include "foundation/Grid2dLookup.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "foundation/TextNumbers.h"
#include "foundation/TextSplit.h"
#include "platform/files/Paths.h"

namespace velmora {

namespace {

std::string trim(const std::string& s) {
    const char* spaces = " \t\n\r\v\f";
    const size_t first = s.find_first_not_of(spaces);
    if (first == std::string::npos) return {};
    const size_t last = s.find_last_not_of(spaces);
    return s.substr(first, last - first + 1);
}

std::vector<std::string> readLines(const std::string& path) {
    std::filesystem::path file(path);
    if (file.is_relative()) file = platform::Paths::resources() / file;
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    std::string unixText;
    unixText.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        unixText += text[i];
    }
    return TextSplit::split(unixText, "\n");
}

std::optional<size_t> position(const std::vector<std::string>& names, const std::string& name) {
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return static_cast<size_t>(it - names.begin());
}

}  // namespace

Grid2dLookup Grid2dLookup::init2dLookup(const std::string& path) {
    return Grid2dLookup(readLines(path));
}

Grid2dLookup::Grid2dLookup(std::vector<std::string> lines) : rawLines_(std::move(lines)) {
    if (!rawLines_.empty()) columnsNames_ = getColumns(rawLines_.front());
    rowNames_ = getRows(rawLines_);
    data_ = getData(rawLines_);
}

std::vector<std::string> Grid2dLookup::getColumns(const std::string& line) {
    std::vector<std::string> columns;
    for (const std::string& piece : TextSplit::split(line, "|")) {
        std::string name = trim(piece);
        if (!name.empty()) columns.push_back(std::move(name));
    }
    return columns;
}

std::vector<std::string> Grid2dLookup::getRows(const std::vector<std::string>& lines) {
    std::vector<std::string> rows;
    for (const std::string& line : lines) {
        std::string name = trim(line.substr(0, line.find('|')));
        if (name.empty() || name.rfind("----", 0) == 0) continue;
        rows.push_back(std::move(name));
    }
    return rows;
}

std::vector<std::string> Grid2dLookup::getData(const std::vector<std::string>& lines) {
    std::vector<std::string> data;
    for (size_t i = 2; i < lines.size(); ++i) {
        const std::vector<std::string> pieces = TextSplit::split(lines[i], "|");
        if (pieces.size() < 3) continue;
        for (size_t p = 1; p + 1 < pieces.size(); ++p) data.push_back(trim(pieces[p]));
    }
    return data;
}

uint64_t Grid2dLookup::indexFor(uint64_t column, uint64_t row) const {
    return column + row * columnsNames_.size();
}

std::optional<std::string> Grid2dLookup::getStr(const std::string& column, const std::string& row) const {
    const auto c = position(columnsNames_, column);
    const auto r = position(rowNames_, row);
    if (!c || !r) return std::nullopt;
    const uint64_t index = indexFor(*c, *r);
    if (index >= data_.size()) return std::nullopt;
    return data_[index];
}

int64_t Grid2dLookup::getInt(const std::string& column, const std::string& row) const {
    const auto cell = getStr(column, row);
    return cell ? TextNumbers::intValue(*cell) : 0;
}

double Grid2dLookup::getDouble(const std::string& column, const std::string& row) const {
    const auto cell = getStr(column, row);
    return cell ? TextNumbers::doubleValue(*cell) : 0;
}

std::string Grid2dLookup::toString() const {
    std::string out = "\n";
    for (const std::string& line : rawLines_) out += "\n" + line;
    out += "\n";
    return out;
}

}  // namespace velmora
