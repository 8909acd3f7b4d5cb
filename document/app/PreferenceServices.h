#pragma once
// What the Preferences sheet uses of subsystems built later than the application core: the
// category dialog of the record editors, the marketplace list of the online product lookup and
// the company page. Each subsystem puts its part in place once; without it the sheet shows the
// control that needs it disabled (or leaves the page out) and OK keeps the setting as it was.
#include <functional>
#include <memory>
#include <wx/string.h>

class CPropertyPage;
class ILookupCombo;
class wxWindow;

// What the category dialog asks for a new category.
struct NewCategoryFields {
    wxString name;
    wxString description;
    wxString numberOrCode;
    long lifeInYears = 0;
    long depMethod = 0;
};

struct PreferenceServices {
    // Asks for a new category with the caption given; false when the user cancelled.
    std::function<bool(wxWindow* parent, const wxString& caption, NewCategoryFields& fields)> askNewCategory;
    // Fills the marketplace list (item data: the marketplace number) and selects the current one.
    std::function<void(ILookupCombo& list, int currentNumber)> fillMarketplaces;
    // Makes the company page of the sheet.
    std::function<std::unique_ptr<CPropertyPage>()> makeCompanyPage;
};

// The services of the run.
PreferenceServices& GetPreferenceServices();
