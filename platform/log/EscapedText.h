// Text from outside (a server's answer) made safe for a log line: control characters could
// otherwise forge lines or drive the terminal.
#pragma once
#include <string>
#include <string_view>

namespace velmora::platform {

// C0 controls, DEL and the C1 controls (UTF-8 C2 80 to C2 9F) become "\n", "\r", "\t" or
// "\xHH"; a backslash becomes "\\" so the result reads back unambiguously. Everything else
// is kept as it is.
std::string escapedForLog(std::string_view text);

}  // namespace velmora::platform
