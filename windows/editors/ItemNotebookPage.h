#pragma once
// CItemNotebookPage: the "Notebook" page of the record sheets (items, categories, locations,
// rooms, vehicles): the owner record's notebook entries with their total cost, added, edited
// and deleted at once in the data file. The owning sheet says which record kind owns the
// entries (COrvanePropertySheet::GetNotebookRecordKind). While the record is new, its entries
// wait under the Null marker and the sheet remembers them, to move them to the record's key once
// it is saved (or delete them when it is cancelled).
#include "platform/ui/wx/PropertySheet.h"

class CDisplayRecord;
class CNotebookItemList;
class CNotebookItemSet;
class COrvanePropertySheet;
class wxStaticText;

class CItemNotebookPage : public CPropertyPage {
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

    // The record whose entries the page shows; given before the page is first shown. Without
    // one the page shows the entries of the record its sheet edits.
    void SetOwnerRecord(CDisplayRecord* owner) { m_pOwner = owner; }

    void CreateControls() override;
    bool OnInitDialog() override;
    // A stored record's entries are read again each time the page comes on top; a new
    // record's list keeps the entries made for it since its sheet last stored one.
    bool OnSetActive() override;
    void OnOK() override;
    // Apply of the item sheet stores the item from its General page; this page keeps its rows.
    bool OnApply() override;

    // The buttons.
    void OnAdd();
    void OnEdit();
    void OnDelete();

    CNotebookItemList* GetList() const { return m_list; }
    wxString GetTotalText() const;

private:
    COrvanePropertySheet* OwningSheet() const;
    CDisplayRecord* OwnerRecord() const;
    long OwnerKind() const;
    long OwnerId() const;
    void LoadEntries();
    // Stores the entry the dialog left in edit or add mode, signed with the user's name; false
    // after a reported failure.
    bool StoreEntry(CNotebookItemSet& entry);
    void UpdateButtons();
    void UpdateTotal();

    CDisplayRecord* m_pOwner = nullptr;
    CNotebookItemList* m_list = nullptr;
    wxStaticText* m_total = nullptr;
};
