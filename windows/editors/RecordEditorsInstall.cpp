/*
 * Fills the table of record kinds with callbacks that open the matching sheet or dialog, and gives
 * the preferences services a page factory and a question for a new category. A record callback
 * casts the record to its kind's set, runs a modal editor on it and answers IDOK or IDCANCEL; a
 * node callback casts the tree node, runs the editor in its node form and answers whether it ended
 * with OK. The record casts are unchecked, so the kind under which a callback is put must fit the
 * set it casts to, while a node of the wrong class is refused.
 */
#include "windows/editors/RecordEditorsInstall.h"

#include "document/app/PreferenceServices.h"
#include "data/datafile/RecordKinds.h"
#include "windows/editors/AttachmentPropertiesDlg.h"
#include "windows/editors/CategorySheet.h"
#include "windows/editors/CompanyInfoPage.h"
#include "windows/editors/ContactDlg.h"
#include "windows/editors/EmployeeSheet.h"
#include "windows/editors/LocationSheet.h"
#include "windows/editors/RoomSheet.h"
#include "windows/editors/SetDlg.h"
#include "windows/editors/VehicleSheet.h"
#include "domain/navigation/CategoryNode.h"
#include "domain/navigation/LocationNodes.h"
#include "domain/navigation/LookupNodes.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/RoomsSet.h"
#include "records/lookups/SetsSet.h"

#include <wx/app.h>

namespace editors {

namespace {

// Evaluated when an editor opens, not when the table is filled, so a dialog gets the top window of
// that moment. Without an application object the parent is null.
wxWindow* EditorParent() {
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// An id wins over a ready text: with captionId 604 the string is loaded and request.caption is
// ignored, with captionId 0 request.caption is used as it is.
wxString CaptionOf(const RecordEditorRequest& request) {
    return request.captionId != 0 ? LoadStringResource(request.captionId) : request.caption;
}

// Any result other than wxID_OK counts as cancelled, so callers need to know only the two answers.
int Answer(int result) {
    return result == wxID_OK ? IDOK : IDCANCEL;
}

// The captions of the Properties editors of tree nodes.
constexpr unsigned int IDS_CATEGORY_PROPERTIES = 604;
constexpr unsigned int IDS_DEALER_PROPERTIES = 167;
constexpr unsigned int IDS_MANUFACTURER_EDIT = 177;
constexpr unsigned int IDS_CUSTOMER_PROPERTIES = 175;
constexpr unsigned int IDS_INSURER_PROPERTIES = 59394;

// A contact dialog in its record-set form with the caption the record asks for, and in its
// node form with the kind's Properties caption.
template <class Dialog, class Set, class Node>
void PutContactEditors(RecordKindTable& kinds, unsigned int nodeCaptionId) {
    kinds.PutEditor(Set::kListKind, [](CDisplayRecord& record, const RecordEditorRequest& request) {
        // These dialogs take only the caption id from the request; its caption text and start page
        // are not used here.
        const unsigned int captionId =
            request.captionId != 0 ? request.captionId : Dialog::Info().editCaptionId;
        Dialog dialog(captionId, &static_cast<Set&>(record), EditorParent());
        return Answer(dialog.DoModal());
    });
    // The caption id is captured by value, because the callback runs long after this function has
    // returned.
    kinds.PutNodeEditor(Set::kListKind, [nodeCaptionId](RecordKindNode& kindNode) {
        auto* node = dynamic_cast<Node*>(&kindNode);
        // A node of another class gives false, the same answer as Cancel.
        if (!node)
            return false;
        Dialog dialog(nodeCaptionId, node, EditorParent());
        return dialog.DoModal() == wxID_OK;
    });
}

// The Properties editors of the tree nodes. On OK the node takes the saved texts.
bool EditLocationNode(RecordKindNode& kindNode) {
    auto* location = dynamic_cast<CLocation*>(&kindNode);
    if (!location)
        return false;
    CLocationSheet sheet(wxString(), location, EditorParent());
    if (sheet.DoModal() != wxID_OK)
        return false;
    // After Cancel this is not reached, so the node keeps its old texts.
    location->SetNames(sheet.m_strName, sheet.m_strNotes, sheet.m_strNumberOrCode, sheet.m_strBarcode);
    return true;
}

bool EditRoomNode(RecordKindNode& kindNode) {
    auto* room = dynamic_cast<CRoom*>(&kindNode);
    if (!room)
        return false;
    // The caption is left empty because this constructor of CRoomSheet gives its own
    // IDS_NODE_CAPTION to OpenOwnRecord.
    CRoomSheet sheet(wxString(), room, EditorParent());
    if (sheet.DoModal() != wxID_OK)
        return false;
    // The sheet's name is the display title (with the location); the node takes the bare name.
    room->SetTexts(sheet.GetRoomSet()->m_DeptName, sheet.m_strNotes, room->GetExtra());
    // A room node may have no tree item. The label is set after SetTexts, so that the title is
    // asked for once the new name is in the node.
    if (room->GetTreeItem().IsSet())
        room->GetTreeItem().SetText(room->GetTitle());
    return true;
}

bool EditCategoryNode(RecordKindNode& kindNode) {
    auto* category = dynamic_cast<CCategory*>(&kindNode);
    if (!category)
        return false;
    CCategorySheet sheet(LoadStringResource(IDS_CATEGORY_PROPERTIES), category, EditorParent());
    if (sheet.DoModal() != wxID_OK)
        return false;
    // The sheet carries the stored depreciation defaults through the save; the node keeps them
    // too, so items added to the category still get them.
    category->SetProperties(sheet.m_strName, sheet.m_strDescription, sheet.m_strNumberOrCode, sheet.m_nDepMethod,
                            sheet.m_nLifeInYears);
    return true;
}

// Reads no texts back from the sheet: it hands over the node and returns only whether the sheet
// ended with OK.
bool EditEmployeeNode(RecordKindNode& kindNode) {
    auto* employee = dynamic_cast<CEmployee*>(&kindNode);
    if (!employee)
        return false;
    CEmployeeSheet sheet(LoadStringResource(CEmployeeSheet::IDS_EDITOR_CAPTION), employee, EditorParent());
    return sheet.DoModal() == wxID_OK;
}

} // namespace

// None of the callbacks put in here captures the table or the services, so they hold no reference
// to either argument after the return.
void PutRecordEditors(RecordKindTable& kinds, PreferenceServices& preferences) {
    kinds.PutAttachmentEditor(RecordKindTable::kEveryKind,
                              [](CDisplayRecord& record) { return AddAttachmentToRecord(record, EditorParent()); });
    kinds.PutEditor(CLocationTableSet::kListKind, [](CDisplayRecord& record, const RecordEditorRequest& request) {
        CLocationSheet sheet(CaptionOf(request), &static_cast<CLocationTableSet&>(record), EditorParent(),
                             request.startPage);
        return Answer(sheet.DoModal());
    });
    kinds.PutNodeEditor(CLocationTableSet::kListKind, EditLocationNode);
    // Rooms get a node editor only; no record editor is put in for their kind here.
    kinds.PutNodeEditor(CRoomsSet::kListKind, EditRoomNode);
    kinds.PutEditor(CCategoriesSet::kListKind, [](CDisplayRecord& record, const RecordEditorRequest& request) {
        CCategorySheet sheet(CaptionOf(request), &static_cast<CCategoriesSet&>(record), EditorParent(),
                             request.startPage);
        return Answer(sheet.DoModal());
    });
    kinds.PutNodeEditor(CCategoriesSet::kListKind, EditCategoryNode);
    kinds.PutEditor(CEmployeesSet::kListKind, [](CDisplayRecord& record, const RecordEditorRequest& request) {
        CEmployeeSheet sheet(CaptionOf(request), &static_cast<CEmployeesSet&>(record), EditorParent(),
                             request.startPage);
        return Answer(sheet.DoModal());
    });
    kinds.PutNodeEditor(CEmployeesSet::kListKind, EditEmployeeNode);
    kinds.PutEditor(CVehicleSet::kListKind, [](CDisplayRecord& record, const RecordEditorRequest& request) {
        CVehicleSheet sheet(CaptionOf(request), &static_cast<CVehicleSet&>(record), EditorParent(),
                            request.startPage);
        return Answer(sheet.DoModal());
    });
    // For customers this puts in two callbacks: one opens CCustomerDlg on a CCustomersSet with the
    // request's caption id or the dialog's own edit caption, the other opens it on a CCustomer
    // node with caption 175.
    PutContactEditors<CCustomerDlg, CCustomersSet, CCustomer>(kinds, IDS_CUSTOMER_PROPERTIES);
    PutContactEditors<CDealerDlg, CDealersSet, CDealer>(kinds, IDS_DEALER_PROPERTIES);
    PutContactEditors<CInsurerDlg, CInsurersSet, CInsurer>(kinds, IDS_INSURER_PROPERTIES);
    PutContactEditors<CManufacturerDlg, CManufacturersSet, CManufacturer>(kinds, IDS_MANUFACTURER_EDIT);
    // The request is ignored because the caption also selects the mode: CSetDlg edits only under
    // IDS_EDITOR_CAPTION, and another id would make it add a row instead.
    kinds.PutEditor(CSetsSet::kListKind, [](CDisplayRecord& record, const RecordEditorRequest&) {
        CSetDlg dialog(CSetsSet::IDS_EDITOR_CAPTION, &static_cast<CSetsSet&>(record), EditorParent());
        return Answer(dialog.DoModal());
    });

    // A factory and not a page: each call makes a new page, owned by whoever receives the pointer.
    preferences.makeCompanyPage = [] { return std::make_unique<CCompanyInfoPage>(); };
    preferences.askNewCategory = [](wxWindow* parent, const wxString& caption, NewCategoryFields& fields) {
        CCategoryPropsDlg dialog(CCategorySheet::IDS_ADD_CATEGORY, parent);
        dialog.SetTitle(caption);
        // On Cancel the caller's fields stay as they were.
        if (dialog.DoModal() != wxID_OK)
            return false;
        // The values are matched by position. Life in years comes before the depreciation method
        // here, the reverse of the order in CCategory::SetProperties above.
        fields = {dialog.m_strName, dialog.m_strDescription, dialog.m_strNumberOrCode, dialog.m_nLifeInYears,
                  dialog.m_nDepMethod};
        return true;
    };
}

} // namespace editors
