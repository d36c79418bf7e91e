// The writing half of a class's one list of saved fields.
#include "platform/archive/ArchiveWriter.h"

namespace velmora::platform {

void ArchiveWriter::optionalString(std::string_view key, const std::optional<std::string>& value) {
    if (value) coder_.encodeString(key, *value);
}

void ArchiveWriter::number(std::string_view key, const std::variant<int64_t, double>& value) {
    if (const auto* i = std::get_if<int64_t>(&value))
        coder_.encodeInt64(key, *i);
    else
        coder_.encodeDouble(key, std::get<double>(value));
}

}  // namespace velmora::platform
