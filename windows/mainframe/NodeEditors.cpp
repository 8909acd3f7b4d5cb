/*
 * Opens record editors for tree nodes, testing the user's right before a window appears and
 * reporting true only after a save.
 */
#include "windows/mainframe/NodeEditors.h"

#include "core/app/AppCore.h"
#include "data/datafile/RecordKinds.h"
#include "data/datafile/ReportedOperations.h"
#include "data/datafile/views/AppDocument.h"
#include "windows/editors/CategorySheet.h"
#include "domain/navigation/CoinCollObject.h"
#include "platform/ui/StringTable.h"

namespace node_editors {

namespace {

void ShowCurrentRecordAgain() {
    AppDocument().Publish(view_event::CurrentRecordChanged{});
}

} // namespace

bool HasPropertiesEditor(const CCoinCollObject* node) {
    // The null test has to come first, as both later tests read the node.
    return node && node->HasProperties() && RecordKinds().HasNodeEditor(node->GetListKind());
}

bool EditNodeProperties(const CAppCore& app, CCoinCollObject& node) {
    if (!app.CanEditRecords() || !HasPropertiesEditor(&node))
        return false;
    const bool saved = RecordKinds().RunNodeEditor(node);
    // Views are told to show the record again only after a save, so a cancel causes no redraw.
    if (saved)
        ShowCurrentRecordAgain();
    return saved;
}

bool AddCategory(const CAppCore& app, wxWindow* parent) {
    if (!app.CanAddRecords())
        return false;
    // The typed null selects the constructor that takes a category set; no existing record is
    // handed over.
    CCategorySheet sheet(LoadStringResource(CCategorySheet::IDS_ADD_CATEGORY), static_cast<CCategoriesSet*>(nullptr),
                         parent);
    return sheet.DoModal() == wxID_OK;
}

} // namespace node_editors
