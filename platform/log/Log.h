// Diagnostic lines with a level, to stderr by default. The console shows lines at or above
// the log level (info unless set otherwise, e.g. from VELMORA_LOG); an installed sink gets
// every line of every level, so tests can read what was logged.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

// From the most to the least important; a level shows itself and everything above it.
enum class LogLevel { Error, Warning, Info, Debug };

// printf-style; one line per call (a trailing newline is added).
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The game's routine diagnostic lines (dumps, timings): debug level.
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The console's level: lines below it are not even formatted when no sink is installed.
void setLogLevel(LogLevel level);
LogLevel logLevel();
// "error", "warning", "info" or "debug" (any case); nothing for other text.
std::optional<LogLevel> parseLogLevel(std::string_view name);
const char* logLevelName(LogLevel level);

using LogSink = std::function<void(LogLevel level, std::string_view line)>;
using LogLineSink = std::function<void(std::string_view line)>;
// Replaces where lines go; an empty sink restores the console. Returns the previous sink.
LogSink setLogSink(LogSink sink);
// The same for a sink that does not care about levels.
LogSink setLogSink(LogLineSink sink);
LogSink setLogSink(std::nullptr_t);
// Writes a line as the console does when no sink is installed (for sinks that pass lines on).
void writeLogToConsole(LogLevel level, std::string_view line);

}  // namespace velmora::platform
