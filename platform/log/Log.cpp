// Formatting, the console's level filter and the replaceable sink.
#include "platform/log/Log.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace velmora::platform {
namespace {

// Held inside a function, as are the mutex, sink and flag below, so each exists from its first
// use, even when another file logs during static initialisation.
std::atomic<LogLevel>& consoleLevel() {
    static std::atomic<LogLevel> level{LogLevel::Info};
    return level;
}
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
// Mirrors whether currentSink() is set, so logVa() can decide to drop a line without taking the
// mutex.
std::atomic<bool>& hasSink() {
    static std::atomic<bool> installed{false};
    return installed;
}

bool consoleShows(LogLevel level) {
    return static_cast<int>(level) <= static_cast<int>(consoleLevel().load());
}

void logVa(LogLevel level, const char* format, va_list args) {
    // A line nobody will see is not formatted at all.
    if (!hasSink().load() && !consoleShows(level)) return;
    va_list copy;
    // The arguments are walked twice, once to measure and once to write, and a va_list cannot be
    // reused after vsnprintf has consumed it.
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error gives a negative size, which ends up as an empty line.
    std::string line(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (size > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);

    // Held while the sink runs, so lines from several threads do not mix. A sink must therefore
    // not log or replace the sink itself: this mutex is not recursive.
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        currentSink()(level, line);
    } else {
        writeLogToConsole(level, line);
    }
}

}  // namespace

#define VELMORA_LOG_AT(level)   \
    va_list args;               \
    va_start(args, format);     \
    logVa(level, format, args); \
    va_end(args)

void logError(const char* format, ...) {
    VELMORA_LOG_AT(LogLevel::Error);
}
void logWarning(const char* format, ...) {
    VELMORA_LOG_AT(LogLevel::Warning);
}
void logInfo(const char* format, ...) {
    VELMORA_LOG_AT(LogLevel::Info);
}
void logDebug(const char* format, ...) {
    VELMORA_LOG_AT(LogLevel::Debug);
}
void logLine(const char* format, ...) {
    VELMORA_LOG_AT(LogLevel::Debug);
}

#undef VELMORA_LOG_AT

void setLogLevel(LogLevel level) {
    consoleLevel().store(level);
}

LogLevel logLevel() {
    return consoleLevel().load();
}

std::optional<LogLevel> parseLogLevel(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (LogLevel level : {LogLevel::Error, LogLevel::Warning, LogLevel::Info, LogLevel::Debug}) {
        // Whole names only: "WARNING" matches after lowering, "warn" does not.
        if (lower == logLevelName(level)) return level;
    }
    return std::nullopt;
}

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "error";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Info:
            return "info";
        case LogLevel::Debug:
            return "debug";
    }
    return "debug";
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    // Updated under the same lock as the sink, so that concurrent replacements leave flag and sink
    // in agreement.
    hasSink().store(static_cast<bool>(currentSink()));
    return previous;
}

LogSink setLogSink(LogLineSink sink) {
    // An empty function wrapped in the lambda below would make a sink that counts as set and
    // throws when called.
    if (!sink) return setLogSink(LogSink{});
    return setLogSink(
        LogSink([lineSink = std::move(sink)](LogLevel, std::string_view line) { lineSink(line); }));
}

// Without this overload a plain nullptr would be ambiguous between the two function types.
LogSink setLogSink(std::nullptr_t) {
    return setLogSink(LogSink{});
}

void writeLogToConsole(LogLevel level, std::string_view line) {
    // Checked again here because an installed sink receives lines of every level and may pass them
    // on.
    if (!consoleShows(level)) return;
    const int length = static_cast<int>(line.size());
    if (level == LogLevel::Error || level == LogLevel::Warning) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s: %.*s\n", logLevelName(level), length, line.data());
    } else {
        std::fprintf(stderr, "%.*s\n", length, line.data());
    }
}

}  // namespace velmora::platform
