#pragma once
// Makes one kind of file operation fail with an errno value, as a failing disk or a permission
// change would. The fault holds until it is replaced; 0 lets every operation run.
#include <string>

#include "engine/Files.h"

namespace engine::testing {

struct Fault {
    Files::FileOp op = Files::FileOp::Status;
    int error = 0;
    std::string pathPart;  // only paths containing this fail (empty: every path)
};

inline Fault& CurrentFault() {
    static Fault fault;
    return fault;
}

inline int FaultFor(Files::FileOp op, const std::string& path) {
    const Fault& f = CurrentFault();
    if (f.error == 0 || op != f.op) return 0;
    if (!f.pathPart.empty() && path.find(f.pathPart) == std::string::npos) return 0;
    return f.error;
}

inline void InjectFault(Files::FileOp op, int error, std::string pathPart = {}) {
    CurrentFault() = Fault{op, error, std::move(pathPart)};
    Files::SetFaultHook(error == 0 ? nullptr : &FaultFor);
}

}  // namespace engine::testing
