#pragma once
// The open and the write by key that the vehicles, categories, locations and rooms sets share.
#include "records/lookups/LookupSet.h"

#include <functional>

// Makes the row of `criterion` ("[Key] = 5") current. A closed set is opened as a dynaset (see
// changes) on `selectSql` + " WHERE " + criterion; a set opened that way with no row is closed
// again and answers false. A set that is already open looks the row up among its own rows
// instead of keeping whatever row was current: true when it is found, else false with the set
// and its current row unchanged. A database error is reported and answers false with the set
// closed.
bool OpenLookupSetOnKey(CLookupSet& set, const wxString& selectSql, const wxString& criterion);

// Opens the set on its whole table (default type and SQL, opened with dbSeeChanges) and makes the row of
// `criterion` current; false with the set closed when no row matches. Errors are the caller's.
bool OpenTableAtKey(CLookupSet& set, const wxString& criterion);

// Runs `write` on the row of `criterion` between Edit and Update (the set opened as
// OpenTableAtKey opens it) and closes the set. False when no row matches; a database error is
// reported and answers false with the set closed.
bool WriteLookupRowAtKey(CLookupSet& set, const wxString& criterion, const std::function<void()>& write);
