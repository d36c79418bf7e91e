// Diagnostic lines: plain formatted lines without levels, to stderr by default.
// Tests install a sink to read what was logged.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace velmora::platform {

// printf-style; one line per call (a trailing newline is added).
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(std::string_view line)>;
// Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace velmora::platform
