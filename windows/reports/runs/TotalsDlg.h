#pragma once
// CTotalsDlg: the report window of the Tools menu: the totals of the item list the main window shows (the
// warranty expiry dialog is WarrantyDlg.h).
#include "platform/ole/OleCurrency.h"

#include <array>
#include <wx/dialog.h>

class CTesselListView;
class wxStaticText;

// The sums the totals dialog shows, over the selected rows and over all rows of a list. They
// are the status bar's and the printed list's: the number of items is the number of rows, and
// the value is Current Value times Quantity.
struct ListTotals {
    long selectedCount = 0;
    COleCurrency selectedCost, selectedValueTimesQuantity, selectedSoldFor, selectedReplacement;
    long count = 0;
    COleCurrency cost, valueTimesQuantity, soldFor, replacement;

    static ListTotals Of(CTesselListView& list);
};

class CTotalsDlg : public wxDialog {
public:
    // The value controls, in the order of the texts.
    enum ControlId : int {
        IDC_SELECTED_COUNT = 158,
        IDC_SELECTED_COST = 160,
        IDC_SELECTED_VALUE = 159,
        IDC_SELECTED_SOLD_FOR = 161,
        IDC_SELECTED_REPLACEMENT = 167,
        IDC_COUNT = 162,
        IDC_COST = 164,
        IDC_VALUE = 163,
        IDC_SOLD_FOR = 165,
        IDC_REPLACEMENT = 166,
    };

    CTotalsDlg(wxWindow* parent, const ListTotals& totals);

    // The ten texts, as the value controls show them.
    const std::array<wxString, 10>& Texts() const { return m_texts; }
    static std::array<wxString, 10> TextsOf(const ListTotals& totals);

private:
    std::array<wxString, 10> m_texts;
};

// Tools > Show Totals: the totals of the list, modal.
void ShowTotalsDialog(CTesselListView& list);
