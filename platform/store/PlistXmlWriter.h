// The XML text of a store whose values are all data (the career file: its twelve encrypted
// entries), written byte for byte as libplist writes it but in one pass into one buffer.
// A career is over a megabyte of data; copying it into libplist's tree, having libplist
// write the text and copying that again cost more than encrypting it.
#pragma once
#include <string>

#include "platform/store/PlistValue.h"

namespace velmora::platform {

class PlistXmlWriter {
public:
    // Replaces `out` with the text of `values`. False (and `out` left as it was) when the
    // store is empty, holds anything but data or has a key that is not plain printable
    // ASCII: libplist writes those.
    static bool writeDataDictionary(const PlistDict& values, std::string& out);

private:
    static bool handles(const PlistDict& values);
    static size_t sizeOf(const PlistDict& values);
    static char* putKey(char* p, const std::string& key);
    static char* putData(char* p, const PlistData& data);
};

}  // namespace velmora::platform
