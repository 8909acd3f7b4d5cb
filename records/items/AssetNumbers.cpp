// Asset numbers: the lookups of an item by asset or serial number (outside the deleted-items and
// disposed locations), the existence test and the delete by number (in every location), the
// natural order of codes made of a prefix, a number and a suffix, and the free number that a
// new item without one receives.
#include "core/app/AppCore.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/LocationList.h"
#include "data/datafile/DataFileErrors.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/DaoTransaction.h"
#include "platform/dao/EngineErrors.h"
#include "platform/jet/JetCollation.h"
#include "platform/jet/JetStatement.h"
#include "platform/jet/SqlQuoting.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemStatements.h"
#include "records/items/ItemsSet.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <new>
#include <sqlite3.h>
#include <string>
#include <vector>
#include <wx/log.h>

namespace {

struct FoundItem {
    long id = 0, locationId = 0, roomId = 0, categoryId = 0;
};

// The first item whose `column` equals `value`, outside the two special locations.
bool FindLiveItem(CDataFileApp& app, const wxString& column, const wxString& value, FoundItem& found) {
    return db::ReadReported(app, false, [&] {
        CItemsSet set(app.GetDatabase());
        const wxString sql =
            set.GetSelectSQL(false) + " WHERE " + column + " = " + jet::QuoteSqlText(value) +
            wxString::Format(" AND [Assets].LocationID <> %ld", app.GetDeletedItemsLocationID()) +
            wxString::Format(" AND [Assets].LocationID <> %ld", app.GetDisposedLocationID());
        set.Open(dbOpenSnapshot, sql, dbReadOnly | dbForwardOnly);
        if (set.IsEOF())
            return false;
        found = {set.m_ID, set.m_LocationID, set.m_RoomID, set.m_CategoryID};
        return true;
    });
}

bool IsLetter(wxUniChar c) {
    const unsigned int code = c.GetValue();
    return code <= 255 && std::isalpha(static_cast<int>(code));
}

bool IsDigit(wxUniChar c) {
    const unsigned int code = c.GetValue();
    return code <= 255 && std::isdigit(static_cast<int>(code));
}

// The numbers n for which the prefix followed by n in decimal (no leading zeros, as the
// free-number rule writes its candidates) is an asset number in use, compared as the engine
// compares text: case-blind, code point by code point after folding, and n is at least `from`
// (the free-number search only counts upwards, so smaller numbers never matter). Sorted.
//
// Only numbers that start with the prefix can be such a number; in the engine's order they
// follow one another from the prefix on, so the asset-number index is read from the prefix to
// the first number that does not start with it.
std::vector<long long> UsedNumbersAfterPrefix(CDaoDatabase* database, const wxString& prefix, long long from) {
    const std::string prefixUtf8 = prefix.utf8_string();
    std::u32string foldedPrefix;
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(prefixUtf8.data());
        for (size_t i = 0; i < prefixUtf8.size();)
            foldedPrefix += jet::FoldCase(jet::NextCodePoint(bytes, prefixUtf8.size(), i));
    }
    std::vector<long long> numbers;
    jet::Statement scan;
    dao::WithDaoErrors([&] {
        scan.Prepare(database->GetHandle(),
                     "SELECT AssetNum FROM Assets WHERE AssetNum >= ?1 ORDER BY AssetNum");
        scan.BindText(1, prefixUtf8.empty() ? std::string("0") : prefixUtf8);
        while (scan.Step()) {
            const auto* text = reinterpret_cast<const unsigned char*>(sqlite3_column_text(scan.Handle(), 0));
            const size_t length = static_cast<size_t>(sqlite3_column_bytes(scan.Handle(), 0));
            size_t i = 0;
            bool startsWithPrefix = true;
            for (char32_t expected : foldedPrefix) {
                if (i >= length || jet::FoldCase(jet::NextCodePoint(text, length, i)) != expected) {
                    startsWithPrefix = false;
                    break;
                }
            }
            if (!startsWithPrefix)
                break; // past the numbers that start with the prefix
            if (i >= length || text[i] < '0' || text[i] > '9') {
                if (foldedPrefix.empty())
                    break; // past the numbers that start with a digit
                continue;
            }
            const size_t digits = length - i;
            if ((text[i] == '0' && digits > 1) || digits > 18)
                continue; // never a candidate's text
            long long value = 0;
            bool allDigits = true;
            for (; i < length && allDigits; ++i) {
                allDigits = text[i] >= '0' && text[i] <= '9';
                value = value * 10 + (text[i] - '0');
            }
            if (allDigits && value >= from)
                numbers.push_back(value);
        }
    });
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

bool CItemApp::FindImportItemByAssetNumber(const wxString& assetNumber) {
    FoundItem found;
    return FindLiveItem(m_dataFile, "[AssetNum]", assetNumber, found);
}

bool CItemApp::FindItemByAssetNumber(const wxString& assetNumber, long& id, long& locationId, long& roomId,
                                        long& categoryId) {
    FoundItem found;
    if (!FindLiveItem(m_dataFile, "[AssetNum]", assetNumber, found))
        return false;
    id = found.id;
    locationId = found.locationId;
    roomId = found.roomId;
    categoryId = found.categoryId;
    return true;
}

bool CItemApp::FindItemBySerialNumber(const wxString& serialNumber, long& id, long& locationId,
                                         long& roomId, long& categoryId) {
    FoundItem found;
    if (!FindLiveItem(m_dataFile, "[Serial Number]", serialNumber, found))
        return false;
    id = found.id;
    locationId = found.locationId;
    roomId = found.roomId;
    categoryId = found.categoryId;
    return true;
}

bool CItemApp::FindItemIdByAssetNumber(const wxString& assetNumber, long& id) {
    FoundItem found;
    if (!FindLiveItem(m_dataFile, "[AssetNum]", assetNumber, found))
        return false;
    id = found.id;
    return true;
}

bool CItemApp::DeleteItemByAssetNumber(const wxString& assetNumber) {
    return db::RunReported(m_dataFile, [&] {
        items::RunTemporaryStatement(
            m_dataFile.GetDatabase(), "DELETE * FROM [Assets] WHERE [AssetNum] = " + jet::QuoteSqlText(assetNumber),
            dbSeeChanges);
    });
}

bool CItemApp::AssetNumberExists(const wxString& assetNumber) {
    ui::WaitCursor wait;
    return db::ReadReported(m_dataFile, false, [&] {
        CDaoRecordset rs(m_dataFile.GetDatabase());
        rs.Open(dbOpenSnapshot, wxString::Format("SELECT COUNT(*) FROM [Assets] WHERE [AssetNum] = %s;",
                                                 jet::QuoteSqlText(assetNumber)));
        const long count = rs.GetFieldValue(0).AsLong();
        rs.Close();
        return count > 0;
    });
}

void CItemApp::SplitAssetNumber(const wxString& text, wxString& prefix, long& number, wxString& suffix) {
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

int CItemApp::CompareAssetNumbers(const wxString& a, const wxString& b, int ascending) {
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

bool CItemApp::AssignFreeAssetNumber(CItemsSet& newItem) {
    return db::RunReported(m_dataFile, [&] {
        if (newItem.m_AssetNum.empty()) {
            newItem.Edit();
            long long counter = newItem.m_ID;
            const std::vector<long long> used = UsedNumbersAfterPrefix(m_dataFile.GetDatabase(), m_strAssetPrefix, counter);
            auto taken = [&used](long long n) { return std::binary_search(used.begin(), used.end(), n); };
            wxString candidate;
            // The candidate that the list finds free is confirmed by the existence test itself.
            do {
                while (taken(counter))
                    ++counter;
                candidate = m_strAssetPrefix + wxString::Format("%lld", counter);
                ++counter;
            } while (AssetNumberExists(candidate));
            newItem.SetFieldValue("AssetNum", candidate);
            newItem.Update();
        }
        // Without the blank that STR puts before a positive number, so that a scan of the
        // number finds the item.
        const wxString sql =
            "UPDATE [Assets] SET AssetNum = TRIM(STR(ID)) WHERE AssetNum IS NULL OR AssetNum = ''";
        wxLogTrace("stowly-sql", "%s", sql);
        items::RunTemporaryStatement(m_dataFile.GetDatabase(), sql, dbSeeChanges);
    });
}

void CItemApp::BeginNewItem(CItemsSet& set) {
    // Opened on no rows: the set only adds the new one.
    set.Open(dbOpenDynaset, set.GetSelectSQL(false) + " WHERE [Assets].[ID] = 0", dbSeeChanges);
    set.AddNew();
    set.m_Want = 0;
    set.m_Sell = 0;
    set.m_UDBool1 = set.m_UDBool2 = set.m_UDBool3 = 0;
    set.m_TrackLocation = m_core.GetDefaultTrackLocation() ? 1 : 0;
    set.m_TrackStatus = m_core.GetDefaultTrackStatus() ? 1 : 0;
    set.m_BusinessUsePct = 100;
    set.m_CreatedBy = m_dataFile.GetWindowsUserName();
    set.m_Created = COleDateTime::GetCurrentTime();
    set.m_Quantity = 1;
    set.m_DepMethod = 0;
    set.m_LifeInMonths = 0;
    set.m_LifeInYears = 0;
}

std::optional<PlacedItem> CItemApp::AddItemForScannedCode(long locationId, const wxString& assetNumber,
                                                          const wxString& serialNumber, const wxString& barCode) {
    ui::WaitCursor wait;
    PlacedItem placed;
    // The new row and its number land together: a number that cannot be given (too long a
    // prefix, say) leaves no item without one.
    const bool added = db::ChangeInTransaction(m_dataFile, m_dataFile.GetDatabase(), [&] {
        CItemsSet set(m_dataFile.GetDatabase());
        BeginNewItem(set);
        set.m_LocationID = locationId;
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
            set.m_LocationID = m_locations.GetDefaultLocationID();
        set.Update();
        set.SetBookmark(set.GetLastModifiedBookmark());
        if (!AssignFreeAssetNumber(set))
            return false;
        placed = {set.m_ID, set.m_LocationID, set.m_RoomID, set.m_CategoryID};
        set.Close();
        return true;
    });
    if (!added)
        return std::nullopt;
    return placed;
}
