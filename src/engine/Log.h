#pragma once
// The engine log: plain lines, warnings and errors go to standard error and to an in-memory
// capture that tests read back.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

// Everything logged since the last ClearCapture (capped so a long run cannot grow it forever).
const std::vector<LogLine>& Captured();
void ClearCapture();
// Tests silence stderr to keep their output readable; the capture still fills.
void SetEcho(bool toStderr);
// True when any captured line of the level contains the text.
bool Contains(LogLevel level, std::string_view text);
int Count(LogLevel level, std::string_view text);
}  // namespace Log

}  // namespace engine
