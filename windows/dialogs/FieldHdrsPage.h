#pragma once
// The Columns page of the Preferences sheet: for a list kind chosen in the drop-down, the
// columns it may show beside the ones it shows, with Add, Delete, Move Up, Move Down and Reset.
// Every edit is kept as the list type's pending columns; OK applies them to the lists and
// saves the column settings; Cancel drops them. Reset brings back the default columns at once.
#include "platform/ui/wx/PropertySheet.h"

class CCollectApp;
class CBrindleDragListBox;
class CTextList;
class wxBitmapComboBox;
class wxButton;

class CFieldHdrsPage : public CPropertyPage {
public:
    enum ControlId {
        IDC_LIST_KIND = 1085,
        IDC_AVAILABLE = 1060,
        IDC_SHOWN = 1061,
        IDC_ADD = 1063,
        IDC_DELETE = 1062,
        IDC_MOVE_UP = 1064,
        IDC_MOVE_DOWN = 1065,
        IDC_RESET = 1066,
    };

    explicit CFieldHdrsPage(CCollectApp& app);

    void CreateControls() override;
    bool OnInitDialog() override;
    bool OnKillActive() override;
    void OnOK() override;
    void OnCancel() override;

    // The handlers of the page's controls, as a click reaches them.
    void OnListKindChanged();
    void OnAvailableSelectionChanged();
    void OnShownSelectionChanged();
    void OnAdd();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();
    void OnReset();

    // The list type of the selected list kind; -1 when none is selected.
    int GetSelectedListType() const;
    // Selects the list kind of a list type (false when the drop-down has none) and fills the lists.
    bool SelectListType(int listType);
    // The list of offered columns that belongs to a list type.
    static int OfferedColumnsListType(int listType);

    CTextList* GetAvailableList() const { return m_pAvailable; }
    CBrindleDragListBox* GetShownList() const { return m_pShown; }

private:
    void FillLists(int listType);
    void StorePendingColumns();
    void UpdateMoveButtons();
    void MoveSelected(int offset);

    CCollectApp& m_app;
    wxBitmapComboBox* m_pListKinds = nullptr;
    CTextList* m_pAvailable = nullptr;
    CBrindleDragListBox* m_pShown = nullptr;
    wxButton* m_pAdd = nullptr;
    wxButton* m_pDelete = nullptr;
    wxButton* m_pMoveUp = nullptr;
    wxButton* m_pMoveDown = nullptr;
    wxButton* m_pReset = nullptr;
};
