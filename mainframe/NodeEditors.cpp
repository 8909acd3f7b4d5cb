/*
 * Opens the editor that fits a tree node and brings the node up to date after a save.
 * EditNodeProperties checks the edit right and the node's kind, then tries the node classes in
 * turn and hands the node to the matching helper. The location, room and category helpers copy the
 * sheet's values into the node after OK; the employee and contact helpers only pass on the
 * dialog's answer. After a save the document is told to publish CurrentRecordChanged. AddCategory
 * stands apart, with its own right and no node.
 */
#include "mainframe/NodeEditors.h"

#include "app/AppDocument.h"
#include "app/CollectApp.h"
#include "db/RecordEditors.h"
#include "db/ReportedOperations.h"
#include "editors/CategorySheet.h"
#include "editors/ContactDlg.h"
#include "editors/EmployeeSheet.h"
#include "editors/LocationSheet.h"
#include "editors/RoomSheet.h"
#include "navigation/CategoryNode.h"
#include "navigation/LocationNodes.h"
#include "navigation/LookupNodes.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/LookupCaches.h"

namespace node_editors {

namespace {

constexpr unsigned int IDS_CATEGORY_PROPERTIES = 604;
constexpr unsigned int IDS_DEALER_PROPERTIES = 167;
constexpr unsigned int IDS_MANUFACTURER_EDIT = 177;
constexpr unsigned int IDS_CUSTOMER_PROPERTIES = 175;
constexpr unsigned int IDS_INSURER_PROPERTIES = 59394;
// Without an application object the answer is no, so a command that arrives too early or too late
// edits nothing.
bool CanEdit() {
    const CCollectApp* app = AfxGetApp();
    return app && app->CanEditRecords();
}

bool CanAdd() {
    const CCollectApp* app = AfxGetApp();
    return app && app->CanAddRecords();
}

void ShowCurrentRecordAgain() {
    AppDocument().Publish(view_event::CurrentRecordChanged{});
}

// Any answer but OK returns before the node is written to here.
bool EditLocation(CLocation& location, wxWindow* parent) {
    CLocationSheet sheet(wxString(), &location, parent);
    if (sheet.DoModal() != wxID_OK)
        return false;
    location.SetNames(sheet.m_strName, sheet.m_strNotes, sheet.m_strNumberOrCode, sheet.m_strBarcode);
    return true;
}

bool EditRoom(CRoom& room, wxWindow* parent) {
    CRoomSheet sheet(wxString(), &room, parent);
    // The node is written to only after OK, so the tree text below changes only with a save.
    if (sheet.DoModal() != wxID_OK)
        return false;
    // The sheet's name is the display title (with the location); the node takes the bare name.
    room.SetTexts(sheet.GetRoomSet()->m_DeptName, sheet.m_strNotes, room.GetExtra());
    // A room need not have a tree item. The text is set after SetTexts, so that GetTitle is asked
    // once the node holds the new name.
    if (room.GetTreeItem().IsSet())
        room.GetTreeItem().SetText(room.GetTitle());
    return true;
}

bool EditCategory(CCategory& category, wxWindow* parent) {
    CCategorySheet sheet(LoadStringResource(IDS_CATEGORY_PROPERTIES), &category, parent);
    if (sheet.DoModal() != wxID_OK)
        return false;
    // The sheet carries the stored depreciation defaults through the save; the node keeps them
    // too, so items added to the category still get them.
    category.SetProperties(sheet.m_strName, sheet.m_strDescription, sheet.m_strNumberOrCode, sheet.m_nDepMethod,
                           sheet.m_nLifeInYears);
    return true;
}

// Nothing is copied back here, unlike the helpers above: the sheet gets the node itself and only
// its answer is used.
bool EditEmployee(CEmployee& employee, wxWindow* parent) {
    CEmployeeSheet sheet(LoadStringResource(CEmployeeSheet::IDS_EDITOR_CAPTION), &employee, parent);
    return sheet.DoModal() == wxID_OK;
}

// Serves the four contact kinds; Dialog must have a constructor that takes a caption ID, a pointer
// to the node and the parent. The caption goes in as a number, not as loaded text.
template <class Dialog, class Node> bool EditContact(Node& node, unsigned int captionId, wxWindow* parent) {
    Dialog dialog(captionId, &node, parent);
    return dialog.DoModal() == wxID_OK;
}

} // namespace

bool HasPropertiesEditor(const CCoinCollObject* node) {
    // Locations are decided first and by this test alone, so the NODE_ID_ALL check below does not
    // apply to them. A null node passes through, since dynamic_cast of null gives null.
    if (const auto* location = dynamic_cast<const CLocation*>(node))
        return !location->IsDeletedItemsLocation();
    if (!node || node->GetID() == NODE_ID_ALL)
        return false;
    // Keep this list in step with the chain in EditNodeProperties: a class named only here would
    // be offered an editor, yet end there with false and no dialog.
    return dynamic_cast<const CRoom*>(node) || dynamic_cast<const CCategory*>(node) ||
           dynamic_cast<const CEmployee*>(node) || dynamic_cast<const CCustomer*>(node) ||
           dynamic_cast<const CDealer*>(node) ||
           dynamic_cast<const CInsurer*>(node) || dynamic_cast<const CManufacturer*>(node);
}

// True only when an editor was closed with OK. Missing rights, a node without an editor and a
// cancelled dialog all give the same false.
bool EditNodeProperties(CCoinCollObject& node, wxWindow* parent) {
    if (!CanEdit() || !HasPropertiesEditor(&node))
        return false;
    bool saved = false;
    if (auto* location = dynamic_cast<CLocation*>(&node))
        saved = EditLocation(*location, parent);
    else if (auto* room = dynamic_cast<CRoom*>(&node))
        saved = EditRoom(*room, parent);
    else if (auto* category = dynamic_cast<CCategory*>(&node))
        saved = EditCategory(*category, parent);
    else if (auto* employee = dynamic_cast<CEmployee*>(&node))
        saved = EditEmployee(*employee, parent);
    else if (auto* customer = dynamic_cast<CCustomer*>(&node))
        saved = EditContact<CCustomerDlg>(*customer, IDS_CUSTOMER_PROPERTIES, parent);
    else if (auto* dealer = dynamic_cast<CDealer*>(&node))
        saved = EditContact<CDealerDlg>(*dealer, IDS_DEALER_PROPERTIES, parent);
    else if (auto* insurer = dynamic_cast<CInsurer*>(&node))
        saved = EditContact<CInsurerDlg>(*insurer, IDS_INSURER_PROPERTIES, parent);
    else if (auto* manufacturer = dynamic_cast<CManufacturer*>(&node))
        saved = EditContact<CManufacturerDlg>(*manufacturer, IDS_MANUFACTURER_EDIT, parent);
    // A cancelled editor publishes nothing.
    if (saved)
        ShowCurrentRecordAgain();
    return saved;
}

// Needs the right to add, not the right to edit. The caller learns only that the sheet was closed
// with OK: no node is made and no event published here.
bool AddCategory(wxWindow* parent) {
    if (!CanAdd())
        return false;
    // The cast gives the null pointer a type, which settles the constructor; EditCategory passes a
    // CCategory* in the same place.
    CCategorySheet sheet(LoadStringResource(CCategorySheet::IDS_ADD_CATEGORY), static_cast<CCategoriesSet*>(nullptr),
                         parent);
    return sheet.DoModal() == wxID_OK;
}

} // namespace node_editors
