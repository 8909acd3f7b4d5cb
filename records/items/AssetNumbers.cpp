// Asset numbers: the lookups of an item by asset or serial number (outside the deleted-items and
// disposed locations), the existence test and the delete by number (in every location), the
// natural order of codes made of a prefix, a number and a suffix, and the free number that a
// new item without one receives.
#include "app/CollectApp.h"
#include "db/DataFileErrors.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/DaoTransaction.h"
#include "platform/jet/JetCollation.h"
#include "records/items/ItemOperationServices.h"
#include "records/items/ItemStatements.h"
#include "records/items/ItemsDaoErrors.h"
#include "records/items/ItemsSet.h"

#include <cctype>
#include <climits>
#include <new>
#include <string>
#include <unordered_set>
#include <wx/log.h>

namespace {

using items::QuoteSqlText;

struct FoundItem {
    long id = 0, locationId = 0, roomId = 0, categoryId = 0;
};

// The first item whose `column` equals `value`, outside the two special locations.
bool FindLiveItem(CCollectApp& app, const wxString& column, const wxString& value, FoundItem& found) {
    try {
        CItemsSet set(app.GetDatabase());
        const wxString sql =
            set.GetSelectSQL(false, 0) + " WHERE " + column + " = '" + QuoteSqlText(value) + "'" +
            wxString::Format(" AND [Assets].LocationID <> %ld", app.GetDeletedItemsLocationID()) +
            wxString::Format(" AND [Assets].LocationID <> %ld", app.GetDisposedLocationID());
        set.Open(dbOpenSnapshot, sql, dbReadOnly | dbForwardOnly);
        if (set.IsEOF())
            return false;
        found = {set.m_ID, set.m_LocationID, set.m_RoomID, set.m_CategoryID};
        return true;
    } catch (const CDaoException& e) {
        app.ReportDaoError(&e);
    } catch (const std::bad_alloc&) {
        ReportItemsOutOfMemory();
    }
    return false;
}

bool IsLetter(wxUniChar c) {
    const unsigned int code = c.GetValue();
    return code <= 255 && std::isalpha(static_cast<int>(code));
}

bool IsDigit(wxUniChar c) {
    const unsigned int code = c.GetValue();
    return code <= 255 && std::isdigit(static_cast<int>(code));
}

// A text folded as the engine's case-blind comparison folds it, for a set of used numbers.
std::u32string FoldedKey(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    std::u32string key;
    for (size_t i = 0; i < utf8.length();)
        key += jet::FoldCase(jet::NextCodePoint(bytes, utf8.length(), i));
    return key;
}

// Every asset number in use, folded, read in one pass: the free-number rule then tests its
// candidates in memory rather than with one query each.
std::unordered_set<std::u32string> ReadUsedAssetNumbers(CDaoDatabase* database) {
    std::unordered_set<std::u32string> used;
    CDaoRecordset rs(database);
    rs.Open(dbOpenSnapshot, "SELECT AssetNum FROM [Assets] WHERE AssetNum IS NOT NULL",
            dbReadOnly | dbForwardOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        used.insert(FoldedKey(rs.GetFieldValue(0).AsInvariantText()));
    rs.Close();
    return used;
}

} // namespace

bool CCollectApp::FindImportItemByAssetNumber(const wxString& assetNumber) {
    FoundItem found;
    return FindLiveItem(*this, "[AssetNum]", assetNumber, found);
}

bool CCollectApp::FindItemByAssetNumber(const wxString& assetNumber, long& id, long& locationId, long& roomId,
                                        long& categoryId) {
    FoundItem found;
    if (!FindLiveItem(*this, "[AssetNum]", assetNumber, found))
        return false;
    id = found.id;
    locationId = found.locationId;
    roomId = found.roomId;
    categoryId = found.categoryId;
    return true;
}

bool CCollectApp::FindItemBySerialNumber(const wxString& serialNumber, long& id, long& locationId,
                                         long& roomId, long& categoryId) {
    FoundItem found;
    if (!FindLiveItem(*this, "[Serial Number]", serialNumber, found))
        return false;
    id = found.id;
    locationId = found.locationId;
    roomId = found.roomId;
    categoryId = found.categoryId;
    return true;
}

bool CCollectApp::FindItemIdByAssetNumber(const wxString& assetNumber, long& id) {
    FoundItem found;
    if (!FindLiveItem(*this, "[AssetNum]", assetNumber, found))
        return false;
    id = found.id;
    return true;
}

bool CCollectApp::DeleteItemByAssetNumber(const wxString& assetNumber) {
    try {
        items::RunTemporaryStatement(
            GetDatabase(), "DELETE * FROM [Assets] WHERE [AssetNum] = '" + QuoteSqlText(assetNumber) + "'",
            dbSeeChanges);
        return true;
    } catch (const CDaoException& e) {
        ReportDaoError(&e);
    } catch (const std::bad_alloc&) {
        ReportItemsOutOfMemory();
    }
    return false;
}

bool CCollectApp::AssetNumberExists(const wxString& assetNumber) {
    db::WaitCursor wait(GetShell());
    try {
        CDaoRecordset rs(GetDatabase());
        rs.Open(dbOpenSnapshot, wxString::Format("SELECT COUNT(*) FROM [Assets] WHERE [AssetNum] = '%s';",
                                                 QuoteSqlText(assetNumber)));
        const long count = rs.GetFieldValue(0).AsLong();
        rs.Close();
        return count > 0;
    } catch (const CDaoException& e) {
        ReportDaoError(&e);
    } catch (const std::bad_alloc&) {
        ReportItemsOutOfMemory();
    }
    return false;
}

void CCollectApp::SplitAssetNumber(const wxString& text, wxString& prefix, long& number, wxString& suffix) {
    prefix.clear();
    suffix.clear();
    auto it = text.begin();
    for (; it != text.end() && IsLetter(*it); ++it)
        prefix += *it;
    long long value = 0;
    for (; it != text.end() && IsDigit(*it); ++it) {
        value = value * 10 + (static_cast<int>((*it).GetValue()) - '0');
        if (value > INT_MAX)
            value = INT_MAX; // clamped, and kept there for any further digits
    }
    number = static_cast<long>(value);
    for (; it != text.end() && IsLetter(*it); ++it)
        suffix += *it;
}

int CCollectApp::CompareAssetNumbers(const wxString& a, const wxString& b, int ascending) {
    wxString prefixA, suffixA, prefixB, suffixB;
    long numberA = 0, numberB = 0;
    SplitAssetNumber(a, prefixA, numberA, suffixA);
    SplitAssetNumber(b, prefixB, numberB, suffixB);
    int result = 0;
    if (prefixA.empty() != prefixB.empty())
        result = prefixA.empty() ? -1 : 1;
    else if (int byPrefix = prefixA.CmpNoCase(prefixB); byPrefix != 0)
        result = byPrefix;
    else if (numberA != numberB)
        result = numberA < numberB ? -1 : 1;
    else
        result = suffixA.CmpNoCase(suffixB);
    return ascending ? result : -result;
}

bool CCollectApp::AssignFreeAssetNumber(CItemsSet& newItem) {
    try {
        if (newItem.m_AssetNum.empty()) {
            newItem.Edit();
            const std::unordered_set<std::u32string> used = ReadUsedAssetNumbers(GetDatabase());
            long long counter = newItem.m_ID;
            wxString candidate;
            // The candidate that the set finds free is confirmed by the existence test itself.
            do {
                do {
                    candidate = m_strAssetPrefix + wxString::Format("%lld", counter);
                    ++counter;
                } while (used.count(FoldedKey(candidate)) != 0);
            } while (AssetNumberExists(candidate));
            newItem.SetFieldValue("AssetNum", candidate);
            newItem.Update();
        }
        const wxString sql = "UPDATE [Assets] SET AssetNum = STR(ID) WHERE AssetNum IS NULL OR AssetNum = ''";
        wxLogDebug("%s\r\n", sql);
        items::RunTemporaryStatement(GetDatabase(), sql, dbSeeChanges);
        return true;
    } catch (const CDaoException& e) {
        ReportDaoError(&e);
    } catch (const std::bad_alloc&) {
        ReportItemsOutOfMemory();
    }
    return false;
}

bool CCollectApp::AddItemForScannedCode(long locationId, const wxString& assetNumber,
                                        const wxString& serialNumber, const wxString& barCode) {
    db::WaitCursor wait(GetShell());
    ItemOperationServices& services = GetItemOperationServices();
    long id = 0, roomId = 0, categoryId = 0;
    try {
        // The new row and its number land together: a number that cannot be given (too long a
        // prefix, say) leaves no item without one.
        CDaoTransaction transaction(GetDatabase());
        CItemsSet set(GetDatabase());
        // Opened on no rows: the set only adds the new one.
        set.Open(dbOpenDynaset, set.GetSelectSQL(false, 0) + " WHERE [Assets].[ID] = 0", dbSeeChanges);
        set.AddNew();
        set.m_LocationID = locationId;
        set.m_Want = 0;
        set.m_Sell = 0;
        set.m_UDBool1 = set.m_UDBool2 = set.m_UDBool3 = 0;
        set.m_TrackLocation = GetDefaultTrackLocation() ? 1 : 0;
        set.m_TrackStatus = GetDefaultTrackStatus() ? 1 : 0;
        set.m_BusinessUsePct = 100;
        set.m_CreatedBy = GetWindowsUserName();
        set.m_Created = COleDateTime::GetCurrentTime();
        set.m_Quantity = 1;
        set.m_DepMethod = 0;
        set.m_LifeInMonths = 0;
        set.m_LifeInYears = 0;
        set.m_AssetNum = assetNumber;
        set.m_SerialNumber = serialNumber;
        set.m_BarCode = barCode;
        if (!assetNumber.empty())
            set.m_DescriptiveName = "Asset with Asset #: " + assetNumber;
        else if (!serialNumber.empty())
            set.m_DescriptiveName = "Asset with Serial #: " + serialNumber;
        else if (!barCode.empty())
            set.m_DescriptiveName = "Asset with BarCode: " + barCode;
        else
            set.m_DescriptiveName.clear();
        if (set.m_LocationID == 0)
            set.m_LocationID = services.GetDefaultLocationID();
        set.Update();
        set.SetBookmark(set.GetLastModifiedBookmark());
        if (!AssignFreeAssetNumber(set))
            return false;
        id = set.m_ID;
        locationId = set.m_LocationID;
        roomId = set.m_RoomID;
        categoryId = set.m_CategoryID;
        set.Close();
        transaction.Commit();
    } catch (const CDaoException& e) {
        ReportDaoError(&e);
        return false;
    } catch (const std::bad_alloc&) {
        ReportItemsOutOfMemory();
        return false;
    }
    services.ResortActiveList();
    if (services.SelectLocationOrCategoryNode(locationId, roomId, categoryId))
        services.SelectRecordInActiveList(id);
    return true;
}
