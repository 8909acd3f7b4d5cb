#pragma once
// The rows of a list that stand for the data file's saved query definitions, row n for the
// definition at position n (the saved-query list of the View By tab). The record attached to
// such a list is never opened as a record set: the list reads its cells through it, has it take
// the query of the focused row before it is shown, and leaves its delete and its sort to it.
// The saved-query record (domain/search/QueryDisplaySet.h) implements it; the lists use it.
#include <wx/string.h>

class wxListCtrl;

class IQueryDefRows {
public:
    // The field codes of a saved query: its name and its SQL text.
    static constexpr int kNameField = 23;
    static constexpr int kSqlField = 22;

    virtual ~IQueryDefRows() = default;
    // The number of query definitions in the data file; database errors are thrown.
    virtual long CountQueryDefs() = 0;
    // The text of a field of the definition at a position (23 its name, 22 its SQL, empty for
    // any other code); database errors are thrown.
    virtual void GetQueryDefColumnText(wxString& text, long position, int code) = 0;
    // The record takes the name and SQL of the definition at a position; database errors are
    // thrown.
    virtual void TakeQueryDefAt(long position) = 0;
    // Deletes the definitions of the list's selected rows and sets its count anew; database
    // errors are thrown.
    virtual bool DeleteSelectedQueryDefs(wxListCtrl& list) = 0;
    // A sort request of the list: the rows keep the order of the definitions.
    virtual int CompareQueryDefRows(wxListCtrl& view, int column, int direction) = 0;
};
