/*
 * Passes a stop request between threads under one mutex, so it either interrupts the registered
 * connection or empties the next guard.
 */
#include "platform/jet/BackgroundWork.h"

#include <sqlite3.h>

namespace jet {

bool WorkStop::Requested() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requested_;
}

WorkStop::ReadGuard WorkStop::Reading(sqlite3* db) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (requested_)
        return ReadGuard(nullptr);
    reading_ = db;
    return ReadGuard(this);
}

WorkStop::ReadGuard::~ReadGuard() {
    if (!stop_)
        return;
    // Waits out an interrupt under way, so the connection can't be closed beneath it.
    std::lock_guard<std::mutex> lock(stop_->mutex_);
    stop_->reading_ = nullptr;
}

void WorkStop::Request() {
    std::lock_guard<std::mutex> lock(mutex_);
    requested_ = true;
    if (reading_)
        sqlite3_interrupt(reading_);
}

} // namespace jet
