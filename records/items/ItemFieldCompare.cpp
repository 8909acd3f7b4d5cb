// The comparison of two items by a field code for list sorting. Every rule is a strict weak
// order: values without a valid amount or date form one group that comes first, and a code that
// does not sort makes every pair equal, so a sort over the comparison keeps its rows in order and
// can never run off its range.
#include "records/items/ItemFieldCodes.h"
#include "records/items/ItemMembers.h"
#include "records/items/ItemRecordServices.h"

namespace {

int Sign(long long value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Ascending order of two values that may lack a valid value: the invalid ones first, equal
// among themselves.
template <typename Value> int CompareValid(const Value& a, const Value& b) {
    if (!a.IsValid() || !b.IsValid())
        return a.IsValid() == b.IsValid() ? 0 : (a.IsValid() ? 1 : -1);
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int CItemsSet::CompareField(CDisplayRecord& otherRecord, FieldCode code, int direction) {
    auto* other = dynamic_cast<CItemsSet*>(&otherRecord);
    const ItemFieldCodeInfo* info = FindItemFieldCode(code);
    if (!other || !info || info->sort == ItemFieldSort::None)
        return 0;
    const ItemMember* member = FindItemMember(info->sortField ? info->sortField : info->field);
    if (!member)
        return 0;

    // The caller passes the order of the list it sorts; 0, a list without an order, is ascending.
    const int s = direction == 1 || direction == 0 ? 1 : -1;

    switch (info->sort) {
    case ItemFieldSort::None:
        return 0;
    case ItemFieldSort::Text:
        return s * Sign((this->*member->text).CmpNoCase(other->*member->text));
    case ItemFieldSort::Number:
        return s * Sign(static_cast<long long>(this->*member->number) -
                        static_cast<long long>(other->*member->number));
    case ItemFieldSort::Money:
        return s * CompareValid(this->*member->money, other->*member->money);
    case ItemFieldSort::Date:
        return s * CompareValid(this->*member->date, other->*member->date);
    case ItemFieldSort::Flag:
        return s * Sign(static_cast<long long>(this->*member->flag) -
                        static_cast<long long>(other->*member->flag));
    case ItemFieldSort::AssetNumber:
        return s * m_services.CompareAssetNumbers(this->*member->text, other->*member->text, true);
    }
    return 0;
}
