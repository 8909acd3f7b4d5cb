#pragma once
// BackgroundWork: a piece of reading work on a data file run in a thread of its own, beside the
// session's own connection, whose result is handed over once it has ended. Ending the object
// stops work that still runs (a statement it steps is interrupted) and waits for its thread; the
// end callback is then never called, and a stopped work's result is its failed one.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

struct sqlite3;

namespace jet {

// The work's side of a stop: whether it is asked to stop, and the connection it reads through,
// so that the stop can interrupt a statement that runs there.
class WorkStop {
public:
    WorkStop() = default;
    WorkStop(const WorkStop&) = delete;
    WorkStop& operator=(const WorkStop&) = delete;

    // The work's read through one connection, from Reading to the guard's end, when the work no
    // longer reads there (the connection may then be closed or used elsewhere). Declared after
    // the connection, so that it ends first even when the work throws.
    class ReadGuard {
    public:
        ~ReadGuard();
        ReadGuard(const ReadGuard&) = delete;
        ReadGuard& operator=(const ReadGuard&) = delete;
        // False when the work was asked to stop already: it reads nothing then.
        explicit operator bool() const { return stop_ != nullptr; }

    private:
        friend class WorkStop;
        explicit ReadGuard(WorkStop* stop) : stop_(stop) {}
        WorkStop* stop_;
    };

    bool Requested() const;
    // The work reads through `db` while the guard lives. An interrupt given while no statement
    // runs there is lost at the next step, so work that steps for long looks at Requested() now
    // and then as well.
    [[nodiscard]] ReadGuard Reading(sqlite3* db);
    void Request();

private:
    mutable std::mutex mutex_;
    bool requested_ = false;
    sqlite3* reading_ = nullptr;
};

template <class Result> class BackgroundWork {
public:
    using Work = std::function<Result(WorkStop&)>;

    // Starts `work`; `failed` is the result of work that threw or was stopped. `onEnd` is called
    // in the work's thread once it ended, unless it was stopped.
    BackgroundWork(Work work, Result failed, std::function<void()> onEnd = {})
        : failed_(std::move(failed)), result_(failed_), onEnd_(std::move(onEnd)),
          thread_(&BackgroundWork::Run, this, std::move(work)) {}
    ~BackgroundWork() {
        stop_.Request();
        thread_.join();
    }
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    bool HasEnded() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return hasEnded_;
    }
    // The result of ended work, without waiting; `running` while it runs.
    Result ResultOr(const Result& running) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return hasEnded_ ? result_ : running;
    }
    // Waits for the end and hands the result over (later calls get the failed result).
    Result Take() {
        std::unique_lock<std::mutex> lock(mutex_);
        ended_.wait(lock, [this] { return hasEnded_; });
        return std::exchange(result_, failed_);
    }

private:
    void Run(const Work& work) {
        Result result = failed_;
        try {
            result = work(stop_);
        } catch (...) {
            // Whatever went wrong in the thread is the work's failure, never the process's end.
            result = failed_;
        }
        const bool stopped = stop_.Requested();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            result_ = stopped ? failed_ : std::move(result);
            hasEnded_ = true;
        }
        ended_.notify_all();
        if (!stopped && onEnd_)
            onEnd_();
    }

    const Result failed_;
    mutable std::mutex mutex_;
    std::condition_variable ended_;
    bool hasEnded_ = false;
    Result result_;
    const std::function<void()> onEnd_;
    WorkStop stop_;
    std::thread thread_; // last: the thread starts once everything above is made
};

} // namespace jet
