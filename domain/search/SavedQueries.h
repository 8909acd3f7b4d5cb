#pragma once
// The saved queries: the query definitions of the data file, listed as the View By tree's
// query nodes (and in a combo box) and deleted by name; the saved-query list shows them as its
// rows (windows/lists/SavedQueryList.h). A definition whose name begins with "~sq_r" (the hidden
// queries behind the record sources of another program's reports) is never a saved query.
#include <wx/string.h>

class CDaoDatabase;
class CNavigationApp;
class CTreeItemRef;

namespace search {

// Whether a query definition of that name is a saved query: its first five characters are not
// "~sq_r", letter case counting.
bool IsSavedQueryName(const wxString& name);

// One child node per saved query under the branch (the caller empties it first): the query's
// name as text, a CQuery node with its name, SQL and ID (its position among all definitions
// plus 1) as data, images 8 and 9; without a saved query the one placeholder
// "*** No Queries Defined ***". The children are sorted by text. False after a reported
// database error; the children added before it stay.
bool AddSavedQueryNodes(CNavigationApp& app, const CTreeItemRef& branch);

// Deletes the query definition of that name; false after a reported error.
bool DeleteQueryDef(CDaoDatabase* database, const wxString& name);

} // namespace search
