/*
 * Moves values between the editors' controls and a record set's members, and builds and closes
 * their forms. The exchange functions follow the direction set in the CDataExchange: loading fills
 * the control, saving fills the member and, for text, also sets or clears the column's Null state.
 * The other helpers make labelled edits, read a control's text, end a dialog and drop a pending
 * change.
 */
#include "windows/editors/EditorExchange.h"

#include "widgets/controls/DateTimeCtrlEx.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/ui/wx/DataExchange.h"

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace editors {

void DDX_FieldText(CDataExchange* pDX, int id, wxString& value, CDaoRecordset* set) {
    DDX_Text(pDX, id, value);
    // The column is found by the member's address, so value must be the record set's own bound
    // member and not a copy.
    if (pDX->m_bSaveAndValidate && set && set->IsOpen())
        set->SetFieldNull(&value, value.empty());
}

void DDX_RecordDate(CDataExchange* pDX, int id, COleDateTime& value) {
    auto* picker = dynamic_cast<CDateTimeCtrlEx*>(pDX->PrepareCtrl(id));
    if (!picker)
        return;
    if (!pDX->m_bSaveAndValidate) {
        if (value.IsValid() && value.m_dt > 0.0)
            picker->SetDateTime(value);
        else if (picker->HasFlag(wxDP_ALLOWNONE))
            picker->SetNone();
    } else if (!picker->Validate()) {
        pDX->Fail(); // the field told the user that its text is no date
    } else if (!picker->HasDate()) {
        // The status is set after the value, because the assignment replaces the status as well.
        value = COleDateTime(0.0);
        value.SetStatus(COleDateTime::null);
    } else {
        value = picker->GetDate();
    }
}

wxTextCtrl* AddLabelledEdit(wxWindow* parent, wxSizer* grid, int id, const wxString& label, long style,
                            int lines) {
    auto* caption = new wxStaticText(parent, wxID_ANY, label);
    auto* edit = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, style);
    // With a character height of 16, two lines give a minimum height of 40.
    if (lines > 1)
        edit->SetMinSize(wxSize(-1, edit->GetCharHeight() * lines + 8));
    const int labelFlags = (style & wxTE_MULTILINE) ? wxALIGN_TOP | wxTOP : wxALIGN_CENTER_VERTICAL;
    grid->Add(caption, 0, labelFlags, 4);
    grid->Add(edit, 1, wxEXPAND);
    return edit;
}

wxString ControlText(wxWindow* window, int id) {
    auto* edit = dynamic_cast<wxTextCtrl*>(window ? window->FindWindow(id) : nullptr);
    return edit ? edit->GetValue() : wxString();
}

void EndRecordDialog(wxDialog& dialog, int result) {
    dialog.SetReturnCode(result);
    if (dialog.IsModal())
        dialog.EndModal(result);
    else
        dialog.Hide();
}

void CancelRecordChange(CDaoRecordset* set) {
    if (set && set->IsOpen() && set->GetEditMode() != dbEditNone)
        db::RunReported([&] { set->CancelUpdate(); });
}

} // namespace editors
