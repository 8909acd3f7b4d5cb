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

// The check of the file at `path` on a read connection of its own.
BackgroundQuickCheck::Verdict CheckFile(const std::string& path, const std::string& password,
                                        WorkStop& stop) {
    using Verdict = BackgroundQuickCheck::Verdict;
    try {
        OpenOptions options;
        options.readOnly = true;
        options.password = wxString::FromUTF8(password);
        const std::unique_ptr<Connection> connection = Connection::Open(wxString::FromUTF8(path), options);
        const WorkStop::ReadGuard reading = stop.Reading(connection->Handle());
        if (!reading)
            return Verdict::NotChecked;
        // An interrupted check has found nothing either way: the work's end makes it NotChecked.
        return QuickCheck(connection->Handle());
    } catch (const Error& e) {
        return e.Number() == kErrDamaged ? Verdict::Damaged : Verdict::NotChecked;
    }
}

} // namespace

BackgroundQuickCheck::BackgroundQuickCheck(const wxString& path, const wxString& password)
    : work_([path = path.utf8_string(),
             password = password.utf8_string()](WorkStop& stop) { return CheckFile(path, password, stop); },
            Verdict::NotChecked) {}

} // namespace jet
