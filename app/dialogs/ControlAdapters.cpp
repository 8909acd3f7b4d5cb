/*
 * Wraps wxWidgets item containers as two list adapters, one carrying numbers per row and one
 * carrying column pointers. The adapters keep no rows of their own, so counts, texts and row data
 * are read from the control on each call. AddString returns the row where the text landed, and
 * that row is the index to pass to SetItemData or SetCheck. In a sorted adapter a later AddString
 * can shift rows, so set a row's data before adding the next text.
 */
#include "app/dialogs/ControlAdapters.h"

#include <wx/checklst.h>

#include <wx/ctrlsub.h>
#include <wx/listbox.h>

// Scans for the first entry greater than the text, ignoring case, so an equal text goes after
// those already there: "box" into "Apple", "Box", "Cup" gives 2. The entries must already be in
// this order.
int SortedInsertIndex(const wxItemContainer& control, const wxString& text) {
    const int count = static_cast<int>(control.GetCount());
    int index = 0;
    while (index < count && control.GetString(index).CmpNoCase(text) <= 0)
        ++index;
    return index;
}

namespace {

int AddInPlace(wxItemContainer& control, const wxString& text, bool sorted) {
    if (!sorted)
        return control.Append(text);
    const int index = SortedInsertIndex(control, text);
    return index >= static_cast<int>(control.GetCount()) ? control.Append(text) : control.Insert(text, index);
}

bool IsValid(const wxItemContainer& control, int index) {
    return index >= 0 && index < static_cast<int>(control.GetCount());
}

} // namespace

// ---- CLookupComboAdapter ----

CLookupComboAdapter::CLookupComboAdapter(wxItemContainer& control, bool sorted)
    : m_control(control), m_sorted(sorted) {}

void CLookupComboAdapter::ResetContent() {
    m_control.Clear();
}

int CLookupComboAdapter::AddString(const wxString& text) {
    return AddInPlace(m_control, text, m_sorted);
}

int CLookupComboAdapter::InsertString(int index, const wxString& text) {
    // The position is taken as given even in a sorted adapter; -1 or a row past the end appends.
    if (index < 0 || index >= static_cast<int>(m_control.GetCount()))
        return m_control.Append(text);
    return m_control.Insert(text, index);
}

void CLookupComboAdapter::SetItemData(int index, long data) {
    // The number itself is stored in the pointer slot, so nothing is allocated or has to be freed.
    if (IsValid(m_control, index))
        m_control.SetClientData(index, reinterpret_cast<void*>(static_cast<wxIntPtr>(data)));
}

long CLookupComboAdapter::GetItemData(int index) const {
    // A result of 0 can mean a bad index, a control without row data, or a stored zero.
    if (!IsValid(m_control, index) || !m_control.HasClientUntypedData())
        return 0;
    return static_cast<long>(reinterpret_cast<wxIntPtr>(m_control.GetClientData(index)));
}

int CLookupComboAdapter::FindStringExact(const wxString& text) const {
    return m_control.FindString(text, false);
}

int CLookupComboAdapter::GetCount() const {
    return static_cast<int>(m_control.GetCount());
}

wxString CLookupComboAdapter::GetText(int index) const {
    return IsValid(m_control, index) ? m_control.GetString(index) : wxString();
}

int CLookupComboAdapter::GetCurSel() const {
    // GetSelection is meant for single-selection lists, so a multiple-selection list box reports
    // the first of its selected rows instead.
    if (const auto* list = dynamic_cast<const wxListBox*>(&m_control); list && list->HasMultipleSelection()) {
        wxArrayInt selections;
        return list->GetSelections(selections) > 0 ? selections[0] : -1;
    }
    return m_control.GetSelection();
}

void CLookupComboAdapter::SetCurSel(int index) {
    // An index outside the list clears the selection.
    m_control.SetSelection(IsValid(m_control, index) ? index : wxNOT_FOUND);
}

// ---- CColumnListBoxAdapter ----

CColumnListBoxAdapter::CColumnListBoxAdapter(wxListBox& listBox, bool sorted) : m_listBox(listBox), m_sorted(sorted) {}

void CColumnListBoxAdapter::ResetContent() {
    m_listBox.Clear();
}

int CColumnListBoxAdapter::AddString(const wxString& text) {
    return AddInPlace(m_listBox, text, m_sorted);
}

// The control keeps the bare pointer and never deletes it, so the column must outlive its row.
void CColumnListBoxAdapter::SetItemData(int index, CColumnInfo* column) {
    if (IsValid(m_listBox, index))
        m_listBox.SetClientData(index, column);
}

int CColumnListBoxAdapter::GetCount() const {
    return static_cast<int>(m_listBox.GetCount());
}

void CColumnListBoxAdapter::SetCheck(int index, bool checked) {
    if (auto* checkList = dynamic_cast<wxCheckListBox*>(&m_listBox); checkList && IsValid(m_listBox, index))
        checkList->Check(unsigned(index), checked);
}

CColumnInfo* CColumnListBoxAdapter::GetItemData(int index) const {
    if (!IsValid(m_listBox, index) || !m_listBox.HasClientUntypedData())
        return nullptr;
    return static_cast<CColumnInfo*>(m_listBox.GetClientData(index));
}
