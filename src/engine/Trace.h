#pragma once
// The event trace of a run (--trace FILE): one JSON object per line for what happens, each
// stamped with the frame number and the scaled time since the scene was loaded, e.g.
//     {"frame":412,"time":6.05,"event":"spawn","kind":"police","template":"police","lane":1}
// Writing is a no-op while no trace is open, so game code traces unconditionally. Each line is
// flushed as it is written: a run that is killed keeps what it did.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::Trace {

using Fields = nlohmann::ordered_json;

// Starts a trace in `path`, replacing the file. False, with a message in `error`, when it cannot
// be written.
bool Open(const std::string& path, std::string* error);
void Close();
bool Enabled();
// Writes one line: frame, time, event, then `fields` (an object) in their order.
void Write(std::string_view event, const Fields& fields = Fields::object());

}  // namespace engine::Trace
