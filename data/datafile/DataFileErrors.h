#pragma once
// Small helpers of the data-file code: the error number of a CDaoException that the callers
// test, the report that shows every error record of an exception in turn, the report through the
// application's reporter and the report of a memory failure.
#include "platform/dao/DaoException.h"

namespace db {

// The Jet error number of the exception's selected record; 0 when it carries none.
long DaoErrorCode(const CDaoException& e);

// Shows the description of every error record of the exception in its own OK message box, or
// lets the exception report itself when it carries no record.
void ShowEachDaoError(const CDaoException& e);

// Hands the exception to the application's reporter; without an application object (a tool or a
// test working on a data file directly) the exception shows itself.
void ReportDaoErrorThroughApp(const CDaoException& e);

// Tells the user that an operation ran out of memory.
void ReportOutOfMemory();

} // namespace db
