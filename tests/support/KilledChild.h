#pragma once
// For the tests of what a process killed in the middle of its work leaves behind.
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// Runs `work` in a child process and kills it (SIGKILL) once the work is done, while the child
// still holds all that it opened. True when the work ran to its end; false when it threw or the
// child ended before it told so.
inline bool RunThenKill(const std::function<void()>& work) {
    int done[2];
    if (::pipe(done) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(done[0]);
        try {
            work();
        } catch (...) {
            ::_exit(3);
        }
        if (::write(done[1], "r", 1) != 1)
            ::_exit(4);
        ::pause();
        ::_exit(0);
    }
    // Only the child writes: without the parent's own write end, a child that ends without a
    // word leaves the read end at its end of file instead of waiting for ever.
    ::close(done[1]);
    char word = 0;
    const bool worked = child > 0 && ::read(done[0], &word, 1) == 1;
    ::close(done[0]);
    if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return worked;
}

} // namespace testing_support
