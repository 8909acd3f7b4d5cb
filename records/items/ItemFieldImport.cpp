// The import of one text into an item field by field code: the import mapping of spreadsheets,
// text files and Access tables hands every cell to the item record this way, and stores the
// record afterwards.
#include "records/items/ItemFieldCodes.h"
#include "records/items/ItemMembers.h"
#include "records/items/ItemRecordServices.h"

#include <cstdlib>
#include <string>

namespace {

// The decimal integer at the start of the text (leading blanks skipped), 0 when there is none;
// values beyond a 32-bit long are clamped.
long LeadingInteger(const wxString& text) {
    const std::string s = text.utf8_string();
    const long long value = std::strtoll(s.c_str(), nullptr, 10);
    if (value > 2147483647LL)
        return 2147483647L;
    if (value < -2147483647LL - 1)
        return -2147483647L - 1;
    return static_cast<long>(value);
}

// The floating-point number at the start of the text in the current locale, 0.0 when none.
double LeadingReal(const wxString& text) {
    const std::string s = text.utf8_string();
    return std::strtod(s.c_str(), nullptr);
}

int FlagFromText(const wxString& text) {
    const wxString upper = text.Upper();
    if (upper == "YES" || upper == "TRUE")
        return 1;
    return LeadingInteger(text) >= 1 ? 1 : 0;
}

bool ParseDate(const wxString& text, COleDateTime& date) {
    COleDateTime parsed;
    if (!parsed.ParseDateTime(text, COleDateTime::VAR_DATEVALUEONLY) || !parsed.IsValid())
        return false;
    date = parsed;
    return true;
}

bool ParseMoney(const wxString& text, COleCurrency& amount) {
    COleCurrency parsed;
    if (!parsed.ParseCurrency(text) || !parsed.IsValid())
        return false;
    amount = parsed;
    return true;
}

ItemLookupKind LookupKindOf(ItemFieldImport import) {
    switch (import) {
    case ItemFieldImport::LocationByName:
        return ItemLookupKind::Location;
    case ItemFieldImport::RoomByName:
        return ItemLookupKind::Room;
    case ItemFieldImport::CategoryByName:
        return ItemLookupKind::Category;
    case ItemFieldImport::CustomerByName:
        return ItemLookupKind::Customer;
    case ItemFieldImport::DealerByName:
        return ItemLookupKind::Dealer;
    case ItemFieldImport::ManufacturerByName:
        return ItemLookupKind::Manufacturer;
    case ItemFieldImport::InsurerByName:
        return ItemLookupKind::Insurer;
    case ItemFieldImport::SetByName:
        return ItemLookupKind::Set;
    default:
        return ItemLookupKind::Employee;
    }
}

// Stores the text into a member by its kind.
void StoreColumn(CItemsSet& item, const ItemMember& member, const wxString& text) {
    switch (member.kind) {
    case AssetsColumnKind::Text:
        item.*member.text = text;
        break;
    case AssetsColumnKind::DateTime:
        ParseDate(text, item.*member.date);
        break;
    case AssetsColumnKind::Currency:
        ParseMoney(text, item.*member.money);
        break;
    case AssetsColumnKind::Long:
        item.*member.number = LeadingInteger(text);
        break;
    case AssetsColumnKind::Double:
        item.*member.real = LeadingReal(text);
        break;
    case AssetsColumnKind::Bool:
        item.*member.flag = FlagFromText(text);
        break;
    }
}

} // namespace

void CItemsSet::SetFieldFromText(FieldCode code, const wxString& input, int maxLength) {
    if (input.empty())
        return;
    const ItemFieldCodeInfo* info = FindItemFieldCode(code);
    if (!info || info->import == ItemFieldImport::None)
        return;
    const ItemMember* member = FindItemMember(info->importField ? info->importField : info->field);
    if (!member)
        return;
    // The text is copied only when it must be cut.
    wxString cut;
    const bool tooLong = maxLength >= 0 && input.length() > static_cast<size_t>(maxLength);
    if (tooLong)
        cut = input.Left(static_cast<size_t>(maxLength));
    const wxString& text = tooLong ? cut : input;

    // The prior depreciation counts once both its amount and its ending period are known.
    auto markPriorUsed = [this] {
        if (m_PriorDepreciation.IsValid() && !m_PriorEndingPeriod.empty())
            m_UsePrior = 1;
    };

    switch (info->import) {
    case ItemFieldImport::None:
        return;
    case ItemFieldImport::Column:
        StoreColumn(*this, *member, text);
        return;
    case ItemFieldImport::PriorDepreciation:
        ParseMoney(text, m_PriorDepreciation);
        markPriorUsed();
        return;
    case ItemFieldImport::PriorEndingPeriod: {
        COleDateTime period;
        if (ParseDate(text, period))
            m_PriorEndingPeriod = period.Format(COleDateTime::VAR_DATEVALUEONLY);
        markPriorUsed();
        return;
    }
    default: {
        // A room is looked for in the item's location as imported so far.
        const long location = m_LocationID == AFX_DAO_LONG_PSEUDO_NULL ? 0 : m_LocationID;
        long id = 0;
        if (m_services.GetOrCreateID(m_pDatabase, LookupKindOf(info->import), text,
                                     info->import == ItemFieldImport::RoomByName ? location : 0, id))
            this->*member->number = id;
        return;
    }
    }
}
