#pragma once
// COrvanePrintDlg: the print choices of the main window's lists, shown before the printer
// dialog (and before a preview): the title, the report format (table, catalogue of 4 records a
// page, detailed), the fields to print with their order and widths, the list print font, the
// totals and whether only the selected rows print. The fields to print are the column set of
// one list type, replaced at OK; the available fields come from another list type.
// CPrintFieldsListCtrl is the list of the fields to print with their print widths.
#include "domain/columns/ColumnControls.h"

#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/listctrl.h>

class CAppCore;
class CColumnInfo;
class CColumnsApp;
class CTextList;
class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxSpinButton;
class wxTextCtrl;

class CPrintFieldsListCtrl : public wxListView, public IColumnRowList {
public:
    CPrintFieldsListCtrl(wxWindow* parent, wxWindowID id);
    // Nothing to set up; answers 0.
    int Initialize() { return 0; }
    // Adds `amount` to the print width of the first selected field (a width stays within 0 to
    // 65535) and shows the new width.
    void SetSelectedFieldNumber(int amount);
    // Deletes the selected rows; the row at the place of the last one deleted is then selected.
    void RemoveSelectedFields();
    // The definition of a row.
    CColumnInfo* GetColumn(int row) const { return GetItemData(row); }

    // IColumnRowList
    int GetClientWidth() const override;
    bool InsertColumn(int position, const wxString& text, int width) override;
    int GetItemCount() const override { return int(wxListView::GetItemCount()); }
    int InsertItem(int index, const wxString& text, int image) override;
    void SetItemText(int index, int subItem, const wxString& text) override;
    void SetItemData(int index, CColumnInfo* column) override;
    CColumnInfo* GetItemData(int index) const override;
};

class COrvanePrintDlg : public wxDialog {
public:
    enum ControlId {
        IDC_FIELDS_TO_PRINT = 2140,
        IDC_AVAILABLE_FIELDS = 1068,
        IDC_SELECT = 1069,
        IDC_UNSELECT = 1070,
        IDC_MOVE_UP = 2073,
        IDC_MOVE_DOWN = 2074,
        IDC_SHOW_TOTALS = 2139,
        IDC_CATALOG = 1243,
        IDC_DETAILED = 1244,
        IDC_TABLE = 1245,
        IDC_SELECTED_ONLY = 1246,
        IDC_TITLE = 2075,
        IDC_FONT = 2072,
        IDC_COLUMN_WIDTH = 1009,
    };

    // The print font is the application core's; the field sets are the columns part's.
    COrvanePrintDlg(CAppCore& core, CColumnsApp& columns, bool preview, bool setupOnly, int availableListType,
                    int printListType, long flags, wxWindow* parent);

    int DoModal();
    void CreateControls();

    // The handlers, as a click reaches them.
    void SelectFields();
    void OnBnClickedUnselect();
    void OnBnClickedMoveUp();
    void OnBnClickedMoveDown();
    void OnBnClickedCatalogFormat() { EnableFieldPickers(false); }
    void OnBnClickedTableFormat() { EnableFieldPickers(true); }
    void OnDeltaposColumnWidth(int delta);
    void OnBnClickedFont();
    // A font chosen in the font dialog becomes the list print font.
    void ApplyChosenFont(const wxFont& chosen);
    void OnOK();
    void UpdateFieldButtons();
    void EnableFieldPickers(bool enable);

    CPrintFieldsListCtrl& FieldsToPrint() { return *m_pFieldsToPrint; }
    CTextList& AvailableFields() { return *m_pAvailable; }

    // The choices, read back after OK; the caller sets the title (the document's) before.
    wxString m_strTitle;
    int m_bPreview = 0;
    int m_nAvailableListType;
    int m_nPrintListType;
    int m_bCatalog = 0, m_bTable = 1, m_bDetailed = 0;
    int m_bShowTotals = 1;
    int m_bPrintSelectedOnly = 0;
    // The list print font, from the application's when it has one; invalid while none was chosen.
    wxFont m_printFont;

private:
    void ReadChoices();

    CAppCore& m_core;
    CColumnsApp& m_columns;
    CPrintFieldsListCtrl* m_pFieldsToPrint = nullptr;
    CTextList* m_pAvailable = nullptr;
    bool m_bCreated = false;
};
