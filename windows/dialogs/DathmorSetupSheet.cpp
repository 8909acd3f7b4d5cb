/*
 * Assembles the preferences pages that the current user may see and applies them on OK. The
 * constructor fixes the page order, and OnSheetOK walks it backwards, so Field Names, added last,
 * is applied first. ShowPreferencesSheet runs the sheet and reloads the document if field names
 * were applied.
 */
#include "windows/dialogs/DathmorSetupSheet.h"

#include "document/app/CollectApp.h"
#include "document/app/PreferenceServices.h"
#include "data/datafile/views/AppDocument.h"
#include "windows/dialogs/FieldHdrsPage.h"
#include "windows/dialogs/FieldNamesPage.h"
#include "windows/dialogs/PreferencePage.h"
#include "platform/ui/StringTable.h"

namespace {
constexpr unsigned int IDS_PREFERENCES_CAPTION = 132;
} // namespace

CDathmorSetupSheet::CDathmorSetupSheet(CCollectApp& app, wxWindow* parent)
    : CPropertySheet(LoadStringResource(IDS_PREFERENCES_CAPTION), parent) {
    const bool administrator = app.IsAdministrator();
    if (administrator) {
        m_pPreferences = std::make_unique<CPreferencePage>(app);
        AddPage(m_pPreferences.get());
    }
    m_pColumns = std::make_unique<CFieldHdrsPage>(app);
    AddPage(m_pColumns.get());
    if (administrator) {
        // The company page belongs to the record editors; the sheet goes without it until then.
        if (const auto& makeCompanyPage = GetPreferenceServices().makeCompanyPage) {
            m_pCompany = makeCompanyPage();
            if (m_pCompany)
                AddPage(m_pCompany.get());
        }
        m_pFieldNames = std::make_unique<CFieldNamesPage>(app);
        AddPage(m_pFieldNames.get());
    }
}

// Defined here, where the page classes are complete; the header only declares them, and unique_ptr
// needs the full type to delete a page.
CDathmorSetupSheet::~CDathmorSetupSheet() = default;

void CDathmorSetupSheet::OnSheetOK() {
    CPropertyPage* active = GetActivePage();
    if (active && active->IsCreated() && !active->OnKillActive())
        return;
    for (int index = GetPageCount() - 1; index >= 0; --index) {
        CPropertyPage* page = GetPage(index);
        if (!page->IsCreated())
            continue; // a page the user never opened stores nothing
        if (!page->OnApply()) {
            // The page that refused comes to the front and the sheet stays open. Pages with a
            // higher index have already been applied and are not rolled back.
            SetActivePage(index);
            return;
        }
        // For a user without this page the pointer is null, so it matches no page and the flag
        // stays false.
        if (page == m_pFieldNames.get())
            m_bFieldNamesApplied = true;
    }
    EndDialog(wxID_OK);
}

int ShowPreferencesSheet(CCollectApp& app, wxWindow* parent) {
    CDathmorSetupSheet sheet(app, parent);
    const int result = sheet.DoModal();
    // The pages live inside the sheet object, so the flag is read before the sheet goes out of
    // scope.
    if (result == wxID_OK && sheet.FieldNamesApplied())
        app.GetAppDocument().ReloadAll();
    return result;
}
