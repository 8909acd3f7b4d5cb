// The calculator's schedule in the depreciation page's controls: the rows of the yearly and the
// monthly list and the fiscal-year end dates of the combo box, each recomputed from the current
// inputs without storing anything.
#include "data/depreciation/DepreciationCalc.h"

#include <wx/combobox.h>
#include <wx/listctrl.h>

namespace {

// Puts the rows into the list's four columns in their order.
void InsertRows(wxListCtrl& list, const std::vector<CDepreciationCalc::ScheduleRow>& rows) {
    list.DeleteAllItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        const long item = list.InsertItem(long(i), rows[i].endDate);
        list.SetItem(item, 1, rows[i].depreciation);
        list.SetItem(item, 2, rows[i].totalDepreciation);
        list.SetItem(item, 3, rows[i].bookValue);
    }
}

} // namespace

void CDepreciationCalc::FillAnnualList(wxListCtrl* list) {
    // A refused computation leaves the list empty, never with the rows of an earlier schedule.
    list->DeleteAllItems();
    ListAnnualPeriods(list);
}

void CDepreciationCalc::FillMonthlyList(wxListCtrl* list) {
    list->DeleteAllItems();
    ListMonthlyPeriods(list);
}

void CDepreciationCalc::ListAnnualPeriods(wxListCtrl* list) {
    InsertRows(*list, ListAnnualPeriods());
}

void CDepreciationCalc::ListMonthlyPeriods(wxListCtrl* list) {
    InsertRows(*list, ListMonthlyPeriods());
}

void CDepreciationCalc::FillFiscalYearCombo(wxComboBox* combo) {
    combo->Clear();
    const std::vector<wxString> ends = ListFiscalYearEndTexts();
    for (const wxString& end : ends)
        combo->Append(end);
    for (size_t i = 0; i < ends.size(); ++i)
        if (ends[i] == m_PriorEndingPeriod) {
            combo->SetSelection(int(i));
            m_PriorEndingOffset = long(i) + 1;
            break;
        }
}
