/*
 * Edits one room on a sheet of four pages and writes it when the general page's OnOK runs. The
 * page's data exchange moves the texts between the controls and the sheet's record set. OK then
 * takes one of two paths: an existing row is stored in place, while a new room is found or created
 * by name in its target location and gets its notes by a separate statement. Pictures and the
 * other rows made on the sheet follow last, because they need the room's key.
 */
#include "windows/editors/RoomSheet.h"

#include "document/app/CollectApp.h"
#include "data/datafile/DataFileApp.h"
#include "windows/editors/EditorExchange.h"
#include "windows/editors/InfoPageForm.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/UserInterface.h"
#include "platform/ui/wx/DataExchange.h"
#include "records/lookups/AppLookupSupport.h"

namespace {

// Stores a new room's description, which the get-or-create by name does not carry.
bool StoreRoomNotes(long roomId, const wxString& notes) {
    CLookupApp* app = AfxGetLookupApp();
    // Empty notes count as stored without running a statement, so a room that was found by its
    // name keeps the notes it had.
    if (notes.empty() || !app)
        return true;
    return db::RunReported([&] {
        lookup_support::RunStatement(app->DataFile().GetDatabase(),
                                     "UPDATE [Rooms] SET [RoomNotes] = " + jet::QuoteSqlText(notes) +
                                         " WHERE [RoomID] = " + wxString::Format("%ld", roomId));
    });
}

} // namespace

// ---- CRoomInfoPage ----

CRoomInfoPage::CRoomInfoPage(CRoomSheet& sheet) : CPropertyPage("General"), m_sheet(sheet) {}

void CRoomInfoPage::CreateControls() {
    editors::BuildInfoPageForm(
        this, &m_sheet,
        {{IDC_NAME, "Room &Name:", kNameChars}, {IDC_DESCRIPTION, "&Description:", kNotesChars, true}},
        "(Note: Rooms will only appear in the Location view if a record with that Room is in "
        "your database)");
}

bool CRoomInfoPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Reads the control, so it has to come after the base call that fills it.
    m_sheet.EnableOK(!editors::ControlText(this, IDC_NAME).empty());
    SetModified(false);
    return true;
}

void CRoomInfoPage::DoDataExchange(CDataExchange* pDX) {
    CRoomsSet* set = m_sheet.GetRoomSet();
    DDX_Text(pDX, IDC_NAME, set->m_DeptName);
    DDV_MaxChars(pDX, set->m_DeptName, kNameChars);
    DDX_Text(pDX, IDC_DESCRIPTION, set->m_RoomNotes);
    DDV_MaxChars(pDX, set->m_RoomNotes, kNotesChars);
}

void CRoomInfoPage::OnOK() {
    ui::WaitCursor wait;
    CRoomsSet* set = m_sheet.GetRoomSet();
    UpdateData(true);
    m_sheet.m_strNotes = set->m_RoomNotes;
    long id = 0;
    if (m_sheet.IsExistingRecord()) {
        // The two branches keep different texts: the display title for an existing room, the bare
        // name for a new one, since the search below goes by the bare name.
        m_sheet.m_strName = set->GetDisplayTitle();
        if (!m_sheet.StoreEditedRow(this))
            return;
        id = set->m_RoomID;
    } else {
        m_sheet.m_strName = set->m_DeptName;
        const long locationId = m_sheet.GetTargetLocationID();
        if (locationId == 0)
            return; // no location to put the room in: nothing is added
        CLookupApp* app = AfxGetLookupApp();
        // The order matters: the notes are stored by id, which GetOrCreateRoomID fills in first. A
        // failure leaves before pictures or other rows are touched.
        if (!app || !app->GetOrCreateRoomID(m_sheet.m_strName, id, locationId, false) ||
            !StoreRoomNotes(id, m_sheet.m_strNotes)) {
            m_sheet.RecordNotWritten(this);
            return;
        }
        // The set must hold its key before the pictures are written under it.
        set->m_RoomID = id;
        set->m_LocationID = locationId;
    }
    editors::WriteSheetPictures(*set, !m_sheet.IsExistingRecord());
    m_sheet.MoveNewRows(id);
}

// ---- CRoomSheet ----

void CRoomSheet::AddPages() {
    AddPage(&m_generalPage);
    AddPage(&m_attachmentsPage);
    AddPage(&m_picturesPage);
    AddPage(&m_notebookPage);
}

CRoomSheet::CRoomSheet(const wxString& caption, CRoom* node, wxWindow* parent, int startPage)
    : CEntitySheet(caption, parent, startPage), m_generalPage(*this) {
    AddPages();
    // For a null node the id is 0 and the lambda answers false before it tries to open a row.
    OpenOwnRecord(
        node ? node->GetID() : 0, [node](CRoomsSet& set, long id) { return node && set.OpenByIDForEdit(id); },
        IDS_NODE_CAPTION);
    // Has to follow OpenOwnRecord, because SetRecord copies the pointer as it is at that moment.
    m_picturesPage.SetRecord(m_pSet);
}

CRoomSheet::CRoomSheet(const wxString& caption, CRoomsSet* set, wxWindow* parent, int startPage)
    : CEntitySheet(caption, parent, startPage), m_generalPage(*this) {
    AddPages();
    AttachRecord(set);
    m_picturesPage.SetRecord(m_pSet);
}

// The first match wins. With target 7 set and location 3 selected the answer is 7; with no target
// it is 3, also when a room of location 3 is selected. Any other selection gives 0, on which OnOK
// adds nothing.
long CRoomSheet::GetTargetLocationID() const {
    if (m_targetLocationId != 0)
        return m_targetLocationId;
    CCollectApp* app = AfxGetApp();
    CCoinCollObject* node = app ? app->GetSelectedNode() : nullptr;
    if (auto* location = dynamic_cast<CLocation*>(node))
        return location->GetID();
    if (auto* room = dynamic_cast<CRoom*>(node))
        return room->GetLocationID();
    return 0;
}
