#pragma once
// Wizards of wxWizard's own pages.
class wxWizard;
class wxWizardPage;

namespace ui {

// Puts every page of the chain that starts at `first` into the wizard's page area. The area
// is then as large as the largest page, and it keeps its room whichever page is shown: a page
// area that holds only pages now hidden counts as hidden itself, so the next layout gives it
// no room and the button row moves up over the page that is shown.
void AddPageChainToPageArea(wxWizard& wizard, wxWizardPage* first);

} // namespace ui
