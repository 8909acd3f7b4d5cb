#pragma once
// Small pieces shared by the application's lookup helpers: running one data-changing statement
// (data/datafile/ReportedOperations.h reports the failures and holds several statements together).
#include "platform/dao/DaoTransaction.h"

#include <functional>
#include <wx/string.h>

class CDaoDatabase;

namespace lookup_support {

// Runs one statement of the Jet dialect as a temporary query definition, executed with dbSeeChanges.
void RunStatement(CDaoDatabase* database, const wxString& sql);

} // namespace lookup_support
