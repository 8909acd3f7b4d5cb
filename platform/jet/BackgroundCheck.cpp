#include "platform/jet/BackgroundCheck.h"

#include "platform/jet/JetEngine.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetStatement.h"

#include <cstring>
#include <sqlite3.h>

namespace jet {

namespace {

// The check's answer; a check that could not run (interrupted, the file busy) found nothing.
BackgroundQuickCheck::Verdict QuickCheck(sqlite3* db) {
    using Verdict = BackgroundQuickCheck::Verdict;
    Statement check;
    if (!check.TryPrepare(db, "PRAGMA quick_check(1)"))
        return (sqlite3_errcode(db) & 0xff) == SQLITE_CORRUPT ? Verdict::Damaged : Verdict::NotChecked;
    const int rc = sqlite3_step(check.Handle());
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.Handle(), 0));
        return text && std::strcmp(text, "ok") == 0 ? Verdict::Sound : Verdict::Damaged;
    }
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB ? Verdict::Damaged
                                                                         : Verdict::NotChecked;
}

} // namespace

BackgroundQuickCheck::BackgroundQuickCheck(const wxString& path, const wxString& password)
    : thread_(&BackgroundQuickCheck::Run, this, path.utf8_string(), password.utf8_string()) {}

BackgroundQuickCheck::~BackgroundQuickCheck() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        if (checking_)
            sqlite3_interrupt(checking_);
    }
    thread_.join();
}

void BackgroundQuickCheck::Run(const std::string& path, const std::string& password) {
    Verdict verdict = Verdict::NotChecked;
    try {
        OpenOptions options;
        options.readOnly = true;
        options.password = wxString::FromUTF8(password);
        const std::unique_ptr<Connection> connection = Connection::Open(wxString::FromUTF8(path), options);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) {
                verdict_ = Verdict::NotChecked;
                return;
            }
            checking_ = connection->Handle();
        }
        const Verdict found = QuickCheck(connection->Handle());
        std::lock_guard<std::mutex> lock(mutex_);
        checking_ = nullptr;
        // An interrupted check has found nothing either way.
        if (!stopping_)
            verdict = found;
    } catch (const Error& e) {
        if (e.Number() == kErrDamaged)
            verdict = Verdict::Damaged;
    } catch (...) {
    }
    verdict_ = verdict;
}

} // namespace jet
