#pragma once
// The disposal dialog: the items to dispose of (the rows a list hands it, and every item that
// carries an asset number typed into it), the date they left service, the disposal method
// (chosen, or typed and then added to the methods), for a single item the quantity disposed, and
// a note. Only items with an asset number are disposed of here. With one item and a quantity
// below its own, OK splits that quantity off into a new item in the disposed assets; otherwise
// the caller disposes of the listed items (DisposeListedItems below).
#include "platform/ole/OleDateTime.h"

#include <cstdint>
#include <vector>
#include <wx/arrstr.h>
#include <wx/dialog.h>

class CCollectApp;
class CItemLst;
class CItemsSet;
class CDateTimeCtrlEx;
class CTesselListView;
class INavigationItemList;
class wxButton;
class wxComboBox;
class wxSpinButton;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;

class CDisposalDlg : public wxDialog {
public:
    enum ControlId : int {
        IDC_ITEMS = 1620,
        IDC_ASSET_NUMBER = 1728,
        IDC_REMOVE = 1729,
        IDC_METHOD = 1730,
        IDC_DATE = 1731,
        IDC_ADD = 1732,
        IDC_QUANTITY = 1767,
        IDC_QUANTITY_SPIN = 1768,
        IDC_NOTES = 1769,
        IDC_QUANTITY_LABEL = 1770,
    };
    static constexpr int kListType = 5;

    // The items, methods and places are those of the application given.
    // Empty, without a date.
    CDisposalDlg(CCollectApp& app, wxWindow* parent);
    // With one asset number, or several, and today's date.
    CDisposalDlg(CCollectApp& app, const wxString& assetNumber, wxWindow* parent);
    CDisposalDlg(CCollectApp& app, const wxArrayString& assetNumbers, wxWindow* parent);
    // With these items (by ID) and today's date: a list's selected rows, each listed alone even
    // where other items share its asset number. Items without an asset number are not listed,
    // and a message says how many were left out.
    CDisposalDlg(CCollectApp& app, const std::vector<long>& itemIds, wxWindow* parent);
    // The rows' item copies are freed with the dialog, whether it ended with OK or Cancel.
    ~CDisposalDlg() override;

    // The list view whose rows a single-item split refreshes afterwards.
    void SetListView(INavigationItemList* listView) { m_pListView = listView; }
    int ShowModal() override;

    // Lists every item carrying `text` as its asset number, or selects the row already listed
    // with it (without regard to case); a number no item carries is shown in a message.
    void AddAssetNumber(const wxString& text);

    // ---- Results, after OK ----
    const wxArrayString& GetAssetNumbers() const { return m_assetNumbersResult; }
    const std::vector<std::uint32_t>& GetIds() const { return m_idsResult; }
    const COleDateTime& GetDisposalDate() const { return m_disposalDate; }
    long GetDisposalMethodId() const { return m_disposalMethodId; }
    const wxString& GetNotes() const { return m_notes; }
    long GetQuantity() const { return m_quantity; }
    bool IsPartial() const { return m_partial; }

    // The controls, for the tests.
    CItemLst* GetItemList() const { return m_items; }
    wxTextCtrl* GetAssetNumberEdit() const { return m_assetNumber; }
    wxComboBox* GetMethodCombo() const { return m_method; }
    wxTextCtrl* GetQuantityEdit() const { return m_quantityEdit; }
    wxTextCtrl* GetNotesEdit() const { return m_notesEdit; }
    CDateTimeCtrlEx* GetDatePicker() const { return m_date; }
    wxButton* GetRemoveButton() const { return m_remove; }

private:
    void CreateControls();
    // The columns, the date, the methods and the start items, at the first showing.
    void FillOnce();
    void UpdateButtons();
    // The quantity is asked for while exactly one item is listed, and starts at what it holds.
    void UpdateQuantity();
    void ListStartItems();
    bool SelectRowByAssetNumber(const wxString& text);
    void InsertItemRow(CItemsSet* item);
    CItemsSet* RowItem(int row) const;
    void OnAdd();
    void OnRemove();
    void OnSpin(wxSpinEvent& event, int change);
    void OnQuantityChanged();
    void OnOK();
    void OnCancel();
    long ReadQuantity() const;

    CCollectApp& m_app;
    wxString m_assetNumberSingle;
    wxArrayString m_assetNumbersStart;
    std::vector<long> m_idsStart;
    COleDateTime m_disposalDate;
    long m_disposalMethodId = 0;
    long m_quantity = 0;
    wxString m_notes;
    bool m_partial = false;
    INavigationItemList* m_pListView = nullptr;
    wxArrayString m_assetNumbersResult;
    std::vector<std::uint32_t> m_idsResult;

    CItemLst* m_items = nullptr;
    wxTextCtrl* m_assetNumber = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_remove = nullptr;
    CDateTimeCtrlEx* m_date = nullptr;
    wxComboBox* m_method = nullptr;
    wxTextCtrl* m_quantityEdit = nullptr;
    wxSpinButton* m_spin = nullptr;
    wxStaticText* m_quantityLabel = nullptr;
    wxTextCtrl* m_notesEdit = nullptr;
    bool m_initialised = false;
    // The row count the quantity was last set for.
    int m_quantityRows = -1;
};

// The item list's dispose operation: the dialog opened for the selected rows' items and, on
// OK with items listed and no split, those items (and the items linked to them) disposed of
// once with a "Disposal" notebook entry each and their schedules and disposal values stored;
// then the list reads its rows again. Runs for the list's Dispose command and for rows dropped
// on the "Disposed Assets" location.
void DisposeListedItems(CTesselListView& list);
