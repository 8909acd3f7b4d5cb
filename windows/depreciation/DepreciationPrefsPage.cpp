/*
 * Builds, loads and saves the preferences page for partial-year depreciation. CreateControls makes
 * the radio buttons and the month choice; OnInitDialog and OnOK then copy values between them and
 * the application-wide settings object, and both do nothing with the settings while m_fiscalStart
 * is still null. OnOK writes the settings first, then recomputes the stored schedules, and
 * publishes the record change last.
 */
#include "windows/depreciation/DepreciationPrefsPage.h"

#include "document/app/CollectApp.h"
#include "document/doc/CollectDoc.h"
#include "data/depreciation/DepreciationSettings.h"
#include "domain/depreciation/DepreciationMaintenance.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace {
// The position is the convention code that gets stored, so the order must hold: entry 1 is code 1,
// Half Year, and entry 3 is code 3, Half Month.
const char* const kConventionTexts[5] = {
    "Full Year: the first year counts whole, whatever the month placed in service",
    "Half Year: the first and the last year count half a year each",
    "Full Month: the month placed in service counts whole, whatever the day",
    "Half Month: placed in service after the 15th counts from the next month",
    "Actual days (computed as Half Month)",
};
} // namespace

CDepreciationPrefsPage::CDepreciationPrefsPage() : CPropertyPage("Depreciation / Fiscal Year") {}

void CDepreciationPrefsPage::CreateControls() {
    const int gap = FromDIP(6);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "Use the following convention for computing Partial Year Depreciation:"),
             0, wxALL, gap);
    for (int code = 0; code < 5; ++code) {
        // wxRB_GROUP on the first button alone starts the group; the four after it join it, so
        // choosing one turns the others off.
        m_conventions[code] = new wxRadioButton(this, kConventionRadioFirstId + code, kConventionTexts[code],
                                                wxDefaultPosition, wxDefaultSize, code == 0 ? wxRB_GROUP : 0);
        top->Add(m_conventions[code], 0, wxLEFT | wxRIGHT | wxBOTTOM, gap);
    }
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, gap);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "&Fiscal Year Starts:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
             gap);
    m_fiscalStart = new wxChoice(this, IDC_FISCAL_START);
    for (const char* month : {"January 1", "February 1", "March 1", "April 1", "May 1", "June 1", "July 1",
                              "August 1", "September 1", "October 1", "November 1", "December 1"})
        m_fiscalStart->Append(month);
    row->Add(m_fiscalStart, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(row, 0, wxALL, gap);
    SetSizerAndFit(top);
}

bool CDepreciationPrefsPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    if (!m_fiscalStart)
        return true; // no controls to load
    CCompanyDepreciationSettings& settings = CCompanyDepreciationSettings::Application();
    const int convention = settings.GetPartialYearConvention();
    // A stored code outside 0 to 4 is skipped here, as it would index past the array.
    if (convention >= 0 && convention < 5)
        m_conventions[convention]->SetValue(true);
    // Months are stored as 1 to 12 but selected as 0 to 11: July is stored as 7 and is selection
    // 6. OnOK adds the 1 back.
    m_fiscalStart->SetSelection(settings.GetFiscalYearStartMonth() - 1);
    return true;
}

void CDepreciationPrefsPage::OnOK() {
    if (!m_fiscalStart)
        return; // the page was never shown
    CCompanyDepreciationSettings& settings = CCompanyDepreciationSettings::Application();
    // If no button is on, the stored convention stays as it was.
    for (int code = 0; code < 5; ++code)
        if (m_conventions[code]->GetValue())
            settings.SetPartialYearConvention(code);
    settings.SetFiscalYearStartMonth(m_fiscalStart->GetSelection() + 1);
    if (CCollectApp* app = AfxGetApp()) {
        depreciation_runs::RecomputeAllDepreciation(app->GetDatabase());
        if (CCollectDoc* document = app->GetDocument())
            document->Publish(view_event::CurrentRecordChanged{});
    }
}
