/*
 * Turns the values given for several items into the front part of one UPDATE statement on
 * [Assets]. BuildMultiEditColumns passes each value through a Builder, which drops those not given
 * and collects the rest as names and SQL texts in two parallel lists. BuildMultiEditUpdate then
 * joins the lists into the SET part, so the order of the Builder calls is the order of the
 * assignments.
 */
#include "windows/itemeditor/model/MultiEditStatement.h"

#include "platform/jet/SqlQuoting.h"

namespace itemeditor {
namespace {

// Add is the one place that writes to the lists, one entry to each, so a name and its value share
// an index. It quotes nothing: names come with their brackets, values as finished SQL.
class Builder {
public:
    explicit Builder(MultiEditColumns& columns) : m_columns(columns) {}

    // Only -1 counts as not given. A 0 is written, which the Assigned To case below relies on.
    void Id(const wxString& name, long id) {
        if (id != -1)
            Add(name, wxString::Format("%ld", id));
    }
    void Text(const wxString& name, const wxString& text) {
        if (!text.empty())
            Add(name, jet::QuoteSqlText(text));
    }
    void Flag(const wxString& name, bool ticked) {
        if (ticked)
            Add(name, "true");
    }
    void Date(const wxString& name, const std::optional<COleDateTime>& date) {
        if (date && date->GetStatus() == COleDateTime::valid)
            Add(name, SqlDateLiteral(*date));
    }
    void Amount(const wxString& name, const std::optional<COleCurrency>& amount) {
        if (amount && amount->GetStatus() == COleCurrency::valid)
            Add(name, SqlAmount(*amount));
    }
    void Add(const wxString& name, const wxString& value) {
        m_columns.names.push_back(name);
        m_columns.values.push_back(value);
    }

private:
    MultiEditColumns& m_columns;
};

} // namespace

// The month comes first, so 5 March 2024 gives #3/5/2024#. A time of day is dropped.
wxString SqlDateLiteral(const COleDateTime& date) {
    return wxString::Format("#%d/%d/%d#", date.GetMonth(), date.GetDay(), date.GetYear());
}

// Works on the currency's raw integer, in ten-thousandths, so no locale can put a comma in the
// text. For -12.5 the raw value is -125000: 12 whole, fraction 5000, trimmed to "5", giving
// "-12.5".
wxString SqlAmount(const COleCurrency& amount) {
    const int64_t raw = amount.m_cur;
    // Negated as unsigned, because the lowest int64_t has no positive counterpart and negating it
    // signed would overflow.
    const uint64_t magnitude =
        raw < 0 ? uint64_t(0) - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    wxString text =
        wxString::Format("%s%llu", raw < 0 ? "-" : "", static_cast<unsigned long long>(magnitude / 10000));
    // The padding to four digits keeps leading zeros: 1.05 leaves 500, which becomes "0500" and
    // then "05". A fraction of 0 skips the block, so the trimming stops at a non-zero digit.
    if (const unsigned fraction = static_cast<unsigned>(magnitude % 10000); fraction != 0) {
        wxString digits = wxString::Format("%04u", fraction);
        while (digits.EndsWith("0"))
            digits.RemoveLast();
        text << "." << digits;
    }
    return text;
}

MultiEditColumns BuildMultiEditColumns(const MultiEditValues& v) {
    MultiEditColumns columns;
    Builder b(columns);
    b.Id("[DealerId]", v.dealerId);
    b.Id("[CompanyID]", v.manufacturerId);
    b.Id("[InsurerID]", v.insurerId);
    b.Id("[CustomerID]", v.customerId);
    b.Id("[SetId]", v.setIds[0]);
    b.Id("[SetId2]", v.setIds[1]);
    b.Id("[SetId3]", v.setIds[2]);
    b.Text("[Policy]", v.policy);
    b.Text("[Section]", v.section);
    b.Text("[WarrantyType]", v.warrantyType);
    b.Text("[LeaseDesc]", v.leaseDesc);
    b.Text("[Status]", v.status);
    b.Text("[Comments]", v.comments);
    b.Text("[DescriptiveName]", v.description);
    b.Text("[BrandName]", v.brandName);
    for (size_t i = 0; i < v.userTexts.size(); ++i)
        b.Text(wxString::Format("[UD%zu]", i + 1), v.userTexts[i]);
    b.Flag("[Want]", v.insured);
    b.Flag("[Sell]", v.taxable);
    b.Flag("[TrackLocation]", v.trackLocation);
    b.Flag("[TrackStatus]", v.trackStatus);
    b.Flag("[UDBool1]", v.userFlags[0]);
    b.Flag("[UDBool2]", v.userFlags[1]);
    b.Flag("[UDBool3]", v.userFlags[2]);
    if (!v.assignedTo.empty()) {
        b.Text("[PresentLocation]", v.assignedTo);
        // An employee's ID wins over a customer's when both are above 0.
        if (v.assignedEmployeeId > 0) {
            b.Id("[AssignedToEmployee]", v.assignedEmployeeId);
        } else if (v.assignedCustomerId > 0) {
            b.Id("[AssignedToCustomer]", v.assignedCustomerId);
        } else {
            // Assigned to the text alone.
            b.Id("[AssignedToEmployee]", 0);
            b.Id("[AssignedToCustomer]", 0);
        }
    }
    b.Text("[Condition]", v.condition);
    b.Id("[CategoryID]", v.categoryId);
    b.Date("[Date Purchased]", v.dateBought);
    b.Date("[WarrantyExpire]", v.warrantyExpire);
    // Tested here although Date tests it too, because the disposal method goes through Id, which
    // would write it without a valid date.
    if (v.dateSold && v.dateSold->GetStatus() == COleDateTime::valid) {
        // A sale date marks the items as disposed of by sale.
        b.Date("[Date Sold]", v.dateSold);
        b.Date("[PlacedOutService]", v.dateSold);
        b.Id("[DisposalMethod]", 5);
    }
    b.Date("[LeaseBegin]", v.leaseBegin);
    b.Date("[LeaseEnd]", v.leaseEnd);
    b.Date("[UDDate1]", v.userDate1);
    b.Date("[UDDate2]", v.userDate2);
    b.Amount("[UDCurr1]", v.userCurrency1);
    b.Amount("[BaseCost]", v.baseCost);
    b.Amount("[UDCurr2]", v.userCurrency2);
    return columns;
}

// The result has no WHERE clause and would change every row if run as it stands. The caller
// appends its own after the closing blank.
wxString BuildMultiEditUpdate(const MultiEditColumns& columns) {
    if (columns.empty())
        return wxString();
    wxString sql = "UPDATE [Assets] SET ";
    for (size_t i = 0; i < columns.names.size(); ++i)
        sql << columns.names[i] << " = " << columns.values[i] << (i + 1 < columns.names.size() ? ", " : " ");
    return sql;
}

} // namespace itemeditor
