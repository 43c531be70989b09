#pragma once
// Kills a step at each of its file operations in turn, as a power cut or a kill -9 would: the
// step runs in a forked child that dies just before its nth operation on any file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/Files.h"

namespace engine::testing {

inline int& OperationsLeft() {
    static int left = 0;
    return left;
}

inline int KillWhenDue(Files::FileOp, const std::string&) {
    if (--OperationsLeft() == 0) ::raise(SIGKILL);
    return 0;
}

// True when the child was killed before its nth operation (n from 1); false when the step ended
// with fewer, so that every point of it has been met.
template <class Step>
bool KilledBeforeOperation(int n, Step step) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        OperationsLeft() = n;
        Files::SetFaultHook(&KillWhenDue);
        step();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace engine::testing
