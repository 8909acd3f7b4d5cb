#pragma once
// The computed values of a DAO item row that the list rows and the labels share: the
// yes-or-no questions about the item's dependent rows, the look-ups of the records the item is
// assigned to, the depreciation of the report's period, the profit percentage, pictures and
// the HTML sections. Each is computed only when a definer asks for it.
#include "domain/reports/feed/FeedValues.h"
#include "domain/reports/feed/ReportFeed.h"

#include <array>
#include <vector>
#include <wx/string.h>

class CItemsSet;

namespace feed {

// An item flag of the "Asset.Has..." family.
struct ItemFlag {
    enum class Check {
        Notebook,  // notebook entries, of a type when typeId is not 0
        Reminders, // entries without a completion date that have a due date
        Completed, // entries with a completion date
        UserFields,
        Image,
        Warranty,
        Lease,
        Insurance,
        Depreciation,
        Attachments,
    };
    const char* name;
    Check check;
    unsigned typeId;    // string-table id of the entry type; 0 for any type
    const char* column; // date column of the range form
};
// The flags in the order of the list rows.
extern const std::vector<ItemFlag> kItemRowFlags;
// The notebook flags of the labels, in their order.
extern const std::vector<ItemFlag> kItemLabelNotebookFlags;

class DaoItemValues {
public:
    DaoItemValues(CItemsSet& item, const ReportFeedContext& context) : m_item(item), m_context(context) {}

    Value Flag(const ItemFlag& flag) const;
    // The number of picture files among pictures 1 to 4.
    Value ImageFileCount() const;
    // The book value, the period's depreciation or the accumulated depreciation of the period
    // that the last depreciation report chose; zero as "(NULL)".
    enum class Depreciation { CarryingValue, Current, Accumulated };
    Value DepreciationAmount(Depreciation which) const;
    // Recomputes the item's in-memory profit and gives the percentage of the cost.
    Value ProfitPercentage() const;
    wxString AssignedTo() const;
    wxString EmployeeName() const;
    wxString CustomerName() const;
    wxString CustomerField(const char* column) const;
    wxString EmployeeField(const char* column) const;
    wxString VehicleField(const char* column) const;
    wxString ItemLocationName() const;
    wxString SetName(long setId) const;
    // The HTML sections; an empty section gives kEmptyHtml, a detail page that could not be
    // written gives an undefined value.
    Value ItemDetail() const;
    Value AttachmentsTable() const;
    Value DepreciationTable() const;
    Value NotebookItemsTable() const;
    Value PurchasingInfoTable() const;
    Value SaleInfoTable() const;

private:
    CItemsSet& m_item;
    const ReportFeedContext& m_context;
};

// The values of the DAO item record's members by their form (ItemReportNames.h), each naming
// the member it reads.
struct DaoMemberForms {
    auto TextOf(const wxString& member, const char*) const {
        return Reading([&member] { return Text(member); }, member);
    }
    auto MoneyOf(const COleCurrency& member, const char*) const {
        return Reading([&member] { return Money(member); }, member);
    }
    auto DateOf(const COleDateTime& member, const char*) const {
        return Reading([&member] { return DateDigits(member); }, member);
    }
    template <typename Member> auto FlagOf(const Member& member, const char*) const {
        return Reading([&member] { return Boolean(member != 0); }, member);
    }
    template <typename Member> auto CountOf(const Member& member, const char*) const {
        return Reading([&member] { return Count(member); }, member);
    }
};

// The vehicle and the employee the item is assigned to, as the list rows and the labels give
// them.
void DefineAssignedVehicleAndEmployee(const ReportValues& v, const CItemsSet& item,
                                      const DaoItemValues& values);
// The HTML sections; the purchase information under both of its names.
void DefineItemHtmlSections(const ReportValues& v, const DaoItemValues& values);

// True for a long key that names a record (neither 0 nor the DAO pseudo-null).
bool IsAssignedKey(long id);

} // namespace feed
