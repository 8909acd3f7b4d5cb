#pragma once
// ReadConnectionKeeper: the read-only connection that work beside a file's own connection (the
// background key reads) reads through, kept open between the reads for the file's life. Each
// read takes it and gives it back when it ended, so that the next one neither opens the file and
// reads its schema again nor finds the page cache cold. A kept connection sees what the file
// holds when each of its reads begins, as a new one would. Thread-safe: reads take and give back
// in their own threads.
#include <memory>
#include <mutex>
#include <string>
#include <wx/string.h>

namespace jet {
class Connection;
}

namespace dao {

class ReadConnectionKeeper {
public:
    ReadConnectionKeeper(const wxString& path, const wxString& password);
    ~ReadConnectionKeeper();
    ReadConnectionKeeper(const ReadConnectionKeeper&) = delete;
    ReadConnectionKeeper& operator=(const ReadConnectionKeeper&) = delete;

    // The kept connection, or a new one when it is in use or not opened yet; throws what the
    // open throws (a refused password, the file gone).
    std::unique_ptr<jet::Connection> Take();
    // Keeps `connection` for the next read, unless one is kept already or the file closed.
    void GiveBack(std::unique_ptr<jet::Connection> connection);
    // The file closes: the kept connection closes now, and one given back later closes too.
    void Close();

private:
    // As UTF-8: the reads' threads make their own strings of them.
    const std::string path_;
    const std::string password_;
    std::mutex mutex_;
    bool closed_ = false;
    std::unique_ptr<jet::Connection> kept_;
};

} // namespace dao
