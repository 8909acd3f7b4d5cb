#pragma once
// BoundedChild: runs a piece of work on outside data in a child process with limits on its
// memory and its time, and hands back the bytes it answered through a pipe. A crash, a hang or
// an exhausted memory there ends only the child: the caller learns that the work did not finish.
#include <cstdint>
#include <functional>
#include <string>

namespace worksheet {

struct ChildLimits {
    std::uint64_t addressSpaceBytes = 1536ull << 20; // the child's whole address space
    int seconds = 120;                                // wall-clock time until the child is killed
    std::uint64_t answerBytes = 512ull << 20;         // the most the parent takes from it
};

struct ChildOutcome {
    bool finished = false; // the child answered in full and ended with status 0
    bool timedOut = false;
    int signal = 0; // the signal that ended the child, if one did
    std::string answer;
};

// Forks; the child runs `work` under the limits, writes its answer and leaves without running
// the parent's exit handlers. The work may allocate, but must not touch windows or threads of the
// parent.
ChildOutcome RunInBoundedChild(const ChildLimits& limits, const std::function<std::string()>& work);

} // namespace worksheet
