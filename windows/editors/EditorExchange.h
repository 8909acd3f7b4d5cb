#pragma once
// What the editors' pages and dialogs share: the exchange of an edit with a column of a record
// set in which an empty edit stands for a Null column, the colour of required edits, and the
// labelled edits the forms are built of.
#include <wx/colour.h>
#include <wx/string.h>

class CDaoRecordset;
class COleDateTime;
class CDataExchange;
class wxDialog;
class wxSizer;
class wxTextCtrl;
class wxWindow;

namespace editors {

// The background of an edit that must hold text before OK is enabled.
inline wxColour RequiredEditColour() {
    return wxColour(255, 250, 205);
}

// The text of an edit and a bound text member of the record set: loading shows a Null column
// as an empty edit; saving stores an empty edit as Null and any other text as typed.
void DDX_FieldText(CDataExchange* pDX, int id, wxString& value, CDaoRecordset* set);

// A date picker with a record's nullable date: loading shows a valid date after 0.0 and shows
// no date for anything else (a picker without the none state then keeps the date it shows);
// saving stores a picker without a date as the null date 0.0 and any other as its date without
// the time of day.
void DDX_RecordDate(CDataExchange* pDX, int id, COleDateTime& value);

// A label and an edit of that id in a two-column grid; the edit grows with the grid.
wxTextCtrl* AddLabelledEdit(wxWindow* parent, wxSizer* grid, int id, const wxString& label, long style = 0,
                            int lines = 1);
// The text of a control of the window, or an empty text without one.
wxString ControlText(wxWindow* window, int id);

// The record dialogs' ends: the result is set and a modal dialog's loop ended (a dialog shown
// without its loop hides); Cancel first drops the record's pending add or edit (a database
// error is reported).
void EndRecordDialog(wxDialog& dialog, int result);
void CancelRecordChange(CDaoRecordset* set);

} // namespace editors
