#pragma once
// What the query builder writes: the fields a criteria row can test, the operators offered for
// each kind of value, one row's condition and the whole statement of a saved query. No windows:
// the dialog (windows/search/QueryDlg.h) reads its rows into these.
#include <vector>
#include <wx/string.h>

class CDataFileApp;

namespace search {

// How a field's value is written into SQL and which operators it is offered.
enum class QueryValueKind { Date = 0, Text = 1, Number = 3, Currency = 4 };

struct QueryOperatorDesc {
    const char* label;
    const char* sqlOperator;
};

// The nine operators of text fields, and the six of date, number and currency fields.
const std::vector<QueryOperatorDesc>& TextOperators();
const std::vector<QueryOperatorDesc>& CompareOperators();

struct QueryFieldDesc {
    static constexpr unsigned kNoString = 324;
    unsigned captionId = kNoString; // a string-table caption; kNoString: a field caption or none
    unsigned fieldCaption = 0;      // 0: none
    bool userCaptionOnly = false;
    wxString column;
    QueryValueKind kind = QueryValueKind::Text;
};

// The 157 fields, in table order.
const std::vector<QueryFieldDesc>& QueryFields();
// The caption a field shows in the field combos; empty: the field is not offered.
wxString QueryFieldCaption(CDataFileApp& app, const QueryFieldDesc& field);

// One criteria row as the dialog holds it; null field or operator: nothing chosen.
struct QueryRow {
    const QueryFieldDesc* field = nullptr;
    const QueryOperatorDesc* op = nullptr;
    wxString value;
};

// The row's condition ("[Color] LIKE '*red*'"); false and an empty text when the row is
// incomplete: no field, no operator, no value, or a value its kind does not accept (a date that
// is not a whole valid mm/dd/yyyy date, a number or amount that is not a plain decimal number).
bool BuildCondition(wxString& condition, const QueryRow& row);

// " OR " for "any" and "none", " AND " for "all".
wxString GetConditionJoiner(const wxString& matchMode);

// The saved query's SQL: the item SELECT with its joins, the complete rows' conditions joined
// by the match mode ("all", "any" or "none"), and never the items of the deleted-items location.
wxString BuildQuerySQL(const wxString& matchMode, const std::vector<QueryRow>& rows, long deletedLocationId);

} // namespace search
