/*
 * Walks a wizard's linked pages and adds each to the page-area sizer until GetNext gives null.
 */
#include "platform/ui/wx/WizardPages.h"

#include <wx/sizer.h>
#include <wx/wizard.h>

namespace ui {

void AddPageChainToPageArea(wxWizard& wizard, wxWizardPage* first) {
    wxSizer* area = wizard.GetPageAreaSizer();
    for (wxWizardPage* page = first; page; page = page->GetNext())
        area->Add(page);
}

} // namespace ui
