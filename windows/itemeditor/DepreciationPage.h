#pragma once
// CDepreciationPage: the Depreciation page of the item sheet. It takes the item's depreciation
// inputs (method, placed in service, salvage value, life, business use, the percentage method's
// rate and the prior depreciation with the fiscal year it ended in), its disposal (out of service
// and the disposal method, under the dispose right), and shows the yearly or monthly schedule
// that the inputs make, computed on a calculator of its own from the values typed so far. The
// cost is the item's total cost from the General page.
#include "data/depreciation/DepreciationCalc.h"
#include "platform/ui/wx/PropertySheet.h"

#include <memory>

class CCoinFormSheet;
class CLookupComboAdapter;
class wxChoice;
class wxComboBox;
class wxListCtrl;

class CDepreciationPage : public CPropertyPage {
public:
    enum ControlId : int {
        IDC_PRIOR_END_PERIOD = 1122,
        IDC_DEP_METHOD = 1123,
        IDC_DISPOSAL_METHOD = 1162,
        IDC_SCHEDULE = 1238,
        IDC_PLACED_INTO_SERVICE = 1361,
        IDC_PLACED_OUT_SERVICE = 1362,
        IDC_COST = 1530,
        IDC_SALVAGE_VALUE = 1531,
        IDC_LIFE_IN_YEARS = 1532,
        IDC_BUSINESS_USE = 1533,
        IDC_PERCENT = 1534,
        IDC_USE_PRIOR = 1535,
        IDC_PRIOR_DEPRECIATION = 1536,
        IDC_COMPUTE = 1537,
        IDC_SCHEDULE_NOTE = 1538,
        IDC_YEARLY = 1579,
        IDC_MONTHLY = 1580,
    };

    explicit CDepreciationPage(CCoinFormSheet& sheet);
    ~CDepreciationPage() override;

    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnSetActive() override;
    void OnOK() override;
    bool OnApply() override;

    // The inputs as typed into the item's values, then the schedule shown anew; false (the
    // user was told) when an input cannot be read.
    bool ComputeSchedule();
    wxListCtrl* GetScheduleList() const { return m_schedule; }

private:
    // The schedule of the item's values in the list (yearly or monthly), the fiscal-year ends
    // in the prior-period box, and why there is no schedule when there is none.
    void ShowSchedule();
    // The rate box only for the percentage method, the prior boxes only with prior depreciation.
    void UpdateControlStates();

    CCoinFormSheet& m_sheet;
    CDepreciationCalc m_calc;
    std::unique_ptr<CLookupComboAdapter> m_disposalMethods;
    // The disposal as the page showed it: the page writes it back only when the user changed it
    // here, so that a sale entered on the Additional page keeps its disposal.
    COleDateTime m_shownOutOfService;
    wxString m_shownDisposalMethod;

    wxChoice* m_method = nullptr;
    wxComboBox* m_priorEnd = nullptr;
    wxComboBox* m_disposalMethod = nullptr;
    wxListCtrl* m_schedule = nullptr;
};
