// The Purchasing, Selling and Depreciation Info tables of the item page and the report feed.
// Each builder clears its found flag and sets it with the rows that make the section worth
// showing; a row whose value is empty is left out.
#include "core/Formatters.h"
#include "data/depreciation/DepreciationSettings.h"
#include "platform/ole/LocaleNumbers.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemPageRows.h"
#include "records/items/ItemRecordServices.h"
#include "records/items/ItemsSet.h"

#include "platform/markup/HtmlEscape.h"

using markup::HtmlEscaped;

using item_page::AppendWideFieldRow;
using item_page::LinkHtml;

namespace {

// These numbers must match the string table. The two sales tax captions are asked of the record
// services by the same kind of number, not loaded directly.
constexpr unsigned int IDS_INVOICE_PO = 403;
constexpr unsigned int IDS_DATE_PURCHASED = 379;
constexpr unsigned int IDS_INSURED_BY = 735;
constexpr unsigned int IDS_DEALER = 369;
constexpr unsigned int IDS_BASE_COST = 383;
constexpr unsigned int IDS_SALES_TAX_1 = 453;
constexpr unsigned int IDS_SALES_TAX_2 = 454;
constexpr unsigned int IDS_TOTAL_COST = 378;
constexpr unsigned int IDS_PROFIT = 375;
constexpr unsigned int IDS_PLACED_INTO_SERVICE = 386;
constexpr unsigned int IDS_DISPOSAL_METHOD = 72;

// Negative numbers count as set; only 0 and the pseudo-null value do not.
bool IsSet(long value) {
    return value != 0 && value != AFX_DAO_LONG_PSEUDO_NULL;
}
// A negative amount passes, so a loss is shown as well as a gain.
bool IsNonZero(const COleCurrency& amount) {
    return amount.IsValid() && amount.m_cur != 0;
}

wxString Money(const COleCurrency& amount) {
    wxString text;
    formatters::FormatCurrency(amount, text, 0);
    return text;
}

// The empty result for a missing date is what makes Row leave the row out.
wxString PositiveDate(const COleDateTime& date) {
    if (!date.IsValid() || static_cast<double>(date) <= 0)
        return wxString();
    return date.Format(COleDateTime::VAR_DATEVALUEONLY);
}

// Opens the table and leaves it open, so each builder has to append the closing tag itself. The
// doubled percent sign comes out as a single one in the width.
wxString TableHead(const CItemsSet& item) {
    return wxString::Format(
        "<TABLE cellpadding=%d cellspacing=%d border=%d bordercolor=\"#999999\" width=\"100%%\">\r\n",
        item.GetScaledCellPadding(), item.GetScaledCellSpacing(), item.GetScaledBorder());
}

// The title goes in without escaping, so it has to be text that is already valid HTML, as the
// literals of the three builders are.
wxString TitleRow(const char* title, bool bold) {
    wxString row = "<tr><td colspan=\"2\" align=\"center\" bgcolor=\"#CCCCFF\" width=\"100%\">"
                   "<font face=\"Arial, Verdana, Helvetica, sans-serif\" size=\"4\" color=\"#000000\">";
    row += bold ? wxString("<b>") + title + "</b></font>" : wxString(title) + "</font>";
    row += "</td></tr>";
    return row;
}

// Appends a row when the value is not empty; answers whether it did.
bool Row(CItemsSet& item, wxString& out, const wxString& label, const wxString& valueHtml) {
    // The value is HTML by now: plain texts have gone through HtmlEscaped and linked names through
    // LinkHtml. Escaping again here would break the links.
    if (valueHtml.empty())
        return false;
    AppendWideFieldRow(item, out, label, valueHtml);
    return true;
}

// The method's name, with the percentage of method 4.
wxString MethodText(const CItemsSet& item) {
    wxString text = GetDepreciationMethodName(static_cast<int>(item.m_DepMethod));
    // A percentage of 20 adds "-20%" to the name; the format drops trailing zeros.
    if (item.m_DepMethod == DEPRECIATION_PERCENTAGE)
        text << "-" << ole::FormatDisplay("%.12g", item.m_NewDepPercent) << "%";
    return text;
}

} // namespace

// The whole table comes back even when no row was added, so the caller has to look at the flag to
// know whether to show it. Once a row sets the flag, no later step clears it.
wxString CItemsSet::BuildPurchasingInfoHtml(int& found) {
    wxString out = TableHead(*this) + TitleRow("Purchasing Info", false);
    found = 0;
    // The invoice is tested before LinkHtml is called, because markup built around an empty text
    // need not be empty and could pass Row's own test.
    if (!m_Invoice.empty() &&
        Row(*this, out, LoadStringResource(IDS_INVOICE_PO), LinkHtml(*this, "invoicelink:", m_Invoice, m_ID)))
        found = 1;
    if (Row(*this, out, LoadStringResource(IDS_DATE_PURCHASED), HtmlEscaped(PositiveDate(m_DatePurchased))))
        found = 1;
    // The insurer shows with the other rows but does not make the section appear by itself.
    if (IsSet(m_InsurerID) && !m_InsurerName.empty())
        Row(*this, out, LoadStringResource(IDS_INSURED_BY),
            LinkHtml(*this, "insurerlink:", m_InsurerName, m_ID));
    // The name already in the record is preferred; the lookup by ID runs only when that name is
    // empty and an ID is set. An empty answer drops the row.
    wxString dealer = m_DealerName;
    if (dealer.empty() && IsSet(m_DealerId))
        dealer = m_services.GetLookupName(m_pDatabase, ItemLookupKind::Dealer, m_DealerId);
    if (!dealer.empty() &&
        Row(*this, out, LoadStringResource(IDS_DEALER), LinkHtml(*this, "vendorlink:", dealer, m_ID)))
        found = 1;
    // The amounts are references to the record's members, so nothing is copied and the array order
    // is the row order. All four labels are fetched even when their rows are left out.
    const struct {
        wxString label;
        const COleCurrency& amount;
    } amounts[] = {
        {LoadStringResource(IDS_BASE_COST), m_BaseCost},
        {m_services.GetFieldCaption(IDS_SALES_TAX_1), m_Tax1},
        {m_services.GetFieldCaption(IDS_SALES_TAX_2), m_Tax2},
        {LoadStringResource(IDS_TOTAL_COST), m_AmountPaid},
    };
    for (const auto& row : amounts)
        if (IsNonZero(row.amount) && Row(*this, out, row.label, HtmlEscaped(Money(row.amount))))
            found = 1;
    out += "</TABLE>\r\n";
    return out;
}

// The named anchor stands before the table so that a link can jump to the section.
wxString CItemsSet::BuildSellingInfoHtml(int& found) {
    wxString out = "<a name=\"SellingInfo\"></a>" + TableHead(*this);
    found = 0;
    out += TitleRow("Selling Info", true);
    if (Row(*this, out, "Date Sold", HtmlEscaped(PositiveDate(m_DateSold))))
        found = 1;
    wxString customer = m_CustomerName;
    if (customer.empty() && IsSet(m_CustomerID))
        customer = m_services.GetLookupName(m_pDatabase, ItemLookupKind::Customer, m_CustomerID);
    if (!customer.empty() && Row(*this, out, "Customer", LinkHtml(*this, "customerlink:", customer, m_ID)))
        found = 1;
    if (IsNonZero(m_AskingPrice) && Row(*this, out, "Asking Price", HtmlEscaped(Money(m_AskingPrice))))
        found = 1;
    // The profit rows depend on the sale price: without a non-zero one neither appears, even if a
    // profit is stored.
    if (IsNonZero(m_SoldFor) && Row(*this, out, "Sold For", HtmlEscaped(Money(m_SoldFor)))) {
        found = 1;
        // Only validity is asked for here, so a sale at cost still shows its profit of zero.
        if (m_Profit.IsValid()) {
            Row(*this, out, LoadStringResource(IDS_PROFIT), HtmlEscaped(Money(m_Profit)));
            wxString percent;
            // The percentage is worked out from the amount paid and the sale price, not read from
            // a member; if the text stays empty, Row drops the line.
            CItemApp::CalcItemProfit(*this, m_AmountPaid, m_SoldFor, percent);
            Row(*this, out, "Profit %", HtmlEscaped(percent));
        }
    }
    out += "</TABLE>\r\n";
    return out;
}

wxString CItemsSet::BuildDepreciationInfoHtml(int& found) {
    wxString out = "<a name=\"DepreciationInfo\"></a>" + TableHead(*this);
    found = 0;
    out += TitleRow("Depreciation Info", true);
    // Values are handed in as plain text, since the escaping happens here. The flag is set only
    // when a row was really added.
    auto row = [&](const wxString& label, const wxString& value) {
        if (Row(*this, out, label, HtmlEscaped(value)))
            found = 1;
    };
    // The business use needs a depreciation method beside it; a percentage without a method is not
    // shown.
    if (IsSet(m_DepMethod) && IsSet(m_BusinessUsePct))
        row("Business Use (%)", wxString::Format("%ld   ", m_BusinessUsePct));
    if (IsSet(m_DepMethod))
        row("Depreciation Method", MethodText(*this) + "   ");
    // A life of 999 years is shown, one of 1000 or more is not.
    if (IsSet(m_LifeInYears) && m_LifeInYears < 1000)
        row("Life (In Years)", wxString::Format("%ld   ", m_LifeInYears));
    if (IsSet(m_LifeInMonths))
        row("Life (In Months)", wxString::Format("%ld   ", m_LifeInMonths));
    // The date is tested before the blanks are added, because a text of blanks alone is not empty
    // and would give a row without a value.
    const wxString inService = PositiveDate(m_PlacedIntoService);
    if (!inService.empty())
        row(LoadStringResource(IDS_PLACED_INTO_SERVICE), inService + "  ");
    const wxString outOfService = PositiveDate(m_PlacedOutService);
    if (!outOfService.empty())
        row("Retired from Service", outOfService + "  ");
    if (IsSet(m_DisposalMethod) && !m_DisposalMethodName.empty())
        row(LoadStringResource(IDS_DISPOSAL_METHOD), m_DisposalMethodName);
    // A gain or loss of a sale is shown, but does not make the section appear by itself.
    if (m_DisposalMethodName == "Sale" && IsNonZero(m_DisposalGainLoss))
        Row(*this, out, "Disposal Gain/Loss:", HtmlEscaped(Money(m_DisposalGainLoss)));
    // A valid salvage value of zero passes this test, unlike the amounts that go through
    // IsNonZero.
    if (m_SalvageValue.IsValid())
        row("Salvage Value:", Money(m_SalvageValue));
    // The import by field code sets this flag once both prior values are known, but each row still
    // tests its own value, as the flag alone does not prove that both are there.
    if (m_UsePrior) {
        if (m_PriorDepreciation.IsValid() && m_PriorDepreciation.m_cur > 0)
            row("Prior Depreciation:", Money(m_PriorDepreciation));
        // The ending period is held as text, already formatted when imported, so it needs no date
        // formatting here.
        if (!m_PriorEndingPeriod.empty())
            row("Prior Depreciation Ending Period", m_PriorEndingPeriod);
    }
    out += "</TABLE>\r\n";
    return out;
}
