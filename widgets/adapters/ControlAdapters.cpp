/*
 * Puts a common add, find, select and read interface over wxWidgets list controls, so callers work
 * with indexes and item data and need not know the control. Neither adapter keeps entries of its
 * own: text, data and selection live in the referenced control, which must outlive the adapter.
 * Adding to a sorted adapter goes through AddInPlace to SortedInsertIndex, which places the text
 * by CompareNatural. An index from an earlier call can therefore go stale after a sorted insert,
 * so item data is best set with the index just returned.
 */
#include "widgets/adapters/ControlAdapters.h"

#include <wx/checklst.h>

#include <wx/ctrlsub.h>
#include <wx/listbox.h>
#include <wx/wxcrt.h>

// Walks both texts at once, taking a run of digits as one unit and other characters singly. "Field
// 2" against "Field 10" matches up to the digits, then gives -1 because 2 has fewer digits than
// 10. A result of 0 can also mean texts that differ only in letter case.
int CompareNatural(const wxString& a, const wxString& b) {
    size_t i = 0, j = 0;
    while (i < a.length() && j < b.length()) {
        if (wxIsdigit(a[i]) && wxIsdigit(b[j])) {
            // A run of digits against a run of digits: by value (leading zeros aside), then by
            // the length of the run.
            size_t endA = i, endB = j;
            while (endA < a.length() && wxIsdigit(a[endA]))
                ++endA;
            while (endB < b.length() && wxIsdigit(b[endB]))
                ++endB;
            size_t startA = i, startB = j;
            // Stops one short of the run's end, so "000" keeps a single "0" to compare and equals
            // "0" in value.
            while (startA + 1 < endA && a[startA] == '0')
                ++startA;
            while (startB + 1 < endB && b[startB] == '0')
                ++startB;
            // With leading zeros gone, the longer run is the larger number, and runs of equal
            // length compare correctly as text. Nothing is converted to an integer, so a run of
            // any length cannot overflow.
            if (endA - startA != endB - startB)
                return endA - startA < endB - startB ? -1 : 1;
            const int digits = a.Mid(startA, endA - startA).Cmp(b.Mid(startB, endB - startB));
            if (digits != 0)
                return digits;
            // Equal values with different zero padding still get a fixed order: "7" comes before
            // "007".
            if (endA - i != endB - j)
                return endA - i < endB - j ? -1 : 1;
            i = endA;
            j = endB;
            continue;
        }
        const wxUniChar ca = wxTolower(a[i]), cb = wxTolower(b[j]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // One text is a prefix of the other here, and the shorter one sorts first.
    if (i < a.length())
        return 1;
    if (j < b.length())
        return -1;
    return 0;
}

// A linear scan that stops at the first entry sorting after the text, so it relies on the entries
// already being in order. Because equal entries are passed over, duplicates keep the order in
// which they were added.
int SortedInsertIndex(const wxItemContainer& control, const wxString& text) {
    const int count = static_cast<int>(control.GetCount());
    int index = 0;
    while (index < count && CompareNatural(control.GetString(index), text) <= 0)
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
    // A negative or too large index means "at the end", whatever the sort setting; the sorted
    // order is not applied here.
    if (index < 0 || index >= static_cast<int>(m_control.GetCount()))
        return m_control.Append(text);
    return m_control.Insert(text, index);
}

void CLookupComboAdapter::SetItemData(int index, long data) {
    if (IsValid(m_control, index))
        m_control.SetClientData(index, reinterpret_cast<void*>(static_cast<wxIntPtr>(data)));
}

long CLookupComboAdapter::GetItemData(int index) const {
    // wxWidgets asserts when untyped data is read from a control that has none, hence the second
    // test. The result 0 thus stands for no data as well as for a stored 0.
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
    // GetSelection is not meant for list boxes with multiple selection, so those are asked for
    // their list of selections instead.
    if (const auto* list = dynamic_cast<const wxListBox*>(&m_control); list && list->HasMultipleSelection()) {
        wxArrayInt selections;
        return list->GetSelections(selections) > 0 ? selections[0] : -1;
    }
    return m_control.GetSelection();
}

void CLookupComboAdapter::SetCurSel(int index) {
    // An index out of range clears the selection instead of reaching the control.
    m_control.SetSelection(IsValid(m_control, index) ? index : wxNOT_FOUND);
}

// ---- CColumnListBoxAdapter ----

CColumnListBoxAdapter::CColumnListBoxAdapter(wxListBox& listBox, bool sorted)
    : m_listBox(listBox), m_sorted(sorted) {}

void CColumnListBoxAdapter::ResetContent() {
    m_listBox.Clear();
}

int CColumnListBoxAdapter::AddString(const wxString& text) {
    return AddInPlace(m_listBox, text, m_sorted);
}

void CColumnListBoxAdapter::SetItemData(int index, CColumnInfo* column) {
    // Stored as untyped client data, which the control does not delete: the column stays owned
    // elsewhere and must live as long as its entry is read.
    if (IsValid(m_listBox, index))
        m_listBox.SetClientData(index, column);
}

int CColumnListBoxAdapter::GetCount() const {
    return static_cast<int>(m_listBox.GetCount());
}

void CColumnListBoxAdapter::SetCheck(int index, bool checked) {
    // On a list box without check marks the cast yields null and the call does nothing.
    if (auto* checkList = dynamic_cast<wxCheckListBox*>(&m_listBox); checkList && IsValid(m_listBox, index))
        checkList->Check(unsigned(index), checked);
}

CColumnInfo* CColumnListBoxAdapter::GetItemData(int index) const {
    if (!IsValid(m_listBox, index) || !m_listBox.HasClientUntypedData())
        return nullptr;
    return static_cast<CColumnInfo*>(m_listBox.GetClientData(index));
}
