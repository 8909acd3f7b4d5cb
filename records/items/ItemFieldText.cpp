// The text of an item field by field code, and the SQL column names of the codes that have one.
#include "core/Formatters.h"
#include "data/depreciation/DepreciationSettings.h"
#include "platform/ole/LocaleNumbers.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemFieldCodes.h"
#include "records/items/ItemMembers.h"
#include "records/items/ItemRecordServices.h"

#include <wx/log.h>

namespace {

// Zero and the pseudo-null value both count as no value here. The plain Number rule does not use
// this test, so there a stored 0 still shows as "0".
bool IsNoValue(long value) {
    return value == 0 || value == AFX_DAO_LONG_PSEUDO_NULL;
}

// The date is formatted as it stands; the two IfPositive rules test it before they call.
wxString DateText(const COleDateTime& date) {
    return date.Format(COleDateTime::VAR_DATEVALUEONLY);
}

wxString MoneyText(const COleCurrency& amount) {
    wxString text;
    formatters::FormatCurrency(amount, text, 0);
    return text;
}

} // namespace

// The code table gives the field name and the text rule, the member table gives the typed pointer
// for that name, and the rule then picks which pointer is followed. A rule must therefore suit its
// member's kind, since a pointer the member entry does not fill is null.
wxString CItemsSet::GetFieldText(FieldCode code) {
    const ItemFieldCodeInfo* info = FindItemFieldCode(code);
    const ItemMember* member = info ? FindItemMember(info->field) : nullptr;
    // An unknown code and a field name without a member end alike, with a trace line and an empty
    // text.
    if (!member) {
        wxLogTrace("records", "\r\n%d\r\n", code);
        return wxString();
    }
    switch (info->text) {
    case ItemFieldText::None:
        return wxString();
    case ItemFieldText::Text:
        return this->*member->text;
    case ItemFieldText::Date:
        return DateText(this->*member->date);
    case ItemFieldText::DateIfPositive: {
        const COleDateTime& date = this->*member->date;
        // An OLE date counts days from 30 December 1899, so day zero and earlier dates count as
        // empty. Validity is tested first, before the value is read as a number.
        return date.IsValid() && static_cast<double>(date) > 0 ? DateText(date) : wxString();
    }
    case ItemFieldText::DateTimeIfPositive: {
        const COleDateTime& date = this->*member->date;
        if (!date.IsValid() || static_cast<double>(date) <= 0)
            return wxString();
        return DateText(date) + " " + date.Format(COleDateTime::VAR_TIMEVALUEONLY);
    }
    case ItemFieldText::Money:
        return MoneyText(this->*member->money);
    case ItemFieldText::MoneyIfValid: {
        const COleCurrency& amount = this->*member->money;
        return amount.IsValid() ? MoneyText(amount) : wxString();
    }
    case ItemFieldText::MoneyIfPositive: {
        const COleCurrency& amount = this->*member->money;
        // Zero and negative amounts give an empty text, while MoneyIfValid passes them to the
        // formatter.
        return amount.IsValid() && amount.m_cur > 0 ? MoneyText(amount) : wxString();
    }
    case ItemFieldText::Number: {
        // A Null column reads as the pseudo-null value, which is no number to show.
        const long value = this->*member->number;
        return value == AFX_DAO_LONG_PSEUDO_NULL ? wxString() : wxString::Format("%ld", value);
    }
    case ItemFieldText::NumberEmptyForZero: {
        const long value = this->*member->number;
        // Only 0 and pseudo-null are hidden; -5 still shows as "-5".
        return IsNoValue(value) ? wxString() : wxString::Format("%ld", value);
    }
    case ItemFieldText::RealG:
        return ole::FormatDisplay("%g", this->*member->real);
    case ItemFieldText::YesOrEmpty:
        // Every non-zero flag is a yes, which covers the 1 stored by the import as well as the -1
        // that Access uses for true.
        return this->*member->flag != 0 ? wxString("Yes") : wxString();
    case ItemFieldText::YesOrNo:
        return this->*member->flag != 0 ? wxString("Yes") : wxString("No");
    case ItemFieldText::SetName:
        return m_services.GetLookupName(m_pDatabase, ItemLookupKind::Set, this->*member->number);
    case ItemFieldText::MethodName:
        return GetDepreciationMethodName(static_cast<int>(this->*member->number));
    case ItemFieldText::EmployeeName: {
        const long id = this->*member->number;
        return IsNoValue(id) ? wxString()
                             : m_services.GetLookupName(m_pDatabase, ItemLookupKind::Employee, id);
    }
    // The member is not read for this rule, but its field name must still resolve to pass the
    // check at the top.
    case ItemFieldText::AssignedTo:
        return GetAssignedToText();
    }
    return wxString();
}

// Three code ranges run on into one series of columns: 30 and 31 give UD1 and UD2, 97 to 106 give
// UD3 to UD12, and 133 to 145 give UD13 to UD25. Each offset continues where the range before it
// stopped, so a moved range needs a new offset. Other codes, apart from the two fixed names, give
// an empty text.
wxString CItemsSet::GetQualifiedColumnName(FieldCode code) {
    if (code == -1)
        return "ID";
    if (code == 23)
        return "DescriptiveName";
    if (code == 30 || code == 31)
        return wxString::Format("[Assets].[UD%d]", code - 29);
    if (code >= 97 && code <= 106)
        return wxString::Format("[Assets].[UD%d]", code - 94);
    if (code >= 133 && code <= 145)
        return wxString::Format("[Assets].[UD%d]", code - 120);
    return wxString();
}

// Knows just the two fixed names; the codes of the UD columns give an empty text here.
wxString CItemsSet::GetColumnName(FieldCode code) {
    if (code == -1)
        return "ID";
    if (code == 23)
        return "DescriptiveName";
    return wxString();
}
