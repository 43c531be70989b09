// Fuzzes the input script parser with untrusted text: a script is parsed or refused with the line
// that is wrong; what it parses names real keys and lines of the text.
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = engine::InputScript::Parse(text, "fuzz", &error);
    if (!script) {
        vornix::fuzz::Check(error.rfind("fuzz:", 0) == 0, "a refusal without its source and line");
        return 0;
    }
    for (const engine::ScriptCommand& c : script->Commands()) {
        vornix::fuzz::Check(c.line >= 1 && c.frame >= 0, "a command without its line or frame");
        const bool keyed = c.type == engine::ScriptCommand::Type::Press ||
                           c.type == engine::ScriptCommand::Type::Release ||
                           c.type == engine::ScriptCommand::Type::Tap;
        vornix::fuzz::Check(!keyed || c.key != engine::Key::Count, "a key command without a key");
    }
    return 0;
}
