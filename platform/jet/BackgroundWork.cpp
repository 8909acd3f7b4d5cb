#include "platform/jet/BackgroundWork.h"

#include <sqlite3.h>

namespace jet {

bool WorkStop::Requested() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requested_;
}

bool WorkStop::Reading(sqlite3* db) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (requested_)
        return false;
    reading_ = db;
    return true;
}

void WorkStop::DoneReading() {
    std::lock_guard<std::mutex> lock(mutex_);
    reading_ = nullptr;
}

void WorkStop::Request() {
    std::lock_guard<std::mutex> lock(mutex_);
    requested_ = true;
    if (reading_)
        sqlite3_interrupt(reading_);
}

} // namespace jet
