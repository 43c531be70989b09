/*
 * Appends one JSON object per event to a process-wide stream that exists only while a trace is
 * open. Write stamps the line from the current engine, adds the caller's fields and flushes.
 */
#include "engine/Trace.h"

#include <cmath>
#include <fstream>
#include <memory>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine::Trace {
namespace {

std::unique_ptr<std::ofstream>& Stream() {
    static std::unique_ptr<std::ofstream> stream;
    return stream;
}

// Milliseconds are enough to read a trace, and keep lines short.
double Rounded(double value, double steps = 1000.0) {
    return std::round(value * steps) / steps;
}

}  // namespace

bool Open(const std::string& path, std::string* error) {
    auto stream = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*stream) {
        if (error) *error = "cannot write the trace file \"" + path + "\"";
        return false;
    }
    // Reached only after the new file has opened, so a failed Open leaves a running trace in
    // place.
    Stream() = std::move(stream);
    return true;
}

void Close() {
    Stream().reset();
}

bool Enabled() {
    return Stream() != nullptr;
}

void Write(std::string_view event, const Fields& fields) {
    std::ofstream* out = Stream().get();
    if (!out) return;
    Fields line = Fields::object();
    const Engine* engine = Engine::Current();
    line["frame"] = engine ? engine->Time().frameCount : 0;
    line["time"] = engine ? Rounded(engine->Time().sinceLoad) : 0.0;
    line["event"] = std::string(event);
    // Anything but an object is ignored. A field named like a stamp overwrites it in place. Bytes
    // that are not valid UTF-8 are replaced in the output, where the default would throw.
    if (fields.is_object())
        for (const auto& [key, value] : fields.items())
            // Single-precision values read as authored: 4.61, not 4.610000133514404.
            line[key] = value.is_number_float() ? Fields(Rounded(value.get<double>(), 1e4)) : value;
    *out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out->flush();
}

}  // namespace engine::Trace
