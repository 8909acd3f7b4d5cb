#pragma once
// The page of the company's two depreciation settings: the partial-year convention and the
// month the fiscal year starts in. OK on a shown page stores both, recomputes every schedule
// and shows the current record again.
#include "platform/ui/wx/PropertySheet.h"

class wxChoice;
class wxRadioButton;

class CDepreciationPrefsPage : public CPropertyPage {
public:
    enum ControlId : int { IDC_FISCAL_START = 1122, IDC_CALCULATE = 1123 };

    CDepreciationPrefsPage();

    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

    wxRadioButton* GetConventionRadio(int code) const { return m_conventions[code]; }
    wxChoice* GetFiscalStartCombo() const { return m_fiscalStart; }

private:
    wxRadioButton* m_conventions[5] = {};
    wxChoice* m_fiscalStart = nullptr;
};
