#pragma once
// Plain-line diagnostics. Every line goes to stderr and to an optional sink so
// tests can see what the engine reported.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

void logLine(LogLevel level, std::string_view line);
inline void logInfo(std::string_view line) { logLine(LogLevel::Info, line); }
inline void logWarning(std::string_view line) { logLine(LogLevel::Warning, line); }
inline void logError(std::string_view line) { logLine(LogLevel::Error, line); }

// Replaces the sink that receives every line (empty function: stderr only).
// Returns the previous sink.
using LogSink = std::function<void(LogLevel, std::string_view)>;
LogSink setLogSink(LogSink sink);
// When false, lines are not echoed to stderr (the sink still receives them).
void setLogEcho(bool echo);

// While one lives, a line about something asked for and not found can say who asked
// (a template's file, object and field). They nest; the innermost speaks. The texts
// are referred to, not copied: they must outlive the asker.
class LogAsker {
public:
    LogAsker(std::string_view who, std::string_view what);
    ~LogAsker();
    LogAsker(const LogAsker&) = delete;
    LogAsker& operator=(const LogAsker&) = delete;
    // " (asked for by WHO: WHAT)" for the innermost asker alive, "" when there is none.
    static std::string suffix();

private:
    std::string_view who_, what_;
    const LogAsker* outer_;
};

} // namespace eng
