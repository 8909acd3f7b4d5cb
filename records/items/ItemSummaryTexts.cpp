// Plain-text descriptions of an item for its printouts and the report feed: the purchase and
// sale sentences, the one-paragraph summary, the assignee text and the user-field text.
#include "core/Formatters.h"
#include "data/depreciation/DepreciationSettings.h"
#include "platform/ole/LocaleNumbers.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemRecordServices.h"
#include "records/items/ItemsSet.h"

namespace {

// String-table ids of the lead-in texts for sale and location in the summary; the other fixed
// words are written in the code.
constexpr unsigned int IDS_SUMMARY_SOLD = 461;
constexpr unsigned int IDS_SUMMARY_LOCATION = 462;

// MFC's DAO classes put AFX_DAO_LONG_PSEUDO_NULL into a long field to stand for NULL, so it has to
// count as unset just like 0.
bool IsSet(long value) {
    return value != 0 && value != AFX_DAO_LONG_PSEUDO_NULL;
}

wxString Money(const COleCurrency& amount) {
    wxString text;
    formatters::FormatCurrency(amount, text, 0);
    return text;
}

// A negative amount counts as an amount too; only zero and an invalid value are left out.
bool IsNonZero(const COleCurrency& amount) {
    return amount.IsValid() && amount.m_cur != 0;
}

// A date is written when it holds a day after 30 December 1899; a new record's 0.0 is no date.
wxString DatePart(const COleDateTime& date) {
    if (!date.IsValid() || static_cast<double>(date) <= 0)
        return wxString();
    return date.Format(COleDateTime::VAR_DATEVALUEONLY);
}

} // namespace

void CItemApp::CalcItemProfit(CItemsSet& record, const COleCurrency& cost, const COleCurrency& sale,
                              wxString& text) {
    // The record is not const and its m_Profit is handed on, so the callers below format the
    // profit before they make this call.
    formatters::CalcProfit(record.m_Profit, cost, sale, text);
}

wxString CItemsSet::BuildPurchaseSentence() {
    // Date, dealer and price are optional, and the dealer and price parts bring their own leading
    // blank. "Bought " is put in front only when at least one part exists, so an item without
    // purchase data gives an empty text.
    wxString body = DatePart(m_DatePurchased);
    if (!m_DealerName.empty())
        body << " from " << m_DealerName;
    if (IsNonZero(m_AmountPaid))
        body << " for " << Money(m_AmountPaid);
    return body.empty() ? wxString() : "Bought " + body;
}

wxString CItemsSet::BuildSaleSentence() {
    wxString body = DatePart(m_DateSold);
    if (!m_CustomerName.empty())
        body << " to " << m_CustomerName;
    // Profit and percentage depend on a sale price: without one they are left out even when
    // m_Profit holds a value.
    if (IsNonZero(m_SoldFor)) {
        body << " for " << Money(m_SoldFor);
        if (m_Profit.IsValid()) {
            const wxString profit = Money(m_Profit);
            wxString percent;
            CItemApp::CalcItemProfit(*this, m_AmountPaid, m_SoldFor, percent);
            body << " Profit: " << profit << " Profit Percentage: " << percent << " Percent";
        }
    }
    return body.empty() ? wxString() : "Sold " + body;
}

wxString CItemsSet::BuildSummaryText() {
    wxString out;

    // The purchase and sale parts are put together again here rather than taken from the sentence
    // methods, because the summary uses its own lead-in and profit wording. A change to one
    // wording does not reach the other.
    wxString purchase = DatePart(m_DatePurchased);
    if (!m_DealerName.empty())
        purchase << " from " << m_DealerName;
    if (IsNonZero(m_AmountPaid))
        purchase << " for " << Money(m_AmountPaid);
    if (!purchase.empty())
        out << "Bought " << purchase << "...";

    wxString sale = DatePart(m_DateSold);
    if (!m_CustomerName.empty())
        sale << " to " << m_CustomerName;
    if (IsNonZero(m_SoldFor)) {
        sale << " for " << Money(m_SoldFor);
        if (m_Profit.IsValid()) {
            const wxString profit = Money(m_Profit);
            wxString percent;
            CItemApp::CalcItemProfit(*this, m_AmountPaid, m_SoldFor, percent);
            sale << " Profit: " << profit << " Profit Pct.: %" << percent;
        }
    }
    // The lead-in comes from the string table, unlike the fixed "Sold " of BuildSaleSentence.
    if (!sale.empty())
        out << LoadStringResource(IDS_SUMMARY_SOLD) << sale << "...";

    if (!m_LocationName.empty())
        out << LoadStringResource(IDS_SUMMARY_LOCATION) << m_LocationName << "...";
    if (IsNonZero(m_CurrentValue))
        out << " Current Value:  " << Money(m_CurrentValue) << "...";
    if (IsNonZero(m_ReplacementCost))
        out << " Replacement Cost:  " << Money(m_ReplacementCost) << "...";
    // Written without a test, so a quantity of 0 shows as "Quantity: 0...".
    out << "Quantity: " << wxString::Format("%ld", m_Quantity) << "...";

    // The caption ids pair with the same fields as in the sort keys of ItemSortMap.cpp, for
    // example 729 with UD1. `value` refers to the member itself, so the table must not outlive
    // this object.
    const struct {
        unsigned int captionId;
        const wxString& value;
    } captioned[] = {
        {729, m_UD1},    {730, m_UD2},   {708, m_NumberMade}, {728, m_YearMade},
        {725, m_MadeOf}, {724, m_Color}, {726, m_Size},       {7, m_Shape},
    };
    for (const auto& field : captioned)
        if (!field.value.empty())
            out << m_services.GetFieldCaption(field.captionId) << ": " << field.value << "...";

    // The number shown is the position of the field, not a running count: an item with only
    // m_SetId2 set gives "Set 2: ".
    const long sets[] = {m_SetId, m_SetId2, m_SetId3};
    for (int i = 0; i < 3; ++i)
        if (IsSet(sets[i]))
            out << wxString::Format("Set %d: ", i + 1)
                << m_services.GetLookupName(m_pDatabase, ItemLookupKind::Set, sets[i]) << "...";

    // Business use is shown only for an item that also has a depreciation method.
    if (IsSet(m_DepMethod) && IsSet(m_BusinessUsePct))
        out << "Business Use Pct.: " << wxString::Format("%ld", m_BusinessUsePct) << "...";
    if (IsSet(m_DepMethod)) {
        out << "Depreciation Method: " << GetDepreciationMethodName(static_cast<int>(m_DepMethod));
        // Only the percentage method carries its rate. "%.12g" writes up to 12 significant digits
        // without trailing zeros, so a rate of 12.5 is not padded.
        if (m_DepMethod == DEPRECIATION_PERCENTAGE)
            out << "-" << ole::FormatDisplay("%.12g", m_NewDepPercent) << "%";
        out << "...";
    }
    if (IsSet(m_LifeInYears))
        out << "Life (In Years): " << wxString::Format("%ld", m_LifeInYears) << "...";
    // Tests only for a valid value, so a salvage value of zero is written, while a zero current
    // value or replacement cost is left out.
    if (m_SalvageValue.IsValid())
        out << " Salvage Value:  " << Money(m_SalvageValue) << "...";
    // The comments start on their own line and are limited to their first 255 characters; shorter
    // ones stay whole.
    out << "\r\n" << m_Comments.Left(255);
    return out;
}

wxString CItemsSet::GetAssignedToText() {
    // The order decides when several are filled: an employee comes before a customer, and the free
    // text counts only when neither ID is set.
    if (IsSet(m_AssignedToEmployee))
        return m_services.GetLookupName(m_pDatabase, ItemLookupKind::Employee, m_AssignedToEmployee);
    if (IsSet(m_AssignedToCustomer))
        return m_services.GetLookupName(m_pDatabase, ItemLookupKind::Customer, m_AssignedToCustomer);
    return m_PresentLocation;
}

bool CItemsSet::IsDisposed() const {
    // Either sign is enough: a method from 1 to 6, or a date out of service after day 0 of the OLE
    // calendar. Method 0 with such a date is disposed; method 7 without a date is not.
    if (m_DisposalMethod >= 1 && m_DisposalMethod <= 6)
        return true;
    return m_PlacedOutService.IsValid() && static_cast<double>(m_PlacedOutService) > 0;
}

wxString CItemsSet::GetUserFieldsText() {
    // One "caption: value" line per user field that the user named and that holds a value.
    wxString out;
    for (const ItemUserFieldCaption& entry : m_services.GetUserFieldList()) {
        if (entry.newName.empty())
            continue;
        // The list gives caption ids, so the id is first turned into the index of the field whose
        // text is read.
        const wxString value = GetFieldText(m_services.GetItemFieldIndex(entry.id));
        if (value.empty())
            continue;
        // The line break goes before an entry, not after it, so skipped fields leave no blank
        // lines and the text does not end with a break.
        if (!out.empty())
            out << "\r\n";
        out << entry.newName << ": " << value;
    }
    return out;
}
