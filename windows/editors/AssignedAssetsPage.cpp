/*
 * Shows the assets assigned to one employee or vehicle and lets the user jump from a row to that
 * asset in the main window. The derived pages supply the owner record and the constructor the
 * column of Assets that refers to it; BuildQuery joins the two into the SQL. OnInitDialog runs the
 * query and gives the list one record copy per row, which the page's destructor frees.
 * OnGoToRecord reads the selected copy, closes the sheet and selects the asset by its ID.
 */
#include "windows/editors/AssignedAssetsPage.h"

#include "domain/columns/ColumnsApp.h"
#include "domain/columns/HeaderMgr.h"
#include "widgets/controls/ProgressDlg.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "data/datafile/views/AppDocument.h"
#include "windows/lists/itemlist/ItemLst.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/VehicleSet.h"

#include <memory>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// The column name goes between brackets into BuildQuery's SQL, so it has to be a column of Assets
// that holds the owner's ID.
CAssignedAssetsPage::CAssignedAssetsPage(const char* assignmentColumn)
    : CPropertyPage("Assets assigned to"), m_assignmentColumn(assignmentColumn) {}

CAssignedAssetsPage::~CAssignedAssetsPage() {
    // The rows hold records handed over in OnInitDialog. The list is a child window, destroyed
    // only after this body has run, so it can still be used here; it is null if CreateControls
    // never ran.
    if (m_list)
        m_list->DeleteAllItemsAndData();
}

// BuildQuery takes the ID of this record and OnInitDialog its title; both accept null, giving ID 0
// and an empty title.
CDisplayRecord* CEmployeeAssetsPage::GetOwnerRecord() const {
    return m_pSet;
}

CDisplayRecord* CVehicleAssetsPage::GetOwnerRecord() const {
    return m_pSet;
}

void CAssignedAssetsPage::CreateControls() {
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* heading = new wxBoxSizer(wxHORIZONTAL);
    heading->Add(new wxStaticText(this, wxID_ANY, "Assets assigned to: "), 0, wxALIGN_CENTER_VERTICAL);
    auto* title = new wxStaticText(this, IDC_TITLE, wxString());
    title->SetFont(title->GetFont().Bold());
    heading->Add(title, 1, wxALIGN_CENTER_VERTICAL);
    outer->Add(heading, 0, wxEXPAND | wxALL, FromDIP(8));
    m_list = new CItemLst;
    // The same list type later picks the columns and the sort order, so heading, row content and
    // order belong together.
    m_list->SetListType(kListType);
    m_list->Create(this, IDC_ITEMS, wxDefaultPosition, wxDefaultSize, wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    m_list->SetMinSize(wxSize(FromDIP(560), FromDIP(300)));
    outer->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IDC_GO_TO_RECORD, "&Go to record"), 0);
    buttons->AddStretchSpacer();
    // Reassigning from here is not offered; the control stays hidden.
    auto* reassignLabel = new wxStaticText(this, wxID_ANY, "&Reassign to:");
    auto* reassign = new wxComboBox(this, IDC_REASSIGN);
    buttons->Add(reassignLabel, 0, wxALIGN_CENTER_VERTICAL);
    buttons->Add(reassign, 0);
    reassignLabel->Hide();
    reassign->Hide();
    outer->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(8));
    SetSizer(outer);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnGoToRecord(); }, IDC_GO_TO_RECORD);
}

// For owner 7, with deleted items in location 2 and disposed ones in 3, the condition is column =
// 7 AND LocationID <> 2 AND LocationID <> 3. A row whose LocationID is NULL drops out too, since
// SQL does not count NULL <> 2 as true. The probe supplies the SELECT part, which must not bring a
// WHERE of its own, and also serves the ORDER BY clause.
wxString CAssignedAssetsPage::BuildQuery(CDisplayRecord& probe) const {
    CLookupApp* app = AfxGetLookupApp();
    CDisplayRecord* owner = GetOwnerRecord();
    wxString sql = probe.GetSelectSQL(false);
    sql << " WHERE [Assets]"
        << "."
        << "[" << m_assignmentColumn << "] = " << (owner ? owner->GetID() : 0)
        << " AND [Assets].[LocationID] <> " << (app ? app->DataFile().GetDeletedItemsLocationID() : 0)
        << " AND [Assets].[LocationID] <> " << (app ? app->DataFile().GetDisposedLocationID() : 0);
    if (CColumnsApp* columns = AfxGetColumnsApp())
        sql << columns->GetHeaderMgr().GetOrderByClause(kListType, &probe);
    sql << ";";
    return sql;
}

bool CAssignedAssetsPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_progressShown = false;
    if (CColumnsApp* columns = AfxGetColumnsApp())
        columns->GetHeaderMgr().SetupListColumns(kListType, *m_list, true);
    CDisplayRecord* owner = GetOwnerRecord();
    if (auto* title = dynamic_cast<wxStaticText*>(FindWindow(IDC_TITLE)))
        title->SetLabel(owner ? owner->GetDisplayTitle() : wxString());

    CLookupApp* app = AfxGetLookupApp();
    CDaoDatabase* database = app ? app->DataFile().GetDatabase() : nullptr;
    std::unique_ptr<CProgressDlg> progress;
    bool filled = false;
    // Drawing is off while rows are added and comes back on below, outside the reported operation,
    // also when no rows were found.
    m_list->SetRedraw(false);
    db::RunReported([&] {
        CItemsSet items(database);
        items.Open(dbOpenDynaset, BuildQuery(items), dbSeeChanges);
        // An empty result must leave here, because MoveLast on a recordset without records is an
        // error in DAO. The filled flag then stays false and so does the method's result.
        if (items.IsEOF()) {
            items.Close();
            return;
        }
        // A DAO dynaset counts only the records visited so far, so the count needed for the
        // progress range is right only after moving to the end.
        items.MoveLast();
        const long count = items.GetRecordCount();
        if (count > kRowsWithoutProgress) {
            progress = std::make_unique<CProgressDlg>(IDS_IMPORTING_DATA);
            if (progress->Create(this)) {
                progress->CentreOnParent();
                progress->SetRange(0, static_cast<int>(count));
                m_progressShown = true;
            }
        }
        items.MoveFirst();
        long row = 0;
        while (!items.IsEOF()) {
            // The user closing the progress window ends the filling; its Cancel does not.
            if (progress && !progress->IsWindowAlive())
                break;
            // The recordset is a single moving cursor, so each row needs a copy of its own. The
            // unique_ptr frees the copy if CopyFrom throws; release then hands it to the list.
            // Inserting at the current item count appends, which keeps the order of the query.
            auto copy = std::make_unique<CItemsSet>(database);
            copy->CopyFrom(items);
            m_list->InsertRecord(m_list->GetItemCount(), copy.release());
            ++row;
            if (progress) {
                progress->SetStatus(FormatStringResource(IDS_ITEM_N_OF_M, wxString::Format("%ld", row),
                                                         wxString::Format("%ld", count)));
                progress->StepIt();
            }
            items.MoveNext();
        }
        items.Close();
        // Reached after the last row and also when the user closed the progress window, so a
        // partly filled list counts as filled.
        filled = true;
    });
    if (progress)
        progress->Destroy();
    m_list->SetRedraw(true);
    if (filled && m_list->GetItemCount() > 0) {
        // Selecting the first row gives Go to Record something to act on at once.
        m_list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_list->SetFocus();
    }
    return filled;
}

void CAssignedAssetsPage::OnGoToRecord() {
    const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    auto* item = dynamic_cast<CItemsSet*>(m_list->GetRecord(static_cast<int>(row)));
    if (!item)
        return;
    // Copied now because closing the sheet may destroy the page, and with it the record that item
    // points to.
    const long itemId = item->m_ID;
    // The main window first has to show the location or category that contains the asset. If that
    // fails, the sheet stays open.
    if (!AppDocument().SelectLocationOrCategoryNode(item->m_LocationID, item->m_RoomID, item->m_CategoryID))
        return;
    // The sheet closes as Cancel closes it: its General page stores nothing.
    if (CPropertySheet* sheet = GetSheet())
        sheet->OnSheetCancel();
    // Comes last, after the node has been selected and the sheet closed, and uses only the local
    // copy of the ID.
    AppDocument().SelectRecordInActiveList(itemId);
}
