#include "windows/editors/InfoPageForm.h"

#include "windows/editors/EditorExchange.h"
#include "windows/editors/OrvanePropertySheet.h"
#include "platform/ui/wx/DataExchange.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace editors {

wxFlexGridSizer* AddInfoRows(wxWindow* form, const std::vector<InfoPageRow>& rows) {
    auto* grid = new wxFlexGridSizer(2, form->FromDIP(6), form->FromDIP(8));
    grid->AddGrowableCol(1, 1);
    for (const InfoPageRow& row : rows) {
        const long style = row.multiLine ? wxTE_MULTILINE : 0;
        wxTextCtrl* edit = AddLabelledEdit(form, grid, row.id, row.label, style, row.multiLine ? 6 : 1);
        if (row.maxChars > 0)
            LimitTextLength(edit, row.maxChars);
        if (row.multiLine)
            grid->AddGrowableRow(grid->GetItemCount() / 2 - 1, 1);
        if (row.hidden) {
            grid->Hide(grid->GetItemCount() - 2);
            grid->Hide(grid->GetItemCount() - 1);
        }
    }
    return grid;
}

void BindRequiredName(wxWindow* form, int nameId, std::function<void(bool)> enableOk) {
    wxWindow* name = form->FindWindow(nameId);
    if (!name)
        return;
    name->SetBackgroundColour(RequiredEditColour());
    auto update = [form, nameId, enableOk] { enableOk(!ControlText(form, nameId).empty()); };
    name->Bind(wxEVT_TEXT, [update](wxCommandEvent& event) {
        update();
        event.Skip();
    });
    update();
}

void BuildInfoPageForm(wxWindow* page, COrvanePropertySheet* sheet, const std::vector<InfoPageRow>& rows,
                       const wxString& note) {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    if (!note.empty()) {
        auto* text = new wxStaticText(page, wxID_ANY, note);
        text->Wrap(page->FromDIP(420));
        outer->Add(text, 0, wxLEFT | wxRIGHT | wxTOP, page->FromDIP(8));
    }
    outer->Add(AddInfoRows(page, rows), 1, wxEXPAND | wxALL, page->FromDIP(8));
    page->SetSizer(outer);
    if (!rows.empty())
        BindRequiredName(page, rows.front().id, [sheet](bool enable) {
            if (sheet)
                sheet->EnableOK(enable);
        });
}

} // namespace editors
