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

bool CanEdit() {
    const CAppCore* app = AfxGetAppCore();
    return app && app->CanEditRecords();
}

bool CanAdd() {
    const CAppCore* app = AfxGetAppCore();
    return app && app->CanAddRecords();
}

void ShowCurrentRecordAgain() {
    AppDocument().Publish(view_event::CurrentRecordChanged{});
}

} // namespace

bool HasPropertiesEditor(const CCoinCollObject* node) {
    return node && node->HasProperties() && RecordKinds().HasNodeEditor(node->GetListKind());
}

bool EditNodeProperties(CCoinCollObject& node) {
    if (!CanEdit() || !HasPropertiesEditor(&node))
        return false;
    const bool saved = RecordKinds().RunNodeEditor(node);
    if (saved)
        ShowCurrentRecordAgain();
    return saved;
}

bool AddCategory(wxWindow* parent) {
    if (!CanAdd())
        return false;
    CCategorySheet sheet(LoadStringResource(CCategorySheet::IDS_ADD_CATEGORY), static_cast<CCategoriesSet*>(nullptr),
                         parent);
    return sheet.DoModal() == wxID_OK;
}

} // namespace node_editors
