#pragma once
// HeldFile: one descriptor of a data file that this process keeps open while any of its
// connections uses the file. Closing any descriptor of a file drops every POSIX lock the process
// holds on it, SQLite's among them: a plain open and close of the header while a connection is
// open would let another program take the file (and remove its log) under that connection. So
// the header is read through this descriptor, which closes only with the last user.
#include <memory>
#include <string>

namespace jet {

class HeldFile {
public:
    explicit HeldFile(int fd) : fd_(fd) {}
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // Up to `size` bytes from the start of the file; false on a read failure.
    bool ReadStart(std::string& bytes, std::size_t size) const;

private:
    int fd_;
};

// The process's descriptor of the file at `path`: the one already held when some user still
// holds it, else a new one opened for reading; null when the file cannot be opened.
std::shared_ptr<HeldFile> HoldFile(const std::string& path);

} // namespace jet
