#pragma once
// How the item record's operations report the failures they catch.
#include "platform/dao/DaoException.h"

// Hands a database error to the application's reporter.
void ReportItemsDaoError(const CDaoException& error);
// Reports an allocation failure in the framework's own error box.
void ReportItemsOutOfMemory();
