#pragma once
// CItemNotebookPage: the "Notebook" page of the record sheets (items, categories, locations,
// rooms, vehicles): the owner record's notebook entries with their total cost, added, edited
// and deleted at once in the data file. The owning sheet says which record kind owns the
// entries (COrvanePropertySheet::GetNotebookRecordKind). While the record is new, its entries
// wait under the Null marker and the sheet remembers them, to move them to the record's key once
// it is saved (or delete them when it is cancelled).
#include "windows/editors/OwnerRowsPage.h"

class CNotebookItemList;
class CNotebookItemSet;
class wxStaticText;

class CItemNotebookPage : public COwnerRowsPage {
public:
    enum : int {
        IDC_ENTRIES = 1238,
        IDC_ADD = 1116,
        IDC_EDIT = 1310,
        IDC_DELETE = 1117,
        IDC_TOTAL = 1311,
    };

    CItemNotebookPage();
    ~CItemNotebookPage() override;

    void CreateControls() override;
    bool OnInitDialog() override;
    // A stored record's entries are read again each time the page comes on top; a new
    // record's list keeps the entries made for it since its sheet last stored one.
    bool OnSetActive() override;
    void OnOK() override;

    // The buttons.
    void OnAdd();
    void OnEdit();
    void OnDelete();

    CNotebookItemList* GetList() const { return m_list; }
    wxString GetTotalText() const;

private:
    long OwnerKind() const;
    long OwnerId() const;
    void LoadEntries();
    // Stores the entry the dialog left in edit or add mode, signed with the user's name; false
    // after a reported failure.
    bool StoreEntry(CNotebookItemSet& entry);
    void UpdateTotal();

    CNotebookItemList* m_list = nullptr;
    wxStaticText* m_total = nullptr;
};
