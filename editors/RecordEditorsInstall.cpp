/*
 * Installs the dialogs that edit records, as callbacks for code that does not create them itself.
 * InstallRecordEditors registers a function under each record class's list kind, and that function
 * shows a modal dialog over the record it is given and translates the answer. It also sets the
 * attachment adder and two preference services. The callbacks capture nothing and look up their
 * parent window when they run, so installing them does not need a main window.
 */
#include "editors/RecordEditorsInstall.h"

#include "app/dialogs/PreferenceServices.h"
#include "db/RecordEditors.h"
#include "editors/AttachmentPropertiesDlg.h"
#include "editors/CategorySheet.h"
#include "editors/CompanyInfoPage.h"
#include "editors/ContactDlg.h"
#include "editors/EmployeeSheet.h"
#include "editors/LocationSheet.h"
#include "editors/SetDlg.h"
#include "editors/VehicleSheet.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/AttachmentToRecord.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/SetsSet.h"

#include <wx/app.h>

namespace editors {

namespace {

// Null without an application object or a top window; the dialogs then get no parent.
wxWindow* EditorParent() {
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// A nonzero captionId wins over the caption text; 0 selects the text.
wxString CaptionOf(const RecordEditorRequest& request) {
    return request.captionId != 0 ? LoadStringResource(request.captionId) : request.caption;
}

// The wx and Windows values differ (wxID_OK is 5100, IDOK is 1), so a dialog result must not be
// returned as it is. Anything but wxID_OK counts as cancelled.
int Answer(int result) {
    return result == wxID_OK ? IDOK : IDCANCEL;
}

// A contact dialog in its record-set form with the caption the record asks for.
template <class Dialog, class Set> void RegisterContactEditor(RecordEditors& editors) {
    // The static_cast below is unchecked. It holds because the function is registered under the
    // list kind of the same Set, so Dialog and Set must be paired correctly in each call.
    editors.Register(Set::kListKind, [](CDisplayRecord& record, const RecordEditorRequest& request) {
        // Without a captionId the dialog's own edit caption is used; request.caption and
        // request.startPage play no part for contacts.
        const unsigned int captionId =
            request.captionId != 0 ? request.captionId : Dialog::Info().editCaptionId;
        Dialog dialog(captionId, &static_cast<Set&>(record), EditorParent());
        return Answer(dialog.DoModal());
    });
}

} // namespace

// Must run before the first request for one of these editors or preference services.
void InstallRecordEditors() {
    lookup_attachments::SetAttachmentAdder(
        [](CDisplayRecord& record) { return AddAttachmentToRecord(record, EditorParent()); });
    RecordEditors& editors = GetRecordEditors();
    // As in the contact template, the list kind and the cast must name the same class, here and in
    // the registrations below.
    editors.Register(CLocationTableSet::kListKind,
                     [](CDisplayRecord& record, const RecordEditorRequest& request) {
                         CLocationSheet sheet(CaptionOf(request), &static_cast<CLocationTableSet&>(record),
                                              EditorParent(), request.startPage);
                         return Answer(sheet.DoModal());
                     });
    editors.Register(CCategoriesSet::kListKind,
                     [](CDisplayRecord& record, const RecordEditorRequest& request) {
                         CCategorySheet sheet(CaptionOf(request), &static_cast<CCategoriesSet&>(record),
                                              EditorParent(), request.startPage);
                         return Answer(sheet.DoModal());
                     });
    editors.Register(CEmployeesSet::kListKind,
                     [](CDisplayRecord& record, const RecordEditorRequest& request) {
                         CEmployeeSheet sheet(CaptionOf(request), &static_cast<CEmployeesSet&>(record),
                                              EditorParent(), request.startPage);
                         return Answer(sheet.DoModal());
                     });
    editors.Register(CVehicleSet::kListKind, [](CDisplayRecord& record, const RecordEditorRequest& request) {
        CVehicleSheet sheet(CaptionOf(request), &static_cast<CVehicleSet&>(record), EditorParent(),
                            request.startPage);
        return Answer(sheet.DoModal());
    });
    RegisterContactEditor<CCustomerDlg, CCustomersSet>(editors);
    RegisterContactEditor<CDealerDlg, CDealersSet>(editors);
    RegisterContactEditor<CInsurerDlg, CInsurersSet>(editors);
    RegisterContactEditor<CManufacturerDlg, CManufacturersSet>(editors);
    // The request is ignored: this dialog has one fixed caption and takes no start page.
    editors.Register(CSetsSet::kListKind, [](CDisplayRecord& record, const RecordEditorRequest&) {
        CSetDlg dialog(CSetsSet::IDS_EDITOR_CAPTION, &static_cast<CSetsSet&>(record), EditorParent());
        return Answer(dialog.DoModal());
    });

    // Bound by reference so that the assignments reach the shared services and not a copy.
    PreferenceServices& preferences = GetPreferenceServices();
    // Each call makes a new page, and the unique_ptr passes its ownership to the caller.
    preferences.makeCompanyPage = [] { return std::make_unique<CCompanyInfoPage>(); };
    // After a cancel the result is false and fields keeps what the caller put in.
    preferences.askNewCategory = [](wxWindow* parent, const wxString& caption, NewCategoryFields& fields) {
        CCategoryPropsDlg dialog(CCategorySheet::IDS_ADD_CATEGORY, parent);
        // Replaces the title that belongs to IDS_ADD_CATEGORY with the caller's caption.
        dialog.SetTitle(caption);
        if (dialog.DoModal() != wxID_OK)
            return false;
        // The values are matched to the members of NewCategoryFields by position, so a change of
        // order there must be repeated here; swapped texts would still compile.
        fields = {dialog.m_strName, dialog.m_strDescription, dialog.m_strNumberOrCode, dialog.m_nLifeInYears,
                  dialog.m_nDepMethod};
        return true;
    };
}

} // namespace editors
