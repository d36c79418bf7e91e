// The reading half of a class's one list of saved fields.
#include "platform/archive/ArchiveReader.h"

namespace velmora::platform {

void ArchiveReader::optionalString(std::string_view key, std::optional<std::string>& value) {
    if (coder_.containsKey(key))
        value = coder_.decodeString(key);
    else
        value.reset();
}

void ArchiveReader::number(std::string_view key, std::variant<int64_t, double>& value) {
    if (std::holds_alternative<double>(value))
        value = coder_.decodeDouble(key);
    else
        value = coder_.decodeInt64(key);
}

}  // namespace velmora::platform
