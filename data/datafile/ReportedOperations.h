#pragma once
// The one failure handling of the data operations: run a read or a change, and when it throws
// hand the failure to the user (a database error to the application's reporter, a memory
// failure to the out-of-memory box) and answer the failure's answer. A change of several
// statements runs in one transaction, so that after a reported failure none of it stays.
//
// The reporter is the current application's (ReportDaoErrorThroughApp); an operation of one
// particular application object passes it, so that its own reporter is the one called.
#include "data/datafile/DataFileErrors.h"
#include "platform/dao/DaoTransaction.h"

#include <new>
#include <type_traits>
#include <utility>

class CDataFileApp;
class CDaoDatabase;
class CDaoRecordset;

namespace db {

// Hands the exception to that application's reporter.
void ReportDaoErrorTo(CDataFileApp& app, const CDaoException& e);

// Closes the record set when it is open, after a failure that has been reported: a failure of
// the close itself is swallowed, and the set stays as the layer left it.
void CloseQuietly(CDaoRecordset& set);

// Runs `work` with a database failure handed to `reportDao` and a memory failure to the
// out-of-memory box; true when it ran to its end, false after a reported failure.
template <typename ReportDao, typename Work> bool RunReportedTo(ReportDao&& reportDao, Work&& work) {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const CDaoException& e) {
        reportDao(e);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
    }
    return false;
}

// Runs `work`; true when it ran to its end, false after a reported failure.
template <typename Work> bool RunReported(Work&& work) {
    return RunReportedTo([](const CDaoException& e) { ReportDaoErrorThroughApp(e); },
                         std::forward<Work>(work));
}
template <typename Work> bool RunReported(CDataFileApp& app, Work&& work) {
    return RunReportedTo([&app](const CDaoException& e) { ReportDaoErrorTo(app, e); },
                         std::forward<Work>(work));
}

// Runs `read` and answers its result; `failed` after a reported failure.
template <typename Read, typename Result = std::invoke_result_t<Read&>>
Result ReadReported(std::type_identity_t<Result> failed, Read&& read) {
    RunReported([&] { failed = read(); });
    return failed;
}
template <typename Read, typename Result = std::invoke_result_t<Read&>>
Result ReadReported(CDataFileApp& app, std::type_identity_t<Result> failed, Read&& read) {
    RunReported(app, [&] { failed = read(); });
    return failed;
}

// As ReadReported; after a reported failure `cleanUp` runs (a close of the record set that the
// read left open, say) before `failed` is answered.
template <typename Read, typename CleanUp, typename Result = std::invoke_result_t<Read&>>
Result ReadReportedCleaningUp(std::type_identity_t<Result> failed, Read&& read, CleanUp&& cleanUp) {
    Result result = failed;
    if (!RunReported([&] { result = read(); })) {
        cleanUp();
        return failed;
    }
    return result;
}
template <typename Read, typename CleanUp, typename Result = std::invoke_result_t<Read&>>
Result ReadReportedCleaningUp(CDataFileApp& app, std::type_identity_t<Result> failed, Read&& read,
                              CleanUp&& cleanUp) {
    Result result = failed;
    if (!RunReported(app, [&] { result = read(); })) {
        cleanUp();
        return failed;
    }
    return result;
}

namespace reported_detail {
// Runs `change` in one transaction: committed when it answers true (or nothing), rolled back
// when it answers false or throws. A `change` that answers false has reported its own failure.
template <typename Change> void InTransaction(CDaoDatabase* database, Change& change, bool& committed) {
    CDaoTransaction transaction(database);
    if constexpr (std::is_void_v<std::invoke_result_t<Change&>>) {
        change();
    } else {
        if (!change())
            return;
    }
    transaction.Commit();
    committed = true;
}
} // namespace reported_detail

// Runs `change` in one transaction on the database: committed when it answers true (or answers
// nothing), undone when it answers false (having reported why) or fails (reported here). True
// when it was committed.
template <typename Change> bool ChangeInTransaction(CDaoDatabase* database, Change&& change) {
    bool committed = false;
    RunReported([&] { reported_detail::InTransaction(database, change, committed); });
    return committed;
}
template <typename Change>
bool ChangeInTransaction(CDataFileApp& app, CDaoDatabase* database, Change&& change) {
    bool committed = false;
    RunReported(app, [&] { reported_detail::InTransaction(database, change, committed); });
    return committed;
}

} // namespace db
