#pragma once
// Small pieces shared by the application's lookup helpers: running one data-changing statement
// and the handling of a failure (CDaoTransaction holds several statements together).
#include "platform/dao/DaoTransaction.h"

#include <functional>
#include <wx/string.h>

class CDaoDatabase;

namespace lookup_support {

// Runs one statement of the Jet dialect as a temporary query definition, executed with dbSeeChanges.
void RunStatement(CDaoDatabase* database, const wxString& sql);

// Runs `work`; a database failure is reported to the application's reporter and an allocation
// failure shows the out-of-memory box. True when `work` ran to its end.
bool Guard(const std::function<void()>& work);

} // namespace lookup_support
