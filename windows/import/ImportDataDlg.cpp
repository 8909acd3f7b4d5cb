/*
 * Lets the user map the columns of a source file to destination fields and then runs the import.
 * ShowModal opens the source first and shows the window only if that worked. ReadSource rebuilds
 * the mapping and sample lists from the open source, and runs again whenever the target or the
 * source table changes, which discards the picks made so far. Each mapping row stands for one
 * source column and keeps its field code as item data, 0 meaning not imported; OnOK turns these
 * rows into the mapping by position.
 */
#include "windows/import/ImportDataDlg.h"

#include "document/app/CollectApp.h"
#include "widgets/controls/DialogPlacement.h"
#include "data/worksheet/WorksheetFile.h"
#include "windows/import/ImportListCtrl.h"
#include "platform/dao/DaoException.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/UserInterface.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

// Restoring and saving the placement must use the same section, or the saved position is not found
// again.
constexpr const char* kPlacementSection = "ImportDlg";
constexpr unsigned int kNoDestinationFieldsId = 775;
constexpr const char* kNoDataText = "The file appears to have no data.  Or Stowly cannot read the data";

// The "Import to" entries and the destination kind of each.
const import_fields::DestinationKind kTargetKinds[] = {
    import_fields::kItems,     import_fields::kDealers,  import_fields::kManufacturers,
    import_fields::kCustomers, import_fields::kInsurers, import_fields::kEmployees,
};

} // namespace

CImportDataDlg::CImportDataDlg(CCollectApp& app, bool headerRow, const wxString& sourcePath,
                               const wxString& separator, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Import Data", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_app(app), m_headerRow(headerRow), m_sourcePath(sourcePath), m_separator(separator) {
    CreateControls();
}

// Defined here, where the worksheet class is complete, as deleting m_source requires.
CImportDataDlg::~CImportDataDlg() = default;

void CImportDataDlg::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "&Import to:"), 0, wxALIGN_CENTER_VERTICAL);
    m_importTo = new wxChoice(this, IDC_IMPORT_TO);
    // The order must match kTargetKinds, because CurrentKind uses the selection as its index:
    // entry 2, "Manufacturers", gives kManufacturers, and entry 5, "Beneficiaries", gives
    // kEmployees.
    for (const char* entry :
         {"Asset Database", "Dealers", "Manufacturers", "Customers", "Insurers", "Beneficiaries"})
        m_importTo->Append(entry);
    grid->Add(m_importTo, 0, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "&Table or S&heet to Import from:"), 0,
              wxALIGN_CENTER_VERTICAL);
    m_sourceTable = new wxChoice(this, IDC_SOURCE_TABLE);
    grid->Add(m_sourceTable, 0, wxEXPAND);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);

    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    pathRow->Add(new wxStaticText(this, wxID_ANY, "Sample data from: "));
    m_path = new wxStaticText(this, IDC_SOURCE_PATH, wxString());
    pathRow->Add(m_path, 1);
    top->Add(pathRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    m_sample = new wxListCtrl(this, IDC_SAMPLE_LIST, wxDefaultPosition, wxSize(-1, 140),
                              wxLC_REPORT | wxBORDER_SUNKEN);
    top->Add(m_sample, 1, wxEXPAND | wxALL, 8);
    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    countRow->Add(new wxStaticText(this, wxID_ANY, "Estimated # of Rows:"));
    m_rowCount = new wxStaticText(this, IDC_ROW_COUNT, wxString(), wxDefaultPosition, wxSize(80, -1));
    countRow->Add(m_rowCount, 0, wxLEFT, 6);
    top->Add(countRow, 0, wxLEFT | wxRIGHT, 8);

    m_mapping = new CImportListCtrl(this, IDC_MAPPING_LIST);
    m_mapping->SetMinSize(wxSize(-1, 200));
    m_mapping->SetCaptionSource(Captions());
    top->Add(m_mapping, 1, wxEXPAND | wxALL, 8);

    auto* policyBox = new wxStaticBoxSizer(
        wxVERTICAL, this, "When an Imported Record has the same Asset # as an Existing Record");
    wxWindow* box = policyBox->GetStaticBox();
    // The ids of these buttons double as DuplicateAssetPolicy values: OnOK casts the id of the
    // chosen one, so ids and enum must change together.
    m_policy[0] =
        new wxRadioButton(box, IDC_REPLACE, "&Replace Data", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_policy[1] = new wxRadioButton(box, IDC_MERGE, "&Merge Data");
    m_policy[2] = new wxRadioButton(box, IDC_UNIQUE, "Create a new Record with a unique Asset #");
    m_policy[3] = new wxRadioButton(box, IDC_DUPLICATE, "Duplicate Data");
    auto* radios = new wxGridSizer(2, wxSize(12, 4));
    for (wxRadioButton* radio : m_policy)
        radios->Add(radio);
    policyBox->Add(radios, 0, wxALL, 4);
    policyBox->Add(
        new wxStaticText(box, wxID_ANY,
                         "Note:  Only applicable if 'Asset Num' has been selected as a Destination Field"),
        0, wxALL, 4);
    top->Add(policyBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    // Merging is the preset, the same policy OnOK starts from.
    m_policy[1]->SetValue(true);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "Ok"), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    SetMinSize(wxSize(545, 610));
    // Grows the window to the minimum but keeps a larger fitted size: 600 by 500 becomes 600 by
    // 610.
    SetSize(wxSize(std::max(GetSize().x, 545), std::max(GetSize().y, 610)));

    m_importTo->Bind(wxEVT_CHOICE, &CImportDataDlg::OnImportToChanged, this);
    m_sourceTable->Bind(wxEVT_CHOICE, &CImportDataDlg::OnSourceTableChanged, this);
    // The handlers do not skip the event, so wxDialog's own closing does not run and OnOK can keep
    // the window open by returning early.
    Bind(wxEVT_BUTTON, &CImportDataDlg::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CImportDataDlg::OnCancel, this, wxID_CANCEL);
}

// The returned function captures this dialog, so it must not be called after the dialog is gone.
// The mapping list holds one, but is a child window.
import_fields::CaptionSource CImportDataDlg::Captions() {
    return [this](long captionId, bool userOnly) {
        wxString caption;
        return m_app.GetFieldCaption(caption, captionId, userOnly);
    };
}

// With no selection the index is -1 and the result is kItems, so the kind can be asked for before
// the combo has been set.
import_fields::DestinationKind CImportDataDlg::CurrentKind() const {
    const int entry = m_importTo->GetSelection();
    return entry >= 0 && entry < int(std::size(kTargetKinds)) ? kTargetKinds[entry] : import_fields::kItems;
}

// Opens the file and fills the controls. Each failure clears m_source, so a later ShowModal tries
// again instead of working with a half-opened source.
bool CImportDataDlg::OpenSource() {
    ui::WaitCursor wait;
    controls::RestoreDialogPlacement(*this, kPlacementSection);
    try {
        m_source = std::make_unique<CWorksheetFile>(m_sourcePath, m_separator, false);
        if (!m_source->OpenSource(m_headerRow)) {
            // The text is fetched before the reset destroys the object that supplies it. An empty
            // text means the failure is returned without a message.
            const wxString error = m_source->GetLastErrorText();
            m_source.reset();
            if (!error.empty())
                AfxMessageBox(error);
            return false;
        }
        if (!m_source->IsAccessTable())
            ReadSource();
        FillSourceTableCombo();
        // Setting the selection from code sends no event, so the mapping list's kind and the lists
        // are brought up to date by hand. The selection comes before ReadSource, whose matching
        // depends on the kind.
        m_importTo->SetSelection(0);
        m_mapping->SetDestinationKind(import_fields::kItems);
        // The result is not tested: a source without rows shows its message, and the dialog still
        // opens so that another table can be chosen.
        ReadSource();
    } catch (const CDaoException& e) {
        AfxMessageBox(e.GetErrorMessage());
        m_source.reset();
        return false;
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Out of memory.");
        m_source.reset();
        return false;
    }
    return true;
}

// A source that is already open is reused. When opening fails, the caller gets the same answer as
// for a cancelled dialog.
int CImportDataDlg::ShowModal() {
    if (!m_source && !OpenSource())
        return wxID_CANCEL;
    return wxDialog::ShowModal();
}

// Needs an open source. Selecting the first name sends no event, so the caller has to read the
// table itself.
void CImportDataDlg::FillSourceTableCombo() {
    m_sourceTable->Clear();
    for (const wxString& name : m_source->GetTableNames())
        m_sourceTable->Append(name);
    if (m_sourceTable->GetCount() > 0)
        m_sourceTable->SetSelection(0);
    else
        m_sourceTable->Disable();
}

// Rebuilds both lists from the current table; m_source must be open. Returns false when there are
// no rows.
bool CImportDataDlg::ReadSource() {
    ui::WaitCursor wait;
    // Rows and columns both go, since the columns are inserted anew below and would otherwise pile
    // up with each reading.
    m_mapping->DeleteAllItems();
    m_mapping->DeleteAllColumns();
    m_sample->DeleteAllItems();
    m_sample->DeleteAllColumns();
    m_mapping->SetCaptionSource(Captions());
    const int rows = m_source->GetRowCount();
    // Both lists are empty at this point, so OK would find no destination and refuse to import.
    if (rows <= 0) {
        AfxMessageBox(kNoDataText);
        return false;
    }
    m_path->SetLabel(m_sourcePath);
    m_rowCount->SetLabel(wxString::Format("%d", rows));
    wxArrayString names;
    if (m_headerRow && rows >= 1) {
        m_source->CopyFieldNames(names);
    } else if (!m_headerRow && rows > 1) {
        // Made-up names count from 0: three columns become Field0, Field1 and Field2.
        for (int c = 0; c < m_source->GetColumnCount(); ++c)
            names.push_back(wxString::Format("Field%d", c));
    }
    // Each column gets half the width but at least 100: a width of 500 gives 250, one of 120 gives
    // 100.
    const int half = std::max(100, m_mapping->GetClientSize().x / 2);
    m_mapping->InsertColumn(0, "Source Field Names", wxLIST_FORMAT_LEFT, half);
    m_mapping->InsertColumn(1, "Destination Field (Click to Select)", wxLIST_FORMAT_LEFT, half);
    // Every source column gets a row, even one with an empty name, so that the row number remains
    // the column number OnOK relies on.
    for (size_t k = 0; k < names.size(); ++k) {
        const wxString name = names[k].Strip(wxString::both);
        const long row = m_mapping->InsertItem(long(k), name);
        // Code 0 marks the column as not imported until a match or the user sets another.
        m_mapping->SetItemData(row, 0);
        if (!name.empty())
            AutoMatchDestination(row, name);
    }
    for (size_t k = 0; k < names.size(); ++k)
        m_sample->InsertColumn(int(k), names[k].Strip(wxString::both), wxLIST_FORMAT_LEFT, 100);
    // Workbooks and CSV files fill the sample themselves; from other sources up to five rows are
    // fetched here.
    if (m_source->IsWorkbook() || m_source->IsCsvFile()) {
        m_source->FillSampleList(*m_sample);
    } else {
        const int n = std::min(rows, 5);
        for (int j = 0; j < n; ++j) {
            wxArrayString cells;
            // Row numbers start at 1 and the heading row takes the first, so j = 0 fetches row 2
            // with headings and row 1 without. A row that fails or is empty is passed over, which
            // also guarantees that cells[0] exists.
            if (!m_source->FetchRow(cells, m_headerRow ? j + 2 : j + 1) || cells.empty())
                continue;
            // Inserted at the current count rather than at j, so skipped rows leave no gaps.
            const long item = m_sample->InsertItem(m_sample->GetItemCount(), cells[0]);
            // Cells beyond the last sample column are dropped.
            for (size_t c = 1; c < cells.size() && int(c) < m_sample->GetColumnCount(); ++c)
                m_sample->SetItem(item, int(c), cells[c]);
        }
    }
    return true;
}

// Proposes a destination from the source name. Without a match the row keeps code 0. Two columns
// may get the same field here; OnOK catches that.
void CImportDataDlg::AutoMatchDestination(long row, const wxString& sourceName) {
    const import_fields::FieldTable table = import_fields::MatchTableFor(CurrentKind(), Captions());
    const int match = import_fields::AutoMatch(table, sourceName);
    if (match < 0)
        return;
    // The caption is what the user sees, the code is what OnOK reads, so both must be set
    // together.
    m_mapping->SetItem(row, 1, table[size_t(match)].caption);
    m_mapping->SetItemData(row, table[size_t(match)].code);
}

// Field codes belong to one destination kind, so the picks are thrown away and matched afresh for
// the new one.
void CImportDataDlg::OnImportToChanged(wxCommandEvent&) {
    ui::WaitCursor wait;
    m_mapping->SetDestinationKind(CurrentKind());
    ReadSource();
}

void CImportDataDlg::OnSourceTableChanged(wxCommandEvent&) {
    ui::WaitCursor wait;
    const wxString name = m_sourceTable->GetStringSelection();
    // When the sheet cannot be selected, the lists keep showing the previous one.
    if (!name.empty() && m_source->SelectSheet(name))
        ReadSource();
}

// Checks the mapping, runs the import and closes. A failed check returns before anything is
// imported and leaves the dialog open for correction.
void CImportDataDlg::OnOK(wxCommandEvent&) {
    // An in-place list may still be open over a row, and is closed before the rows are read.
    if (CInPlaceList* combo = m_mapping->GetOpenCombo())
        combo->Close(false);
    controls::SaveDialogPlacement(*this, kPlacementSection);
    import_run::ImportMapping mapping;
    int destinations = 0;
    const import_fields::FieldTable captions = import_fields::PickTableFor(CurrentKind(), Captions());
    for (long row = 0; row < m_mapping->GetItemCount(); ++row) {
        const FieldCode code = FieldCode(m_mapping->GetItemData(row));
        if (code != 0) {
            // Only real codes are compared, so many columns may stay unmapped: codes 5, 0, 0 pass,
            // while 5, 0, 5 stops at the third row.
            if (std::find(mapping.begin(), mapping.end(), code) != mapping.end()) {
                wxString caption = m_mapping->GetItemText(row, 1);
                AfxMessageBox("The '" + caption +
                              "' field is specified more than once as a Destination field...Please correct");
                return;
            }
            ++destinations;
        }
        // Zeros are stored as well, to keep the mapping's index equal to the source column: with
        // codes 0, 7 the second column goes to field 7.
        mapping.push_back(code);
    }
    if (destinations == 0) {
        AfxMessageBox(kNoDestinationFieldsId);
        return;
    }
    import_run::DuplicateAssetPolicy policy = import_run::kMergeData;
    for (wxRadioButton* radio : m_policy)
        if (radio->GetValue())
            policy = import_run::DuplicateAssetPolicy(radio->GetId());
    ui::WaitCursor wait;
    const import_run::ImportSource source{*m_source, m_headerRow};
    // Only items take the duplicate policy; for the other kinds the chosen button has no effect.
    if (CurrentKind() == import_fields::kItems) {
        import_run::ItemImportOptions options;
        options.policy = policy;
        options.caFile = m_caFile;
        m_outcome = import_run::ImportItems(m_app, source, mapping, options);
    } else {
        m_outcome = import_run::ImportRecords(m_app, CurrentKind(), source, mapping);
    }
    // Reached once the import has returned, whatever m_outcome holds, so OK tells the caller that
    // an import ran.
    EndModal(wxID_OK);
}

void CImportDataDlg::OnCancel(wxCommandEvent&) {
    // The placement is kept on cancel as well as on OK.
    controls::SaveDialogPlacement(*this, kPlacementSection);
    EndModal(wxID_CANCEL);
}
