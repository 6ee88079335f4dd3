/*
 * Prints lines to stderr, hands them to an optional sink, and tracks who is asking. Living
 * LogAsker objects form a chain per thread through outer_, and suffix() reads its head.
 */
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

namespace {
thread_local const LogAsker* g_asker = nullptr;
}

LogAsker::LogAsker(std::string_view who, std::string_view what) : who_(who), what_(what), outer_(g_asker) {
    g_asker = this;
}

// Puts back the asker that was current at construction, so askers must end in reverse order, on
// the thread that created them.
LogAsker::~LogAsker() { g_asker = outer_; }

std::string LogAsker::suffix() {
    if (!g_asker) return {};
    std::string out = " (asked for by ";
    out += g_asker->who_;
    if (!g_asker->what_.empty()) out.append(": ").append(g_asker->what_);
    return out + ")";
}

} // namespace eng
