// One comma-separated record as a list of fields, with typed getters and setters. No
// quoting and no trimming. Getters read an index outside the fields as empty (0, NO);
// setters accept an index up to one past the last field (which appends) and ignore others.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

class CSVContainer {
public:
    explicit CSVContainer(const std::string& text);
    static std::shared_ptr<CSVContainer> build(const std::string& text);

    std::string getString(int32_t index) const;
    int32_t getInt(int32_t index) const;
    int64_t getLong(int32_t index) const;
    int64_t getLongLong(int32_t index) const;
    double getDouble(int32_t index) const;
    float getFloat(int32_t index) const;
    bool getBool(int32_t index) const;

    void setString(int32_t index, const std::string& value);
    void setInt(int32_t index, int32_t value);
    void setLong(int32_t index, int64_t value);
    void setLongLong(int32_t index, int64_t value);
    void setDouble(int32_t index, double value);
    void setFloat(int32_t index, float value);
    void setBool(int32_t index, bool value);

    const std::vector<std::string>& items() const { return items_; }

private:
    const std::string* field(int32_t index) const;
    std::vector<std::string> items_;
};

}  // namespace velmora
