#pragma once
// The dialogs' list boxes and drop-down lists as the lookup helpers and the column manager fill
// and read them: each entry's item data is kept as the entry's client data.
#include "domain/columns/ColumnControls.h"
#include "records/lookups/LookupCombo.h"

class wxItemContainer;
class wxListBox;

// Entries with a long of item data (categories by ID, marketplaces by number).
class CLookupComboAdapter : public ILookupCombo {
public:
    // `sorted`: AddString puts an entry in alphabetical order, as a sorted list box does.
    CLookupComboAdapter(wxItemContainer& control, bool sorted);

    void ResetContent() override;
    int AddString(const wxString& text) override;
    int InsertString(int index, const wxString& text) override;
    void SetItemData(int index, long data) override;
    long GetItemData(int index) const override;
    int FindStringExact(const wxString& text) const override;
    int GetCount() const override;
    wxString GetText(int index) const override;
    // The first selected entry of a list box of several selections.
    int GetCurSel() const override;
    void SetCurSel(int index) override;

private:
    wxItemContainer& m_control;
    bool m_sorted;
};

// Entries that each stand for a column definition (a check list box also takes the ticks).
class CColumnListBoxAdapter : public IColumnListBox {
public:
    CColumnListBoxAdapter(wxListBox& listBox, bool sorted);

    void ResetContent() override;
    int AddString(const wxString& text) override;
    void SetItemData(int index, CColumnInfo* column) override;
    int GetCount() const override;
    CColumnInfo* GetItemData(int index) const override;
    void SetCheck(int index, bool checked) override;

private:
    wxListBox& m_listBox;
    bool m_sorted;
};

// The order of two entries of a sorted list: without regard to letter case, and numbers within
// them by their value, so that "User Field 2" comes before "User Field 10".
int CompareNatural(const wxString& a, const wxString& b);

// The index at which a sorted list puts `text`: after every entry that sorts before it or
// equal to it, in the order of CompareNatural.
int SortedInsertIndex(const wxItemContainer& control, const wxString& text);
