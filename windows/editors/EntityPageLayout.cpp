#include "windows/editors/EntityPageLayout.h"

#include "widgets/adapters/ControlAdapters.h"
#include "data/datafile/views/AppDocument.h"
#include "document/doc/CollectDoc.h"
#include "windows/editors/EditorExchange.h"

#include <wx/ctrlsub.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace entity_layout {

FieldGroup::FieldGroup(wxWindow* page, const wxString& title) {
    m_grid = new wxFlexGridSizer(2, page->FromDIP(5), page->FromDIP(8));
    m_grid->AddGrowableCol(1, 1);
    if (title.empty()) {
        m_box = page;
        auto* plain = new wxBoxSizer(wxVERTICAL);
        plain->Add(m_grid, 1, wxEXPAND | wxALL, page->FromDIP(4));
        m_sizer = plain;
    } else {
        auto* boxed = new wxStaticBoxSizer(wxVERTICAL, page, title);
        boxed->Add(m_grid, 1, wxEXPAND | wxALL, page->FromDIP(4));
        m_box = boxed->GetStaticBox();
        m_sizer = boxed;
    }
}

void FieldGroup::Add(const wxString& label, wxWindow* control, bool hidden) {
    auto* caption = new wxStaticText(m_box, wxID_ANY, label);
    m_grid->Add(caption, 0, wxALIGN_CENTER_VERTICAL);
    m_grid->Add(control, 1, wxEXPAND);
    if (hidden) {
        caption->Hide();
        control->Hide();
    }
}

wxTextCtrl* FieldGroup::AddEdit(const wxString& label, int id, long style, int lines) {
    return editors::AddLabelledEdit(m_box, m_grid, id, label, style, lines);
}

void LimitTyping(wxWindow* control, int maxChars) {
    auto* entry = dynamic_cast<wxTextEntry*>(control);
    if (!entry || maxChars <= 0)
        return;
    control->Bind(wxEVT_CHAR, [entry, maxChars](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        const bool adds = key >= WXK_SPACE && key != WXK_DELETE && key < WXK_START && !event.HasModifiers();
        long from = 0, to = 0;
        entry->GetSelection(&from, &to);
        if (adds && static_cast<long>(entry->GetValue().length()) - (to - from) >= maxChars) {
            wxBell();
            return;
        }
        event.Skip();
    });
}

void SelectByData(wxItemContainer& control, long data) {
    CLookupComboAdapter entries(control, false);
    for (int index = 0; index < entries.GetCount(); ++index) {
        if (entries.GetItemData(index) == data) {
            control.SetSelection(index);
            return;
        }
    }
}

long SelectedData(const wxItemContainer& control, long none) {
    const int selected = control.GetSelection();
    if (selected == wxNOT_FOUND)
        return none;
    CLookupComboAdapter entries(const_cast<wxItemContainer&>(control), false);
    return entries.GetItemData(selected);
}

void RefreshItemListRows() {
    auto* document = dynamic_cast<CCollectDoc*>(&AppDocument());
    IListView* list = document ? document->GetItemListView() : nullptr;
    if (!list)
        return;
    list->SetRedraw(false);
    list->ClearRowCache();
    list->SetRedraw(true);
}

} // namespace entity_layout
