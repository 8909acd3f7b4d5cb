/*
 * Lends out a read-only connection and keeps at most one idle. Take empties the slot, so a second
 * Take before GiveBack opens another connection; GiveBack refills the slot or closes the surplus
 * one. The mutex guards the slot and closed_, and is not held while a file is opened.
 */
#include "platform/dao/DaoReadConnectionKeeper.h"

#include "platform/jet/JetEngine.h"

namespace dao {

ReadConnectionKeeper::ReadConnectionKeeper(const wxString& path, const wxString& password)
    : path_(path.utf8_string()), password_(password.utf8_string()) {}

ReadConnectionKeeper::~ReadConnectionKeeper() = default;

std::unique_ptr<jet::Connection> ReadConnectionKeeper::Take() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (kept_)
            return std::move(kept_);
    }
    jet::OpenOptions options;
    options.readOnly = true;
    options.password = wxString::FromUTF8(password_);
    return jet::Connection::Open(wxString::FromUTF8(path_), options);
}

void ReadConnectionKeeper::GiveBack(std::unique_ptr<jet::Connection> connection) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!closed_ && !kept_) {
        kept_ = std::move(connection);
        return;
    }
    lock.unlock();
    // Closed outside the lock: a read that takes the kept one need not wait for this close.
    connection.reset();
}

void ReadConnectionKeeper::Close() {
    // Declared outside the locked block, so that the connection is destroyed after the mutex is
    // released.
    std::unique_ptr<jet::Connection> closing;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
        closing = std::move(kept_);
    }
}

} // namespace dao
