#include "engine/Log.h"

#include <cstdio>

namespace eng {
namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
bool g_echo = true;
} // namespace

void logLine(LogLevel level, std::string_view line) {
    if (g_echo) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    if (sink()) sink()(level, line);
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void setLogEcho(bool echo) { g_echo = echo; }

} // namespace eng
