// The measuring tool's figures: what each one is, its goal, and the values the runs gave,
// one column per renderer. Sessions write a figure a line ("key value") into a file; the table
// reads those files, prints the median of the runs with their spread, and names every figure
// whose median passes its budget (the tool then fails).
#pragma once
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::measure {

class FigureTable {
public:
    struct Figure {
        const char* key;
        const char* label;
        const char* unit;
        const char* goal;   // printed only
        double budget = 0;  // a median above it fails the tool; 0: none
    };
    // Every figure, in the order printed.
    static const std::vector<Figure>& figures();

    // The line a session writes for one value.
    static void write(std::FILE* out, std::string_view key, double value);
    static void writeRenderer(std::FILE* out, std::string_view name);

    // Reads a session's file into `column`; false when it cannot be read or names an unknown
    // figure.
    bool read(const std::string& column, const std::string& path);
    void add(const std::string& column, std::string_view key, double value);

    void print(std::FILE* out) const;
    // "figure, column: value over budget" for every median above its budget.
    std::vector<std::string> overBudget() const;

private:
    struct Column {
        std::string name;
        std::string renderer;  // what SDL drew with
        std::map<std::string, std::vector<double>, std::less<>> values;
    };
    Column& column(const std::string& name);
    static const Figure* find(std::string_view key);

    std::vector<Column> columns_;
};

}  // namespace velmora::measure
