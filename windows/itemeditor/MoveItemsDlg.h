#pragma once
// CMoveCoinsDlg, "Move or Copy Items": moves or copies the items selected in an item list to
// a location or room chosen in a tree of the locations and their rooms (the special locations
// left out). For one selected item whose quantity is above 1, part of the quantity can move:
// a copy holding that quantity goes to the target and the source item keeps the rest. The
// moves are the location's and room's own (they record the changes); the target is the
// location manager's node of the chosen ID.
#include <wx/dialog.h>

class CCoinCollObject;
class CCollectApp;
class CTesselListView;
class wxCheckBox;
class wxSpinButton;
class wxTextCtrl;
class wxTreeCtrl;

class CMoveCoinsDlg : public wxDialog {
public:
    enum ControlId : int {
        IDC_COPY = 1077,
        IDC_TARGET_TREE = 1263,
        IDC_QUANTITY = 1634,
        IDC_QUANTITY_SPIN = 1635
    };
    static constexpr unsigned int IDS_QUANTITY_RANGE = 689; // "Enter a quantity from 1 to %1."

    // The places and the data file are those of the application given.
    explicit CMoveCoinsDlg(CCollectApp& app, wxWindow* parent = nullptr);

    void SetSourceList(CTesselListView* list) { m_pSourceList = list; }
    int DoModal();
    // The copy flag after OK: the box's state, and true after a partial move.
    bool GetCopy() const { return m_bCopy; }
    CCoinCollObject* GetTargetNode() const { return m_pTargetNode; }

    // ---- What a click reaches ----
    void OnInitDialog();
    void OnTreeSelectionChanged();
    // One step of the spin control: up raises, down lowers, within 1 .. the item's quantity.
    void OnQuantitySpin(bool up);
    void OnOK();
    wxTreeCtrl* GetTree() const { return m_pTree; }
    long GetItemQuantity() const { return m_nItemQuantity; }

private:
    void FillTree();
    long QuantityText() const;

    wxTreeCtrl* m_pTree = nullptr;
    wxCheckBox* m_pCopy = nullptr;
    wxTextCtrl* m_pQuantity = nullptr;
    wxSpinButton* m_pSpin = nullptr;
    CCollectApp& m_app;
    CTesselListView* m_pSourceList = nullptr;
    CCoinCollObject* m_pTargetNode = nullptr;
    bool m_bCopy = false;
    // The single selected item's quantity when above 1, else 0 (no partial move).
    long m_nItemQuantity = 0;
    long m_nQuantityToMove = 0;
};
