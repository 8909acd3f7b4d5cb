#pragma once
// Runs a piece of work in a forked child whose address space is limited, so that a reader that
// believes a size in a hostile file fails there (or is killed) instead of taking the machine's
// memory. The child hands back one line of text. Under the address sanitizer, which reserves
// far more address space than any limit, the work runs in the child without the limit.
#include <cstdio>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define STOWLY_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STOWLY_TEST_UNDER_ASAN 1
#endif
#endif

namespace testing_support {

struct BoundedRun {
    bool finished = false; // the child ended by itself with status 0
    std::string answer;    // what the work returned
};

inline BoundedRun RunWithinMemory(size_t addressSpaceBytes, const std::function<std::string()>& work) {
    BoundedRun run;
    int channel[2];
    if (::pipe(channel) != 0)
        return run;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
#ifndef STOWLY_TEST_UNDER_ASAN
        const rlimit limit{addressSpaceBytes, addressSpaceBytes};
        ::setrlimit(RLIMIT_AS, &limit);
#else
        (void)addressSpaceBytes;
#endif
        const std::string answer = work();
        size_t written = 0;
        while (written < answer.size()) {
            const ssize_t n = ::write(channel[1], answer.data() + written, answer.size() - written);
            if (n <= 0)
                break;
            written += size_t(n);
        }
        ::close(channel[1]);
        ::_exit(0);
    }
    ::close(channel[1]);
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
        run.answer.append(buffer, size_t(n));
    ::close(channel[0]);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child)
        run.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace testing_support
