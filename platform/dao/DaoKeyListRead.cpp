#include "platform/dao/DaoKeyListRead.h"

#include "platform/jet/JetEngine.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetStatement.h"

#include <sqlite3.h>

namespace dao {

BackgroundKeyRead::BackgroundKeyRead(const wxString& path, const wxString& password, std::string sql,
                                     std::vector<int64_t> parameters, std::function<void()> onEnd)
    : sql_(std::move(sql)), parameters_(std::move(parameters)), onEnd_(std::move(onEnd)),
      thread_(&BackgroundKeyRead::Run, this, path.utf8_string(), password.utf8_string()) {}

BackgroundKeyRead::~BackgroundKeyRead() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        if (reading_)
            sqlite3_interrupt(reading_);
    }
    thread_.join();
}

bool BackgroundKeyRead::Stopping() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stopping_;
}

bool BackgroundKeyRead::HasEnded() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return hasEnded_;
}

bool BackgroundKeyRead::Wait(std::vector<int64_t>& keys) {
    std::unique_lock<std::mutex> lock(mutex_);
    ended_.wait(lock, [this] { return hasEnded_; });
    if (!succeeded_)
        return false;
    keys = std::move(keys_);
    keys_.clear();
    succeeded_ = false; // the keys are handed over once
    return true;
}

void BackgroundKeyRead::Run(const std::string& path, const std::string& password) {
    std::vector<int64_t> keys;
    bool succeeded = false;
    try {
        jet::OpenOptions options;
        options.readOnly = true;
        options.password = wxString::FromUTF8(password);
        const std::unique_ptr<jet::Connection> connection =
            jet::Connection::Open(wxString::FromUTF8(path), options);
        bool stopped = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopped = stopping_;
            if (!stopped)
                reading_ = connection->Handle();
        }
        if (!stopped) {
            try {
                jet::Statement statement(connection->Handle(), sql_);
                for (size_t i = 0; i < parameters_.size(); ++i)
                    statement.BindInt64(static_cast<int>(i + 1), parameters_[i]);
                // An interrupt given while no statement ran is lost at the next step: the stop
                // is also looked at before the first step (which sorts) and now and then after.
                for (size_t row = 0; !(row % 4096 == 0 && Stopping()); ++row) {
                    if (!statement.Step()) {
                        succeeded = true;
                        break;
                    }
                    keys.push_back(statement.ColumnInt64(0));
                }
            } catch (...) {
                // Stopped (interrupted), not readable here or out of memory: the record set reads
                // the keys itself.
                keys = std::vector<int64_t>();
                succeeded = false;
            }
            std::lock_guard<std::mutex> lock(mutex_);
            reading_ = nullptr;
        }
    } catch (...) {
        // Not opened here: the record set reads the keys itself.
        keys = std::vector<int64_t>();
        succeeded = false;
    }
    bool stopped = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopped = stopping_;
        succeeded_ = succeeded && !stopped;
        keys_ = std::move(keys);
        hasEnded_ = true;
    }
    ended_.notify_all();
    if (!stopped && onEnd_)
        onEnd_();
}

} // namespace dao
