/*
 * Info, Warning and Error pass through Write, which prints to stderr while echo is on and adds the
 * line to the capture that Count and Contains search. All of them share one state without locking,
 * so calls must not overlap between threads.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {

constexpr size_t kMaxCaptured = 10000;

struct LogState {
    std::vector<LogLine> captured;
    bool echo = true;
};

LogState& State() {
    // Built on first use, so logging also works from static initialisers in other files.
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.echo) {
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    // At the cap the oldest line goes, so the latest 10000 remain.
    if (s.captured.size() >= kMaxCaptured) s.captured.erase(s.captured.begin());
    s.captured.push_back({level, std::string(text)});
}

}  // namespace

namespace Log {
void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
const std::vector<LogLine>& Captured() {
    // This is the live vector: later logging changes it and can invalidate iterators.
    return State().captured;
}
void ClearCapture() {
    State().captured.clear();
}
void SetEcho(bool toStderr) {
    State().echo = toStderr;
}

int Count(LogLevel level, std::string_view text) {
    int n = 0;
    for (const LogLine& line : State().captured)
        if (line.level == level && line.text.find(text) != std::string::npos) ++n;
    return n;
}
bool Contains(LogLevel level, std::string_view text) {
    return Count(level, text) > 0;
}
}  // namespace Log

}  // namespace engine
