#pragma once
// BackgroundKeyRead: the key list of a keyed record set read on a read-only connection of its
// own, in a thread of its own, so that a list can show the first screen of a long sorted list
// (read with a LIMIT on the record set's own connection) while the rest of the keys is read.
// The read opens a snapshot of its own: what the file holds when the read begins, which is at
// least as new as the first screen's read. Ending the object stops a read that still runs and
// waits for its thread; the end callback is then never called.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <wx/string.h>

struct sqlite3;

namespace dao {

class BackgroundKeyRead {
public:
    // Starts reading the first column of `sql` (the SQLite text of a key query, its ?1, ?2...
    // bound to `parameters`) from the file at `path`, opened with `password` (empty: none).
    // `onEnd` is called in the reading thread once the read ended, whether it succeeded or not.
    BackgroundKeyRead(const wxString& path, const wxString& password, std::string sql,
                      std::vector<int64_t> parameters, std::function<void()> onEnd);
    ~BackgroundKeyRead();
    BackgroundKeyRead(const BackgroundKeyRead&) = delete;
    BackgroundKeyRead& operator=(const BackgroundKeyRead&) = delete;

    // Whether the read has ended.
    bool HasEnded() const;
    // Waits for the end of the read; true with every key in `keys` when it succeeded, false when
    // it could not be read there (the file refused a second connection, the statement named
    // what only the record set's own connection sees).
    bool Wait(std::vector<int64_t>& keys);

private:
    void Run(const std::string& path, const std::string& password);
    bool Stopping() const;

    const std::string sql_;
    const std::vector<int64_t> parameters_;
    const std::function<void()> onEnd_;
    mutable std::mutex mutex_;
    std::condition_variable ended_;
    bool hasEnded_ = false;
    bool succeeded_ = false;
    bool stopping_ = false;
    sqlite3* reading_ = nullptr; // the read's connection while it is open, for an interrupt
    std::vector<int64_t> keys_;
    std::thread thread_;
};

} // namespace dao
