#pragma once
// Runs one of the game's command-line tools in the test process and keeps what it printed.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace vornix::testing {

struct CommandRun {
    int code;
    std::string out;
    std::string err;
};

// `tool` is a command's entry point (RunLevelsCommand, RunRecordsCommand, ...).
template <class Tool>
CommandRun RunCapturing(Tool tool, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    const int code = tool(args);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {code, out.str(), err.str()};
}

}  // namespace vornix::testing
