// The full save of an existing item from the item editor's working copy: one UPDATE of every
// column the editor changes, and a second one of the user fields UD13 to UD100 when the editor's
// User Defined Fields page was shown. Both run in one transaction, their values bound as
// parameters of statements the connection keeps prepared.
#include "core/Formatters.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/DataFileErrors.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/DaoTransaction.h"
#include "platform/dao/EngineErrors.h"
#include "platform/jet/JetEngine.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemMembers.h"
#include "records/items/ItemsSet.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Columns that the save leaves as stored (besides the user fields of the second statement).
// The end of the prior depreciation is written: the Depreciation page sets it.
constexpr std::string_view kUnchangedColumns[] = {
    "ID",          "Created",       "CreatedBy",        "Profit",           "Picture",
    "TrackStatus", "TrackLocation", "DepFirstYear",     "LifeInMonths",     "CompanyClientID",
    "TaxSection",  "ImportOldID",   "LabelLastPrinted", "NumLabelsToPrint", "Level3ID",
    "UDDate3"};

// Texts written as NULL when empty; every other text is written as it is.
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

std::string QuotedName(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

// The two UPDATE statements of the save in SQLite's own SQL, with a parameter per value and the
// item's ID last. Their columns never change, so each is prepared once per connection and kept.
struct SaveStatementShape {
    std::vector<const ItemMember*> members;
    std::string sql;
};

const SaveStatementShape& MainShape() {
    static const SaveStatementShape shape = [] {
        SaveStatementShape s;
        std::string assignments;
        for (const ItemMember* m = ItemMembersBegin(); m != ItemMembersEnd(); ++m) {
            if (m->joined || Holds(kUnchangedColumns, m->name) || IsUserPageField(m->name))
                continue;
            s.members.push_back(m);
            assignments += (assignments.empty() ? "" : ", ") + QuotedName(m->name) + " = ?";
        }
        s.sql = "UPDATE \"Assets\" SET " + assignments + " WHERE \"ID\" = ?";
        return s;
    }();
    return shape;
}

// The user fields, then UDBool1 to UDBool3 and UDDate1 to UDDate3.
const SaveStatementShape& UserFieldsShape() {
    static const SaveStatementShape shape = [] {
        SaveStatementShape s;
        std::string assignments;
        for (const ItemMember* m = ItemMembersBegin(); m != ItemMembersEnd(); ++m) {
            if (m->joined || !IsUserPageField(m->name))
                continue;
            s.members.push_back(m);
            assignments += QuotedName(m->name) + " = ?, ";
        }
        assignments += "\"UDBool1\" = ?, \"UDBool2\" = ?, \"UDBool3\" = ?, ";
        assignments += "\"UDDate1\" = ?, \"UDDate2\" = ?, \"UDDate3\" = ?";
        s.sql = "UPDATE \"Assets\" SET " + assignments + " WHERE \"ID\" = ?";
        return s;
    }();
    return shape;
}

// A number in the form the save has always stored: the two-decimal text's value.
double TwoDecimals(const wxString& text) {
    double value = 0;
    text.ToCDouble(&value);
    return value;
}

class FullSaveStatements {
public:
    FullSaveStatements(CItemsSet& copy, const wxString& assetNumberAsTyped, const COleDateTime& now)
        : copy_(copy), assetNumberAsTyped_(assetNumberAsTyped), now_(now) {}

    void RunMain(jet::Connection& connection) const {
        const SaveStatementShape& shape = MainShape();
        jet::KeptStatement update(connection, shape.sql);
        int n = 1;
        for (const ItemMember* m : shape.members)
            BindMain(*update, n++, *m);
        update->BindInt64(n, copy_.m_ID);
        update->Run();
    }

    void RunUserFields(jet::Connection& connection) const {
        const SaveStatementShape& shape = UserFieldsShape();
        jet::KeptStatement update(connection, shape.sql);
        int n = 1;
        for (const ItemMember* m : shape.members)
            update->BindText(n++, copy_.*(m->text));
        for (int flag : {copy_.m_UDBool1, copy_.m_UDBool2, copy_.m_UDBool3})
            update->BindInt64(n++, flag != 0 ? 1 : 0);
        for (const COleDateTime* date : {&copy_.m_UDDate1, &copy_.m_UDDate2, &copy_.m_UDDate3}) {
            // The page shows days: the day alone is stored, and a date that is not valid as NULL.
            if (date->IsValid())
                update->BindDouble(
                    n++, COleDateTime(date->GetYear(), date->GetMonth(), date->GetDay(), 0, 0, 0).m_dt);
            else
                update->BindNull(n++);
        }
        update->BindInt64(n, copy_.m_ID);
        update->Run();
    }

private:
    void BindMain(jet::Statement& update, int n, const ItemMember& m) const {
        const std::string_view name = m.name;
        switch (m.kind) {
        case AssetsColumnKind::Text: {
            const wxString& text = copy_.*(m.text);
            if (name == "AssetNum") {
                // The emptiness test looks at the number as typed, before the trimming.
                if (assetNumberAsTyped_.empty())
                    update.BindText(n, std::to_string(copy_.m_ID));
                else
                    update.BindText(n, text);
            } else if (Holds(kNullWhenEmptyColumns, name) && text.empty()) {
                update.BindNull(n);
            } else {
                update.BindText(n, text);
            }
            return;
        }
        case AssetsColumnKind::Long: {
            // A Null read into a long member holds the pseudo-null value; it goes back as NULL
            // rather than as that number.
            const long value = copy_.*(m.number);
            if (value == AFX_DAO_LONG_PSEUDO_NULL)
                update.BindNull(n);
            else
                update.BindInt64(n, value);
            return;
        }
        case AssetsColumnKind::Bool:
            update.BindInt64(n, copy_.*(m.flag) == 1 ? 1 : 0);
            return;
        case AssetsColumnKind::DateTime: {
            const COleDateTime& date = name == "LastModified" ? now_ : copy_.*(m.date);
            if (date.IsValid())
                update.BindDouble(n, date.m_dt);
            else
                update.BindNull(n);
            return;
        }
        case AssetsColumnKind::Currency: {
            const COleCurrency& money = copy_.*(m.money);
            if (money.GetStatus() != COleCurrency::valid) {
                update.BindNull(n);
                return;
            }
            wxString text;
            formatters::FormatCurrencyForSQL(money, text);
            update.BindDouble(n, TwoDecimals(text));
            return;
        }
        case AssetsColumnKind::Double: {
            const double value = copy_.*(m.real);
            if (value < 0.0 || value > 100.0) {
                update.BindNull(n);
                return;
            }
            wxString text;
            formatters::FormatDoubleForSQL(value, text);
            update.BindDouble(n, TwoDecimals(text));
            return;
        }
        }
        update.BindNull(n);
    }

    CItemsSet& copy_;
    wxString assetNumberAsTyped_;
    COleDateTime now_;
};

} // namespace

bool CItemApp::SaveItem(CItemsSet& workingCopy, bool userFieldsPageVisited, CDaoRecordset* storedRow) {
    const wxString assetNumberAsTyped = workingCopy.m_AssetNum;
    workingCopy.m_AssetNum.Trim(true).Trim(false);
    // LastModified keeps whole seconds, as its text in the statement does.
    COleDateTime now = COleDateTime::GetCurrentTime();
    now.SetDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(),
                    now.GetSecond());
    workingCopy.m_LastModified = now;

    std::optional<CDaoException> changedElsewhere;
    const bool saved = db::RunReportedTo(
        [&](const CDaoException& e) {
            if (storedRow && db::DaoErrorCode(e) == jet::kErrDataChanged)
                changedElsewhere = e;
            else
                e.ReportError();
        },
        [&] {
            const FullSaveStatements statements(workingCopy, assetNumberAsTyped, now);
            CDaoTransaction transaction(m_dataFile.GetDatabase());
            // The check and the write are one transaction: no other
            // program's change slips in between.
            if (storedRow)
                storedRow->CheckRowAsRead();
            jet::Connection& connection = m_dataFile.GetDatabase()->GetConnection();
            dao::WithDaoErrors([&] {
                statements.RunMain(connection);
                if (userFieldsPageVisited)
                    statements.RunUserFields(connection);
            });
            transaction.Commit();
        });
    if (changedElsewhere)
        throw *changedElsewhere;
    return saved;
}
