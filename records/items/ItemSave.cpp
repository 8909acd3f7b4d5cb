// The full save of an existing item from the item editor's working copy: one UPDATE of every
// column the editor changes, and a second one of the user fields UD13 to UD100 when the editor's
// User Defined Fields page was shown. Both run in one transaction.
#include "app/CollectApp.h"
#include "db/ReportedOperations.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/jet/SqlQuoting.h"
#include "records/items/ItemMembers.h"
#include "records/items/ItemStatements.h"
#include "records/items/ItemsSet.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

// Columns that the save leaves as stored (besides the user fields of the second statement).
constexpr std::string_view kUnchangedColumns[] = {
    "ID",           "Created",         "CreatedBy",         "Profit",
    "Picture",      "TrackStatus",     "TrackLocation",     "DepFirstYear",
    "LifeInMonths", "CompanyClientID", "PriorEndingPeriod", "PriorEndingOffset",
    "TaxSection",   "ImportOldID",     "LabelLastPrinted",  "NumLabelsToPrint",
    "Level3ID",     "UDDate3"};

// Texts written as NULL when empty; every other text is written between apostrophes.
constexpr std::string_view kNullWhenEmptyColumns[] = {
    "BrandName", "UD1",    "UD2",     "WarrantyType", "NumberMade", "Color",  "MadeOf", "YearMade",
    "Shape",     "Policy", "Section", "BarCode",      "LeaseDesc",  "Author", "ASIN"};

template <std::size_t N> bool Holds(const std::string_view (&list)[N], std::string_view name) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// UD13 to UD100: the fields of the User Defined Fields page.
bool IsUserPageField(std::string_view name) {
    if (name.size() < 3 || name.substr(0, 2) != "UD")
        return false;
    for (char c : name.substr(2))
        if (c < '0' || c > '9')
            return false;
    return std::atoi(std::string(name.substr(2)).c_str()) >= 13;
}

wxString LongText(long value) {
    // A Null read into a long member holds the pseudo-null value; it goes back as NULL rather
    // than as that number.
    if (value == AFX_DAO_LONG_PSEUDO_NULL)
        return "NULL";
    return wxString::Format("%ld", value);
}

wxString MoneyText(const COleCurrency& money) {
    if (money.GetStatus() != COleCurrency::valid)
        return "NULL";
    wxString text;
    CCollectApp::FormatCurrencyForSQL(money, text);
    return text;
}

class FullSaveStatements {
public:
    FullSaveStatements(CItemsSet& copy, const wxString& assetNumberAsTyped, const COleDateTime& now)
        : copy_(copy), assetNumberAsTyped_(assetNumberAsTyped), now_(now) {}

    wxString Main() const {
        wxString assignments;
        for (const ItemMember* m = ItemMembersBegin(); m != ItemMembersEnd(); ++m) {
            if (m->joined || Holds(kUnchangedColumns, m->name) || IsUserPageField(m->name))
                continue;
            if (!assignments.empty())
                assignments += ", ";
            assignments += "[" + wxString::FromUTF8(m->name) + "] = " + MainValue(*m);
        }
        return "UPDATE [Assets] SET " + assignments + wxString::Format(" WHERE [ID] = %ld;", copy_.m_ID);
    }

    wxString UserFields() const {
        wxString assignments;
        for (const ItemMember* m = ItemMembersBegin(); m != ItemMembersEnd(); ++m)
            if (!m->joined && IsUserPageField(m->name))
                assignments +=
                    "[" + wxString::FromUTF8(m->name) + "] = " + jet::QuoteSqlText(copy_.*(m->text)) + ", ";
        for (int CItemsSet::*flag : {&CItemsSet::m_UDBool1, &CItemsSet::m_UDBool2, &CItemsSet::m_UDBool3})
            assignments += wxString::Format("[UDBool%d] = %d, ", FlagNumber(flag), copy_.*flag != 0 ? 1 : 0);
        const COleDateTime* dates[] = {&copy_.m_UDDate1, &copy_.m_UDDate2, &copy_.m_UDDate3};
        for (int n = 1; n <= 3; ++n) {
            // A date that is not valid goes as NULL, so the column ends with no date.
            const COleDateTime& date = *dates[n - 1];
            assignments +=
                wxString::Format("UDDate%d = ", n) +
                (date.IsValid() ? jet::QuoteSqlText(date.Format(wxString("%Y-%m-%d"))) : wxString("NULL"));
            if (n < 3)
                assignments += ", ";
        }
        return "UPDATE [Assets] SET " + assignments + wxString::Format(" WHERE [ID] = %ld;", copy_.m_ID);
    }

private:
    static int FlagNumber(int CItemsSet::*flag) {
        return flag == &CItemsSet::m_UDBool1 ? 1 : flag == &CItemsSet::m_UDBool2 ? 2 : 3;
    }

    wxString MainValue(const ItemMember& m) const {
        const std::string_view name = m.name;
        switch (m.kind) {
        case AssetsColumnKind::Text: {
            const wxString& text = copy_.*(m.text);
            if (name == "AssetNum") {
                // The emptiness test looks at the number as typed, before the trimming.
                if (assetNumberAsTyped_.empty())
                    return jet::QuoteSqlText(wxString::Format("%ld", copy_.m_ID));
                return jet::QuoteSqlText(text);
            }
            if (Holds(kNullWhenEmptyColumns, name) && text.empty())
                return "NULL";
            return jet::QuoteSqlText(text);
        }
        case AssetsColumnKind::Long:
            return LongText(copy_.*(m.number));
        case AssetsColumnKind::Bool:
            return copy_.*(m.flag) == 1 ? "1" : "0";
        case AssetsColumnKind::DateTime: {
            if (name == "LastModified")
                return jet::QuoteSqlText(now_.Format(wxString("%Y-%m-%d %H:%M:%S")));
            const COleDateTime& date = copy_.*(m.date);
            return date.IsValid() ? jet::QuoteSqlText(date.Format(0UL)) : wxString("NULL");
        }
        case AssetsColumnKind::Currency:
            return MoneyText(copy_.*(m.money));
        case AssetsColumnKind::Double: {
            const double value = copy_.*(m.real);
            if (value < 0.0 || value > 100.0)
                return "NULL";
            wxString text;
            CCollectApp::FormatDoubleForSQL(value, text);
            return text;
        }
        }
        return "NULL";
    }

    CItemsSet& copy_;
    wxString assetNumberAsTyped_;
    COleDateTime now_;
};

} // namespace

bool CCollectApp::SaveItem(CItemsSet& workingCopy, bool userFieldsPageVisited) {
    const wxString assetNumberAsTyped = workingCopy.m_AssetNum;
    workingCopy.m_AssetNum.Trim(true).Trim(false);
    // LastModified keeps whole seconds, as its text in the statement does.
    COleDateTime now = COleDateTime::GetCurrentTime();
    now.SetDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(),
                    now.GetSecond());
    workingCopy.m_LastModified = now;

    return db::RunReportedTo(
        [](const CDaoException& e) { e.ReportError(); },
        [&] {
            const FullSaveStatements statements(workingCopy, assetNumberAsTyped, now);
            CDaoTransaction transaction(GetDatabase());
            items::RunTemporaryStatement(GetDatabase(), statements.Main(), dbFailOnError);
            if (userFieldsPageVisited)
                items::RunTemporaryStatement(GetDatabase(), statements.UserFields(), dbSeeChanges);
            transaction.Commit();
        });
}
