// CSVContainer: splitting at commas and the typed field accessors.
#include "foundation/CSVContainer.h"

#include <cinttypes>

#include "foundation/RKString.h"
#include "foundation/TextNumbers.h"

namespace velmora {

CSVContainer::CSVContainer(const std::string& text) {
    size_t start = 0;
    for (size_t at = text.find(','); at != std::string::npos; at = text.find(',', start)) {
        items_.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    items_.push_back(text.substr(start));
}

std::shared_ptr<CSVContainer> CSVContainer::build(const std::string& text) {
    return std::make_shared<CSVContainer>(text);
}

const std::string* CSVContainer::field(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) return nullptr;
    return &items_[static_cast<size_t>(index)];
}

std::string CSVContainer::getString(int32_t index) const {
    const std::string* f = field(index);
    return f ? *f : std::string();
}

int32_t CSVContainer::getInt(int32_t index) const {
    return TextNumbers::intValue(getString(index));
}
int64_t CSVContainer::getLong(int32_t index) const {
    return TextNumbers::longLongValue(getString(index));
}
int64_t CSVContainer::getLongLong(int32_t index) const {
    return TextNumbers::longLongValue(getString(index));
}
double CSVContainer::getDouble(int32_t index) const {
    return TextNumbers::doubleValue(getString(index));
}
float CSVContainer::getFloat(int32_t index) const {
    return TextNumbers::floatValue(getString(index));
}
bool CSVContainer::getBool(int32_t index) const {
    return TextNumbers::boolValue(getString(index));
}

void CSVContainer::setString(int32_t index, const std::string& value) {
    if (index < 0 || static_cast<size_t>(index) > items_.size()) return;
    if (static_cast<size_t>(index) == items_.size()) {
        items_.push_back(value);
    } else {
        items_[static_cast<size_t>(index)] = value;
    }
}

void CSVContainer::setInt(int32_t index, int32_t value) {
    setString(index, RKString::stringWithFormat("%d", value));
}
void CSVContainer::setLong(int32_t index, int64_t value) {
    setString(index, RKString::stringWithFormat("%" PRId64, value));
}
void CSVContainer::setLongLong(int32_t index, int64_t value) {
    setString(index, RKString::stringWithFormat("%" PRId64, value));
}
void CSVContainer::setDouble(int32_t index, double value) {
    setString(index, RKString::stringWithFormat("%f", value));
}
void CSVContainer::setFloat(int32_t index, float value) {
    setString(index, RKString::stringWithFormat("%f", static_cast<double>(value)));
}
void CSVContainer::setBool(int32_t index, bool value) {
    setString(index, value ? "1" : "0");
}

}  // namespace velmora
