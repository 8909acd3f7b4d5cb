/*
 * Sums an item list and shows the result in a modal window with two groups, one for the selected
 * rows and one for all rows. ListTotals::Of reads the list once, TextsOf turns the sums into ten
 * texts, and the constructor places each text beside its label. Texts and controls are matched by
 * position alone, so the two orders must change together.
 */
#include "windows/reports/runs/TotalsDlg.h"

#include "core/Formatters.h"
#include "windows/lists/TesselListView.h"
#include "platform/ui/wx/DialogIcons.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

namespace {
// The money texts of the dialog: two decimals, "0.00" for nothing.
wxString Money(const COleCurrency& amount) {
    wxString text;
    formatters::FormatCurrency(amount, text, 2);
    return text;
}
} // namespace

// Takes a snapshot: the dialog works on these sums and does not follow later changes in the list.
ListTotals ListTotals::Of(CTesselListView& list) {
    ListTotals t;
    t.selectedCost = list.SumSelectedAmountPaid();
    t.selectedValueTimesQuantity = list.SumSelectedValueTimesQuantity();
    t.selectedSoldFor = list.SumSelectedSoldFor();
    t.selectedReplacement = list.SumSelectedReplacementCost();
    t.selectedCount = list.GetSelectedItemCount();
    t.cost = list.SumAmountPaid();
    t.valueTimesQuantity = list.SumValueTimesQuantity();
    t.soldFor = list.SumSoldFor();
    t.replacement = list.SumReplacementCost();
    t.count = list.GetItemCount();
    return t;
}

// Indexes 0 to 4 belong to the selection and 5 to 9 to the whole list, each time as count, cost,
// value, sold for, replacement. The labels and ids in the constructor follow the same order.
std::array<wxString, 10> CTotalsDlg::TextsOf(const ListTotals& t) {
    return {wxString::Format("%ld", t.selectedCount),
            Money(t.selectedCost),
            Money(t.selectedValueTimesQuantity),
            Money(t.selectedSoldFor),
            Money(t.selectedReplacement),
            wxString::Format("%ld", t.count),
            Money(t.cost),
            Money(t.valueTimesQuantity),
            Money(t.soldFor),
            Money(t.replacement)};
}

CTotalsDlg::CTotalsDlg(wxWindow* parent, const ListTotals& totals)
    : wxDialog(parent, wxID_ANY, "Totals"), m_texts(TextsOf(totals)) {
    const int gap = ConvertDialogToPixels(wxSize(4, 0)).x;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    const struct {
        const char* group;
        const char* labels[5];
        int ids[5];
    } groups[] = {
        {"Totals for Selected Items",
         {"Number of Items:", "Selected Total Cost:", "Selected Total Value:", "Selected Total Sold For:",
          "Selected Total Replacement:"},
         {IDC_SELECTED_COUNT, IDC_SELECTED_COST, IDC_SELECTED_VALUE, IDC_SELECTED_SOLD_FOR,
          IDC_SELECTED_REPLACEMENT}},
        {"Totals for all items in list",
         {"Number of Items:", "Total Cost:", "Total Value:", "Total Sold For:", "Total Replacement:"},
         {IDC_COUNT, IDC_COST, IDC_VALUE, IDC_SOLD_FOR, IDC_REPLACEMENT}},
    };
    // Runs on across both groups instead of restarting: the third row of the second group takes
    // text 5 + 2 = 7, the total value, for IDC_VALUE.
    size_t text = 0;
    for (const auto& g : groups) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, g.group);
        auto* grid = new wxFlexGridSizer(2, gap / 2, gap * 2);
        grid->AddGrowableCol(1);
        for (int i = 0; i < 5; ++i) {
            grid->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, g.labels[i]));
            // The fixed width and wxST_NO_AUTORESIZE keep the amounts right-aligned under each
            // other; a label that resized itself would shrink to its text.
            grid->Add(new wxStaticText(box->GetStaticBox(), g.ids[i], m_texts[text++], wxDefaultPosition,
                                       ConvertDialogToPixels(wxSize(80, -1)),
                                       wxALIGN_RIGHT | wxST_NO_AUTORESIZE),
                      0, wxEXPAND);
        }
        box->Add(grid, 0, wxEXPAND | wxALL, gap);
        outer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
    }
    // No handler is needed: wxDialog itself ends the modal loop for wxID_OK, and Escape acts as
    // this button because there is no Cancel button.
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    outer->Add(ok, 0, wxALIGN_RIGHT | wxALL, gap * 2);
    SetSizerAndFit(outer);
    ui::TakeParentIcons(*this);
}

void ShowTotalsDialog(CTesselListView& list) {
    CTotalsDlg dialog(&list, ListTotals::Of(list));
    dialog.ShowModal();
}
