/*
 * Builds and runs the dialog in which the user picks the fields, widths, format and font of a list
 * print or its preview; the printing itself is left to the caller. DoModal creates the controls
 * once, filled from the header manager and the members, and then shows them. While it is open, the
 * fields to print live as rows that carry CColumnInfo pointers, and moves and width changes go
 * through those columns. OnOK stores the rows back under the print list type and copies the
 * controls into the members for the caller. The font takes another path: it goes to the font store
 * as soon as it is chosen.
 */
#include "windows/printing/lists/ListPrintDialog.h"

#include "core/app/AppCore.h"
#include "widgets/adapters/ControlAdapters.h"
#include "domain/columns/ColumnInfo.h"
#include "domain/columns/ColumnsApp.h"
#include "domain/columns/HeaderMgr.h"
#include "widgets/controls/FieldLists.h"
#include "platform/ui/Prompt.h"
#include "windows/printing/lists/PrintFontChoice.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/fontdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Decides the starting state of the totals box only. Type 45 starts with totals off, yet
// CreateControls leaves its box enabled; for 26 and 47 the box is also disabled.
bool HasNoTotals(int listType) {
    return listType == 26 || listType == 45 || listType == 47;
}

} // namespace

// ---- CPrintFieldsListCtrl ----

CPrintFieldsListCtrl::CPrintFieldsListCtrl(wxWindow* parent, wxWindowID id)
    : wxListView(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT) {}

int CPrintFieldsListCtrl::GetClientWidth() const {
    return wxListView::GetClientSize().x;
}

// The toolkit returns the new column's index, or -1 on failure, which becomes false here.
bool CPrintFieldsListCtrl::InsertColumn(int position, const wxString& text, int width) {
    return wxListView::InsertColumn(position, text, wxLIST_FORMAT_LEFT, width) >= 0;
}

// The last argument is ignored; the result is the row the item really got, or -1 on failure.
int CPrintFieldsListCtrl::InsertItem(int index, const wxString& text, int) {
    return int(wxListView::InsertItem(index, text));
}

void CPrintFieldsListCtrl::SetItemText(int index, int subItem, const wxString& text) {
    SetItem(index, subItem, text);
}

// The row keeps the bare pointer as its item data. The list does not own the column, so deleting a
// row leaves the column alive and it can be inserted again.
void CPrintFieldsListCtrl::SetItemData(int index, CColumnInfo* column) {
    wxListView::SetItemPtrData(index, reinterpret_cast<wxUIntPtr>(column));
}

CColumnInfo* CPrintFieldsListCtrl::GetItemData(int index) const {
    return reinterpret_cast<CColumnInfo*>(wxListView::GetItemData(index));
}

// Adds a signed amount to the width of the first selected field, in the column object and in the
// row's width cell. Without a selection, or for a row without a column, nothing happens.
void CPrintFieldsListCtrl::SetSelectedFieldNumber(int amount) {
    const long row = GetFirstSelected();
    if (row < 0)
        return;
    CColumnInfo* column = GetItemData(int(row));
    if (!column)
        return;
    // A width is kept within what a print width holds, so narrowing 0 gives 0.
    const int width = std::clamp(int(column->GetWidth()) + amount, 0, 0xFFFF);
    // The clamp makes this cast lossless: at 65535 another +1 stays 65535 instead of wrapping to
    // 0.
    column->SetWidth(std::uint16_t(width));
    SetItem(row, 0, wxString::Format("%d", width));
}

// Each deletion shifts the rows below it, so the search starts again from the top every time. With
// rows 1 and 3 of five selected, row 1 goes, the old row 3 is now row 2 and goes next, and last
// ends as 2.
void CPrintFieldsListCtrl::RemoveSelectedFields() {
    long last = -1;
    for (long row = GetFirstSelected(); row >= 0; row = GetFirstSelected()) {
        DeleteItem(row);
        last = row;
    }
    // Selects the row that moved into the gap, or the new last row if the end was removed, so
    // repeated clicks on Unselect keep working. When nothing was selected, last is still -1 and
    // the list is left alone.
    if (last >= 0 && wxListView::GetItemCount() > 0) {
        const long row = std::min<long>(last, wxListView::GetItemCount() - 1);
        Select(row);
        Focus(row);
    }
}

// ---- COrvanePrintDlg ----

COrvanePrintDlg::COrvanePrintDlg(CAppCore& core, CColumnsApp& columns, bool preview, bool,
                                 int availableListType, int printListType, long, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, preview ? "Print Preview" : "Print", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_bPreview(preview ? 1 : 0), m_nAvailableListType(availableListType), m_nPrintListType(printListType),
      m_core(core), m_columns(columns) {
    m_bShowTotals = HasNoTotals(availableListType) ? 0 : 1;
    // Without a stored font m_printFont stays invalid, and the font dialog then opens on its own
    // default.
    if (const CPrintFontStore* store = CPrintFontStore::OfApp(&m_core))
        if (const PrintFontDescription* font = store->GetPrintFont())
            m_printFont = printfont::MakeFont(*font);
}

void COrvanePrintDlg::CreateControls() {
    // Makes a second call harmless: DoModal always calls this, even if the controls were created
    // earlier.
    if (m_bCreated)
        return;
    m_bCreated = true;
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;

    auto* top = new wxFlexGridSizer(3, gap, gap);
    top->AddGrowableCol(1);
    top->Add(new wxStaticText(this, wxID_ANY, "&Title:"), 0, wxALIGN_CENTRE_VERTICAL);
    top->Add(new wxTextCtrl(this, IDC_TITLE), 1, wxEXPAND);
    auto* font = new wxButton(this, IDC_FONT, "&Font...");
    font->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedFont(); });
    top->Add(font);

    auto* format = new wxStaticBoxSizer(wxVERTICAL, this, "Report Format");
    wxWindow* box = format->GetStaticBox();
    // wxRB_GROUP starts the group that the next two buttons join, so exactly one format is chosen
    // at a time.
    auto* catalog = new wxRadioButton(box, IDC_CATALOG, "Catalo&g Format (4 Records per Page)",
                                      wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* detailed = new wxRadioButton(box, IDC_DETAILED, "&Detailed (4 Records per Page, No Images)");
    auto* table = new wxRadioButton(box, IDC_TABLE, "&Table Format");
    catalog->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBnClickedCatalogFormat(); });
    table->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnBnClickedTableFormat(); });
    for (wxRadioButton* radio : {catalog, detailed, table})
        format->Add(radio, 0, wxALL, gap / 2);
    auto* options = new wxBoxSizer(wxVERTICAL);
    options->Add(new wxCheckBox(this, IDC_SHOW_TOTALS, "Show &Totals"), 0, wxBOTTOM, gap);
    options->Add(new wxCheckBox(this, IDC_SELECTED_ONLY, "Print Selected Items Onl&y"), 0, wxBOTTOM, gap);
    auto* choices = new wxBoxSizer(wxHORIZONTAL);
    choices->Add(format, 1, wxEXPAND | wxRIGHT, gap * 2);
    choices->Add(options, 0, wxALIGN_CENTRE_VERTICAL);

    // The fields: available ones, the buttons between, the fields to print with their widths.
    auto* fields = new wxBoxSizer(wxHORIZONTAL);
    auto* available = new wxBoxSizer(wxVERTICAL);
    available->Add(new wxStaticText(this, wxID_ANY, "Available Fields:"));
    m_pAvailable = new CTextList;
    m_pAvailable->Create(this, IDC_AVAILABLE_FIELDS, wxDefaultPosition,
                         ConvertDialogToPixels(wxSize(110, 110)));
    available->Add(m_pAvailable, 1, wxEXPAND | wxTOP, gap / 2);
    fields->Add(available, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    // The field buttons differ only in id, text and handler, so one loop builds them in this order
    // from top to bottom.
    const struct {
        int id;
        const char* text;
        void (COrvanePrintDlg::*handler)();
    } fieldButtons[] = {{IDC_SELECT, "Sele&ct >>", &COrvanePrintDlg::SelectFields},
                        {IDC_UNSELECT, "<< &Unselect", &COrvanePrintDlg::OnBnClickedUnselect},
                        {IDC_MOVE_UP, "Move U&p", &COrvanePrintDlg::OnBnClickedMoveUp},
                        {IDC_MOVE_DOWN, "Move &Down", &COrvanePrintDlg::OnBnClickedMoveDown}};
    buttons->AddStretchSpacer();
    for (const auto& b : fieldButtons) {
        auto* button = new wxButton(this, b.id, b.text);
        // The handler is captured by value because the table is local and gone by the time a
        // button is clicked.
        button->Bind(wxEVT_BUTTON, [this, handler = b.handler](wxCommandEvent&) { (this->*handler)(); });
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, gap);
    }
    auto* width = new wxBoxSizer(wxHORIZONTAL);
    auto* spin = new wxSpinButton(this, IDC_COLUMN_WIDTH, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // Only the direction of a click matters. Both handlers veto the change, so the value stays at
    // 0 and neither arrow ever reaches the end of the range.
    spin->SetRange(-1000000, 1000000);
    spin->SetValue(0);
    // The up arrow widens the selected field by 1, the down arrow narrows it.
    spin->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& event) {
        OnDeltaposColumnWidth(-1);
        event.Veto();
    });
    spin->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& event) {
        OnDeltaposColumnWidth(1);
        event.Veto();
    });
    width->Add(spin, 0, wxALIGN_CENTRE_VERTICAL);
    width->Add(new wxStaticText(this, wxID_ANY, "+/-  Column Width"), 0, wxLEFT | wxALIGN_CENTRE_VERTICAL,
               gap);
    buttons->Add(width, 0, wxTOP, gap);
    buttons->AddStretchSpacer();
    fields->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT, gap * 2);

    auto* toPrint = new wxBoxSizer(wxVERTICAL);
    toPrint->Add(new wxStaticText(this, wxID_ANY, "Fields to print:"));
    m_pFieldsToPrint = new CPrintFieldsListCtrl(this, IDC_FIELDS_TO_PRINT);
    m_pFieldsToPrint->SetMinSize(ConvertDialogToPixels(wxSize(130, 110)));
    toPrint->Add(m_pFieldsToPrint, 1, wxEXPAND | wxTOP, gap / 2);
    fields->Add(toPrint, 1, wxEXPAND);

    auto* ok = new wxButton(this, wxID_OK, m_bPreview ? "Pre&view" : "&Print...");
    ok->SetDefault();
    // The handler does not skip the event, so the dialog's default OK handling does not run and
    // OnOK can keep the window open.
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
    auto* bar = new wxStdDialogButtonSizer;
    bar->AddButton(ok);
    bar->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    bar->Realize();

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 0, wxEXPAND | wxALL, gap * 2);
    column->Add(choices, 0, wxEXPAND | wxLEFT | wxRIGHT, gap * 2);
    column->Add(fields, 1, wxEXPAND | wxALL, gap * 2);
    column->Add(bar, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizerAndFit(column);

    // The events of the lists.
    m_pAvailable->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        wxArrayInt selections;
        FindWindow(IDC_SELECT)->Enable(m_pAvailable->GetSelections(selections) > 0);
    });
    m_pAvailable->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { SelectFields(); });
    // Bound once all the controls exist, since UpdateFieldButtons looks the buttons up by id and
    // uses them without a null check.
    m_pFieldsToPrint->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateFieldButtons(); });
    m_pFieldsToPrint->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateFieldButtons(); });

    // The contents.
    m_pAvailable->RegisterDropTarget();
    m_pFieldsToPrint->Initialize();
    // Two list types are at work: the available one chooses what is offered on the left, the print
    // one chooses the stored set shown on the right.
    CColumnListBoxAdapter availableBox(*m_pAvailable, true);
    m_columns.GetHeaderMgr().FillAvailableFieldsListBox(m_nAvailableListType, availableBox);
    m_columns.GetHeaderMgr().FillColumnPickerList(m_nPrintListType, *m_pFieldsToPrint);
    // The order of the columns matters: the width is written to column 0, and SelectFields
    // compares headings in column 1.
    if (m_pFieldsToPrint->GetColumnCount() == 0) {
        m_pFieldsToPrint->InsertColumn(0, "Width", 60);
        m_pFieldsToPrint->InsertColumn(1, "Heading", 160);
    }
    // The members are the starting values, so whatever a caller wants preset must be set before
    // the controls are created.
    static_cast<wxTextCtrl*>(FindWindow(IDC_TITLE))->SetValue(m_strTitle);
    static_cast<wxCheckBox*>(FindWindow(IDC_SHOW_TOTALS))->SetValue(m_bShowTotals != 0);
    static_cast<wxCheckBox*>(FindWindow(IDC_SELECTED_ONLY))->SetValue(m_bPrintSelectedOnly != 0);
    (m_bCatalog ? catalog : m_bDetailed ? detailed : table)->SetValue(true);
    // Comes after the radio buttons are set, because it reads the catalog button to decide what to
    // enable.
    UpdateFieldButtons();
    FindWindow(IDC_SELECT)->Enable(false);
    // Type 26 loses totals and the catalog format but keeps the detailed one; type 47 loses all
    // three.
    const bool noTotals = m_nAvailableListType == 26 || m_nAvailableListType == 47;
    FindWindow(IDC_SHOW_TOTALS)->Enable(!noTotals);
    catalog->Enable(!noTotals);
    detailed->Enable(m_nAvailableListType != 47);
    // The fixed field sets print their own columns.
    if (m_nPrintListType == 31 || m_nPrintListType == 35) {
        // Fields can be neither added nor removed here, but they can still be reordered and
        // resized.
        m_pAvailable->Disable();
        FindWindow(IDC_UNSELECT)->Disable();
        FindWindow(IDC_SELECT)->Disable();
        detailed->Disable();
    }
    if (m_bCatalog)
        EnableFieldPickers(false);
    // The columns were made before the list had its size.
    const int listWidth = m_pFieldsToPrint->GetClientSize().x;
    if (m_pFieldsToPrint->GetColumnCount() >= 2 && listWidth > 0) {
        // The second column takes the rest of the division, so both fill the list exactly: a width
        // of 290 gives 96 and 194.
        m_pFieldsToPrint->SetColumnWidth(0, listWidth / 3);
        m_pFieldsToPrint->SetColumnWidth(1, listWidth - listWidth / 3);
    }
    CentreOnParent();
}

int COrvanePrintDlg::DoModal() {
    CreateControls();
    return ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

// Copies the chosen available fields into the print list, in front of its first selected row. The
// available list keeps its entries, so Unselect has nothing to put back.
void COrvanePrintDlg::SelectFields() {
    if (m_pAvailable->GetCount() == 0)
        return;
    // This is -1 when no row is selected; it is then passed on unchanged for every field.
    long insertAt = m_pFieldsToPrint->GetFirstSelected();
    wxArrayInt selections;
    m_pAvailable->GetSelections(selections);
    for (int entry : selections) {
        // A field counts as present when its heading matches, so two different columns with the
        // same caption cannot both be added.
        const wxString caption = m_pAvailable->GetString(unsigned(entry));
        bool present = false;
        for (int row = 0; row < m_pFieldsToPrint->GetItemCount() && !present; ++row)
            present = m_pFieldsToPrint->GetItemText(row, 1) == caption;
        if (present)
            continue;
        auto* column = static_cast<CColumnInfo*>(m_pAvailable->GetClientData(unsigned(entry)));
        if (!column)
            continue;
        column->InsertIntoList(int(insertAt), *m_pFieldsToPrint);
        // Keeps the fields in their listed order: with row 2 selected, three new ones are inserted
        // at 2, 3 and 4. Skipped entries do not advance it.
        if (insertAt >= 0)
            ++insertAt;
    }
    UpdateFieldButtons();
}

void COrvanePrintDlg::OnBnClickedUnselect() {
    m_pFieldsToPrint->RemoveSelectedFields();
    UpdateFieldButtons();
}

void COrvanePrintDlg::OnBnClickedMoveUp() {
    const long row = m_pFieldsToPrint->GetFirstSelected();
    if (row > 0) {
        // The column must be fetched before the row is deleted, because afterwards this index
        // belongs to the next field. The selection then follows the field, so it can be moved
        // again at once.
        CColumnInfo* column = m_pFieldsToPrint->GetColumn(int(row));
        m_pFieldsToPrint->DeleteItem(row);
        column->InsertIntoList(int(row - 1), *m_pFieldsToPrint);
        m_pFieldsToPrint->Select(row - 1);
        m_pFieldsToPrint->Focus(row - 1);
        m_pFieldsToPrint->EnsureVisible(row - 1);
    }
    UpdateFieldButtons();
}

void COrvanePrintDlg::OnBnClickedMoveDown() {
    const long row = m_pFieldsToPrint->GetFirstSelected();
    if (row >= 0 && row + 1 < m_pFieldsToPrint->GetItemCount()) {
        CColumnInfo* column = m_pFieldsToPrint->GetColumn(int(row));
        m_pFieldsToPrint->DeleteItem(row);
        // After the deletion the next field has moved up to row, so row + 1 lies just behind it:
        // moving A in A, B, C leaves B, C and then gives B, A, C.
        column->InsertIntoList(int(row + 1), *m_pFieldsToPrint);
        m_pFieldsToPrint->Select(row + 1);
        m_pFieldsToPrint->Focus(row + 1);
        m_pFieldsToPrint->EnsureVisible(row + 1);
    }
    UpdateFieldButtons();
}

// Takes the spin control's sense of direction, where up is negative, and turns it round: -1 widens
// the field by 1.
void COrvanePrintDlg::OnDeltaposColumnWidth(int delta) {
    m_pFieldsToPrint->SetSelectedFieldNumber(-delta);
}

// Must run after every change to the rows, the selection or the format. The first selected row
// decides, and -1 disables all three buttons.
void COrvanePrintDlg::UpdateFieldButtons() {
    const long row = m_pFieldsToPrint->GetFirstSelected();
    const bool pickers =
        !FindWindow(IDC_CATALOG) || !static_cast<wxRadioButton*>(FindWindow(IDC_CATALOG))->GetValue();
    FindWindow(IDC_UNSELECT)->Enable(row >= 0 && pickers && m_nPrintListType != 31 && m_nPrintListType != 35);
    FindWindow(IDC_MOVE_UP)->Enable(row >= 0 && pickers);
    FindWindow(IDC_MOVE_DOWN)->Enable(row >= 0 && row + 1 < m_pFieldsToPrint->GetItemCount() && pickers);
}

// Switches the whole field area together, including the width arrows and the font button. Ids
// without a control are passed over.
void COrvanePrintDlg::EnableFieldPickers(bool enable) {
    for (int id : {int(IDC_FIELDS_TO_PRINT), int(IDC_AVAILABLE_FIELDS), int(IDC_UNSELECT), int(IDC_SELECT),
                   int(IDC_MOVE_UP), int(IDC_MOVE_DOWN), int(IDC_COLUMN_WIDTH), int(IDC_FONT)})
        if (wxWindow* control = FindWindow(id))
            control->Enable(enable);
}

void COrvanePrintDlg::OnBnClickedFont() {
    wxFontData data;
    if (m_printFont.IsOk())
        data.SetInitialFont(m_printFont);
    data.EnableEffects(false);
    // Offers the one size the list print accepts; the check after the dialog still covers a
    // chooser that returns another.
    data.SetRange(10, 10);
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxFont chosen = dialog.GetFontData().GetChosenFont();
    // The list prints at 10 points: another size is refused.
    if (!chosen.IsOk() || chosen.GetPointSize() != 10) {
        AfxMessageBox("The list print font is 10 points. Choose the size 10.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ApplyChosenFont(chosen);
}

// An invalid font clears the stored choice by passing null to the store.
void COrvanePrintDlg::ApplyChosenFont(const wxFont& chosen) {
    m_printFont = chosen;
    // The choice is the application's at once: it outlasts a Cancel of this dialog, and the
    // print font file keeps it for the next run.
    if (CPrintFontStore* store = CPrintFontStore::OfApp(&m_core))
        store->SetPrintFont(
            chosen.IsOk() ? std::make_unique<PrintFontDescription>(printfont::Describe(chosen)) : nullptr);
}

// Needs the controls to exist. The three format members follow one radio group, so no more than
// one of them becomes 1.
void COrvanePrintDlg::ReadChoices() {
    m_strTitle = static_cast<wxTextCtrl*>(FindWindow(IDC_TITLE))->GetValue();
    m_bShowTotals = static_cast<wxCheckBox*>(FindWindow(IDC_SHOW_TOTALS))->GetValue() ? 1 : 0;
    m_bPrintSelectedOnly = static_cast<wxCheckBox*>(FindWindow(IDC_SELECTED_ONLY))->GetValue() ? 1 : 0;
    m_bCatalog = static_cast<wxRadioButton*>(FindWindow(IDC_CATALOG))->GetValue() ? 1 : 0;
    m_bDetailed = static_cast<wxRadioButton*>(FindWindow(IDC_DETAILED))->GetValue() ? 1 : 0;
    m_bTable = static_cast<wxRadioButton*>(FindWindow(IDC_TABLE))->GetValue() ? 1 : 0;
}

void COrvanePrintDlg::OnOK() {
    // Without a field to print there is nothing to lay out.
    if (m_pFieldsToPrint->GetItemCount() == 0)
        return;
    // Stored before the dialog ends, and only on OK; with an empty list the return above keeps the
    // dialog open and the stored set unchanged.
    m_columns.GetHeaderMgr().StoreSelectedColumns(m_nPrintListType, *m_pFieldsToPrint);
    ReadChoices();
    // EndModal is valid only while the modal loop runs; otherwise just the return code is set and
    // the window stays as it is.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}
