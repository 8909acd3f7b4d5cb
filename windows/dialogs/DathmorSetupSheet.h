#pragma once
// The Preferences sheet: the Preferences page (administrators), the Columns page (everyone),
// the company page and the Field Names page (administrators), in that order. OK asks the page
// on top to be left, then applies the pages that were shown from the last added to the first,
// so the field captions are saved before the lists are told to show their columns again;
// Cancel writes nothing.
#include "platform/ui/wx/PropertySheet.h"

#include <memory>
#include <vector>

class CCollectApp;
class CFieldHdrsPage;
class CFieldNamesPage;
class CPreferencePage;

class CDathmorSetupSheet : public CPropertySheet {
public:
    CDathmorSetupSheet(CCollectApp& app, wxWindow* parent);
    ~CDathmorSetupSheet() override;

    void OnSheetOK() override;

    // Null for a page the current user does not get.
    CPreferencePage* GetPreferencePage() const { return m_pPreferences.get(); }
    CFieldHdrsPage* GetColumnsPage() const { return m_pColumns.get(); }
    CPropertyPage* GetCompanyPage() const { return m_pCompany.get(); }
    CFieldNamesPage* GetFieldNamesPage() const { return m_pFieldNames.get(); }
    // True once OK applied the Field Names page.
    bool FieldNamesApplied() const { return m_bFieldNamesApplied; }

private:
    std::unique_ptr<CPreferencePage> m_pPreferences;
    std::unique_ptr<CFieldHdrsPage> m_pColumns;
    std::unique_ptr<CPropertyPage> m_pCompany;
    std::unique_ptr<CFieldNamesPage> m_pFieldNames;
    bool m_bFieldNamesApplied = false;
};

// The Preferences command: the sheet, modal over `parent`; after OK the lists, trees and pages
// are read again, so renamed fields and changed columns show at once. Answers the sheet's
// result.
int ShowPreferencesSheet(CCollectApp& app, wxWindow* parent);
