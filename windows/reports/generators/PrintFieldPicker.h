#pragma once
// The "Report Format" part of the report generators' dialogs: the available fields, the fields
// to print with their widths, and the buttons that move fields between them, reorder them and
// change a width. The chosen fields are the column set of a list type: filled from it when the
// dialog opens, stored back into it when the dialog asks.
#include "document/reports/generators/ReportProjectBlocks.h"

#include <vector>

class CColumnsApp;
class CPrintFieldsListCtrl;
class CTextList;
class wxButton;
class wxSizer;
class wxSpinButton;
class wxWindow;

class CPrintFieldPicker {
public:
    enum ControlId {
        IDC_COLUMN_WIDTH = 1009,
        IDC_AVAILABLE_FIELDS = 1068,
        IDC_SELECT = 1069,
        IDC_UNSELECT = 1070,
        IDC_MOVE_UP = 2073,
        IDC_MOVE_DOWN = 2074,
        IDC_FIELDS_TO_PRINT = 2140,
    };

    // The column sets are the columns part's (`columns`), which outlives the picker.
    CPrintFieldPicker(CColumnsApp& columns, int availableListType, int chosenListType)
        : m_columns(columns), m_nAvailableListType(availableListType), m_nChosenListType(chosenListType) {}

    // The controls on the parent, framed by the "Report Format" box; the sizer to place.
    wxSizer* Create(wxWindow* parent);
    // The available fields and the chosen list type's fields into the lists; the opening states.
    void Fill();

    // The commands, as the buttons and the lists reach them.
    void SelectFields();
    void Unselect();
    void MoveUp();
    void MoveDown();
    // A step of the width control: the selected field's width changes by the negated delta.
    void WidthStep(int delta);
    void UpdateButtons();

    // The chosen rows, in list order, as the projects take them.
    std::vector<generators::PrintField> ChosenFields() const;
    int ChosenCount() const;
    // The chosen rows become the column set of the chosen list type (when there is at least one).
    void StoreChosenFields();

    CTextList& Available() { return *m_pAvailable; }
    CPrintFieldsListCtrl& Chosen() { return *m_pChosen; }

private:
    // The fixed field sets print their own columns: no field can be added or removed.
    bool FixedFieldSet() const { return m_nChosenListType == 31 || m_nChosenListType == 35; }
    void MoveSelected(int by);

    CColumnsApp& m_columns;
    int m_nAvailableListType;
    int m_nChosenListType;
    wxWindow* m_pParent = nullptr;
    CTextList* m_pAvailable = nullptr;
    CPrintFieldsListCtrl* m_pChosen = nullptr;
    wxButton* m_pSelect = nullptr;
    wxButton* m_pUnselect = nullptr;
    wxButton* m_pMoveUp = nullptr;
    wxButton* m_pMoveDown = nullptr;
};
