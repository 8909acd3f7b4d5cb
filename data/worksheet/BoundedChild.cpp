/*
 * Forks, runs the work in the child under resource limits and carries its string back over a pipe
 * as an 8-byte length followed by the bytes. The parent reads until end of file, the deadline or
 * too many bytes, kills the child in the last two cases, and then reaps it. Only exit status 0
 * together with a length that matches the bytes received makes the outcome finished; otherwise the
 * answer stays empty.
 */
#include "data/worksheet/BoundedChild.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace worksheet {
namespace {

// Loops because a pipe may take only part of the bytes at once. For the child only: a failed write
// ends the whole process.
void WriteAll(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ::_exit(3);
        done += static_cast<std::size_t>(n);
    }
}

[[noreturn]] void RunChild(int out, const ChildLimits& limits, const std::function<std::string()>& work) {
    const rlimit memory{limits.addressSpaceBytes, limits.addressSpaceBytes};
    ::setrlimit(RLIMIT_AS, &memory);
    // Processor time as a second bound beside the parent's clock; no core files of outside data.
    const rlim_t cpu = static_cast<rlim_t>(limits.seconds > 0 ? limits.seconds : 1);
    // The soft limit sends SIGXCPU and the hard one SIGKILL a second later: with 120 seconds, at
    // 120 and 121.
    const rlimit processor{cpu, cpu + 1};
    ::setrlimit(RLIMIT_CPU, &processor);
    const rlimit core{0, 0};
    ::setrlimit(RLIMIT_CORE, &core);
    std::string answer;
    try {
        answer = work();
    } catch (...) {
        ::_exit(2);
    }
    // The answer's length first, so that the parent tells a whole answer from a cut one.
    std::string length(8, '\0');
    // Lowest byte first: a length of 300 (0x12C) is sent as 0x2C, 0x01 and six zeros.
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<char>((static_cast<std::uint64_t>(answer.size()) >> (8 * i)) & 0xFF);
    WriteAll(out, length);
    WriteAll(out, answer);
    ::close(out);
    ::_exit(0);
}

} // namespace

ChildOutcome RunInBoundedChild(const ChildLimits& limits, const std::function<std::string()>& work) {
    ChildOutcome outcome;
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return outcome;
    // Output still buffered would be copied into the child and could appear twice if the work
    // flushed it.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return outcome;
    }
    if (child == 0) {
        ::close(channel[0]);
        RunChild(channel[1], limits, work);
    }
    ::close(channel[1]);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds);
    std::string received;
    bool tooMuch = false;
    char buffer[64 * 1024];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            outcome.timedOut = true;
            break;
        }
        pollfd wait{channel[0], POLLIN, 0};
        // Waits a second at most, then the loop checks the deadline again.
        const int ready = ::poll(&wait, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is end of file, which can come only because the parent has closed its own copy of
        // the write end.
        if (n <= 0)
            break;
        if (received.size() + static_cast<std::size_t>(n) > limits.answerBytes + 8) {
            tooMuch = true;
            break;
        }
        received.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    // Must precede waitpid, which would otherwise block for as long as the child keeps running.
    if (outcome.timedOut || tooMuch)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
        // The processor-time bound ended it: the same time ran out as the parent's clock's.
        if (outcome.signal == SIGXCPU)
            outcome.timedOut = true;
    }
    if (outcome.timedOut || tooMuch || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || received.size() < 8)
        return outcome;
    std::uint64_t length = 0;
    // Without the unsigned char step a byte from 0x80 up could be sign-extended and spoil the
    // higher bytes.
    for (int i = 0; i < 8; ++i)
        length |= static_cast<std::uint64_t>(static_cast<unsigned char>(received[i])) << (8 * i);
    if (length != received.size() - 8)
        return outcome;
    outcome.answer = received.substr(8);
    outcome.finished = true;
    return outcome;
}

} // namespace worksheet
