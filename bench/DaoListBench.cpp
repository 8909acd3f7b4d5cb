// The item list's record set on 100,000 or 1,000,000 items: opening the dynaset on the item
// SELECT with its eight lookup joins, ordered by a text column, and fetching the first, middle
// and last 40 rows (a list showing its first screen, then jumping to the middle and the end).
// The data files are built through the DAO layer (DDL through Execute, rows through AddNew and
// Update), one plain and one protected by a password. The floor is raw SQLite stepping through
// just the IDs of the same query on a connection of its own, with SQLite's own NOCASE; the
// protected file's figure stands beside the plain file's.
//   bench_dao_list [item count] [folder]
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoFieldExchange.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/ole/OleCurrency.h"
#include "platform/ole/OleDateTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// ---- The tables: a small stand-in for the real schema, easy to switch for the real builder ----

struct Lookup {
    const char* table;
    const char* key;
    const char* name;
    const char* assetColumn;
};

const Lookup kLookups[] = {
    {"Rooms", "RoomID", "DeptName", "RoomID"},
    {"Categories", "CategoryID", "CategoryName", "CategoryID"},
    {"BrindleLocations", "LocationID", "LocationName", "LocationID"},
    {"Dealers", "DealerId", "DealerName", "DealerId"},
    {"Customers", "CustomerID", "CustomerName", "CustomerID"},
    {"Manufacturers", "CompanyID", "CompanyName", "CompanyID"},
    {"Insurers", "InsurerID", "InsurerName", "InsurerID"},
    {"DisposalMethods", "DisposalMethodID", "DisposalMethodName", "DisposalMethod"},
};

void CreateTables(CDaoDatabase& db) {
    for (const Lookup& l : kLookups)
        db.Execute(
            wxString::Format("CREATE TABLE %s (%s AUTOINCREMENT, %s TEXT(50))", l.table, l.key, l.name));
    wxString assets =
        "CREATE TABLE [Assets] (ID AUTOINCREMENT, DescriptiveName TEXT(255), BrandName TEXT(255), "
        "ModelNum TEXT(255), [Serial Number] TEXT(255), AssetNum TEXT(255), Status TEXT(50), "
        "Comments MEMO, [Date Purchased] DATETIME, [Amount Paid] CURRENCY, [Current Value] CURRENCY, "
        "Quantity INTEGER4, Want YESNO, Sell YESNO, NewDepPercent DOUBLE";
    for (const Lookup& l : kLookups)
        assets << ", " << l.assetColumn << " INTEGER4";
    for (int i = 1; i <= 40; ++i)
        assets << wxString::Format(", UD%d TEXT(50)", i);
    assets << ")";
    db.Execute(assets);
    // No index on the sort column: the list's sort by any column has to sort the rows.
}

// The item SELECT of the item lists, with its eight lookup joins.
wxString ItemSelect() {
    return "SELECT [Assets].*, BrindleLocations.LocationName, Dealers.DealerName, Customers.CustomerName, "
           "Manufacturers.CompanyName, Insurers.InsurerName, Rooms.DeptName, "
           "DisposalMethods.DisposalMethodName, "
           "Categories.CategoryName FROM (((((((([Assets] LEFT JOIN Rooms ON [Assets].RoomID = Rooms.RoomID)"
           " LEFT JOIN Categories ON [Assets].[CategoryID] = [Categories].[CategoryID])"
           " LEFT JOIN BrindleLocations ON [Assets].[LocationID] = [BrindleLocations].[LocationID])"
           " LEFT JOIN Dealers ON [Assets].[DealerId] = [Dealers].[DealerId])"
           " LEFT JOIN Customers ON [Assets].[CustomerID] = [Customers].[CustomerID])"
           " LEFT JOIN Manufacturers ON [Assets].[CompanyID] = [Manufacturers].[CompanyID])"
           " LEFT JOIN Insurers ON [Assets].[InsurerID] = [Insurers].[InsurerID])"
           " LEFT JOIN DisposalMethods ON [Assets].[DisposalMethod] = [DisposalMethods].[DisposalMethodID])";
}

const char* const kOrder = " ORDER BY [Assets].[DescriptiveName]";

// The item record of the bench: the joined names and the columns a list shows.
class CBenchItemSet : public CDaoRecordset {
public:
    explicit CBenchItemSet(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 28; }
    void DoFieldExchange(CDaoFieldExchange* pFX) override {
        pFX->SetFieldType(CDaoFieldExchange::outputColumn);
        if (m_bJoined) {
            DFX_Text(pFX, "[LocationName]", m_LocationName);
            DFX_Text(pFX, "[DealerName]", m_DealerName);
            DFX_Text(pFX, "[CustomerName]", m_CustomerName);
            DFX_Text(pFX, "[DisposalMethodName]", m_DisposalMethodName);
            DFX_Text(pFX, "[CategoryName]", m_CategoryName);
            DFX_Text(pFX, "[InsurerName]", m_InsurerName);
            DFX_Text(pFX, "[DeptName]", m_DeptName);
            DFX_Text(pFX, "[CompanyName]", m_CompanyName);
        }
        DFX_Long(pFX, "[ID]", m_ID);
        DFX_Text(pFX, "[DescriptiveName]", m_DescriptiveName);
        DFX_Text(pFX, "[BrandName]", m_BrandName);
        DFX_Text(pFX, "[ModelNum]", m_ModelNum);
        DFX_Text(pFX, "[Serial Number]", m_SerialNumber);
        DFX_Text(pFX, "[AssetNum]", m_AssetNum);
        DFX_Text(pFX, "[Status]", m_Status);
        DFX_Text(pFX, "[Comments]", m_Comments);
        DFX_DateTime(pFX, "[Date Purchased]", m_DatePurchased);
        DFX_Currency(pFX, "[Amount Paid]", m_AmountPaid);
        DFX_Currency(pFX, "[Current Value]", m_CurrentValue);
        DFX_Long(pFX, "[Quantity]", m_Quantity);
        DFX_Bool(pFX, "[Want]", m_Want);
        DFX_Bool(pFX, "[Sell]", m_Sell);
        DFX_Double(pFX, "[NewDepPercent]", m_NewDepPercent);
        for (int i = 0; i < 8; ++i)
            DFX_Long(pFX, kLookups[i].assetColumn, m_Links[i]);
        DFX_Text(pFX, "[UD1]", m_UD1);
        DFX_Text(pFX, "[UD2]", m_UD2);
    }

    bool m_bJoined = true;
    wxString m_LocationName, m_DealerName, m_CustomerName, m_DisposalMethodName, m_CategoryName,
        m_InsurerName, m_DeptName, m_CompanyName;
    long m_ID = 0;
    wxString m_DescriptiveName, m_BrandName, m_ModelNum, m_SerialNumber, m_AssetNum, m_Status, m_Comments;
    COleDateTime m_DatePurchased;
    COleCurrency m_AmountPaid, m_CurrentValue;
    long m_Quantity = 1;
    int m_Want = 0, m_Sell = 0;
    double m_NewDepPercent = 0;
    long m_Links[8] = {};
    wxString m_UD1, m_UD2;
};

void FillLookups(CDaoDatabase& db) {
    for (const Lookup& l : kLookups) {
        CDaoRecordset set(&db);
        set.Open(dbOpenDynaset, wxString("[") + l.table + "]");
        for (int i = 1; i <= 25; ++i) {
            set.AddNew();
            set.SetFieldValue(l.name, wxString::Format("%s %d", l.name, i));
            set.Update();
        }
    }
}

void FillItems(CDaoDatabase& db, long count) {
    static const char* const words[] = {"Oak",    "Lamp",   "Table", "Chair", "Vase", "Clock",
                                        "Desk",   "Mirror", "Rug",   "Print", "Bowl", "Camera",
                                        "Guitar", "Radio",  "Watch", "Bench"};
    static const char* const brands[] = {"Acme", "Borealis", "Citadel", "Dunmore", "Elbrook", "Fairhaven"};
    static const char* const statuses[] = {"In Use", "In Storage", "On Loan", "Needs Repair"};
    CBenchItemSet set(&db);
    set.m_bJoined = false;
    set.Open(dbOpenDynaset, "SELECT * FROM [Assets] WHERE ID = 0");
    unsigned state = 12345;
    auto next = [&state] { return state = state * 1103515245u + 12345u, (state >> 8) & 0xffffff; };
    db.BeginTrans();
    for (long i = 0; i < count; ++i) {
        set.AddNew();
        set.m_DescriptiveName = wxString::Format("%s %s %s %06u", words[next() % 16], words[next() % 16],
                                                 words[next() % 16], next() % 1000000);
        set.m_BrandName = brands[next() % 6];
        set.m_ModelNum = wxString::Format("M-%04u", next() % 10000);
        set.m_SerialNumber = wxString::Format("SN%08u", next() % 100000000);
        set.m_AssetNum = wxString::Format("A%06ld", i + 1);
        set.m_Status = statuses[next() % 4];
        if (i % 3 == 0)
            set.m_Comments = "Bought at the spring fair; original box and receipt kept in the file cabinet.";
        set.m_DatePurchased = COleDateTime(36000.0 + next() % 9000);
        set.m_AmountPaid = COleCurrency(next() % 2000, static_cast<long>(next() % 10000));
        set.m_CurrentValue = COleCurrency(next() % 1500, 0);
        set.m_Quantity = 1 + next() % 3;
        set.m_Want = next() % 2;
        set.m_Sell = next() % 2;
        set.m_NewDepPercent = (next() % 100) / 100.0;
        for (long& link : set.m_Links)
            link = 1 + next() % 25;
        set.m_UD1 = wxString::Format("Shelf %u", next() % 40);
        set.Update();
        if (i % 10000 == 9999) {
            db.CommitTrans();
            db.BeginTrans();
        }
    }
    db.CommitTrans();
}

// Opens the list's dynaset and fetches the three screens; answers the seconds it took.
double TimeListSequence(CDaoDatabase& db, long count, long& checksum) {
    const Clock::time_point start = Clock::now();
    CBenchItemSet set(&db);
    set.Open(dbOpenDynaset, ItemSelect() + kOrder, dbSeeChanges);
    const long screens[] = {0, count / 2, count - 40};
    for (long first : screens) {
        for (long row = std::max(0L, first); row < std::min(count, first + 40); ++row) {
            set.SetAbsolutePosition(row);
            checksum += set.m_ID + static_cast<long>(set.m_DeptName.length());
        }
    }
    set.Close();
    return Seconds(start);
}

// Opens the item record set on single IDs, as the item look-ups do; answers seconds per open.
double TimeOpenById(CDaoDatabase& db, long count) {
    const int opens = 1000;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < opens; ++i) {
        CBenchItemSet set(&db);
        set.Open(dbOpenDynaset,
                 ItemSelect() + wxString::Format("  WHERE [Assets].[ID] = %ld;", 1 + (i * 97L) % count),
                 dbSeeChanges);
    }
    return Seconds(start) / opens;
}

// The floor: raw SQLite stepping through the IDs of the same query (its own SQL), with its
// prepare, as the list's open has to do; on `handle`, a connection of its own on the same file
// that compares text with SQLite's own NOCASE.
double TimeRaw(sqlite3* handle, long& checksum) {
    const std::string select = ItemSelect().utf8_string();
    const std::string sql = "SELECT [Assets].ID" + select.substr(select.find(" FROM ")) + kOrder;
    const Clock::time_point start = Clock::now();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "raw prepare failed: %s\n", sqlite3_errmsg(handle));
        return 0;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW)
        checksum += sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return Seconds(start);
}

void Build(const wxString& path, long count, const wxString& locale) {
    CDaoDatabase db;
    if (locale.empty())
        db.Create(path);
    else
        db.Create(path, locale);
    CreateTables(db);
    FillLookups(db);
    FillItems(db, count);
    db.Close();
}

void PrintRow(const char* name, double program, double floor) {
    std::printf("%-52s program %8.3f s   floor %8.3f s   ratio %5.2f\n", name, program, floor,
                floor > 0 ? program / floor : 0.0);
}

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    const long count = argc > 1 ? std::atol(argv[1]) : 100000;
    wxString folder =
        argc > 2 ? wxString::FromUTF8(argv[2]) : wxFileName::CreateTempFileName("bench_dao_list");
    if (argc <= 2) {
        wxRemoveFile(folder);
        wxMkdir(folder);
    }
    const wxString path = folder + "/ASSETS.MDB";
    const wxString protectedPath = folder + "/PROTECTED.MDB";
    for (const wxString& file : {path, protectedPath})
        if (wxFileExists(file))
            wxRemoveFile(file);
    try {
        const Clock::time_point buildStart = Clock::now();
        Build(path, count, wxString());
        Build(protectedPath, count, ";PWD=bench-secret");
        std::printf("built %ld items through the layer, plain and protected, in %.2f s\n", count,
                    Seconds(buildStart));

        // Taken in turn, best of five each: the program on the plain file, the floor, the
        // program on the protected file.
        CDaoDatabase db, secret;
        db.Open(path);
        secret.Open(protectedPath, false, false, ";PWD=bench-secret");
        sqlite3* shell = nullptr;
        if (sqlite3_open_v2(path.utf8_string().c_str(), &shell, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "cannot open the file raw\n");
            return 1;
        }
        double best = 1e9, rawBest = 1e9, secretBest = 1e9, ownBest = 1e9;
        long checksum = 0, rawChecksum = 0, secretChecksum = 0;
        for (int run = 0; run < 5; ++run) {
            best = std::min(best, TimeListSequence(db, count, checksum));
            rawBest = std::min(rawBest, TimeRaw(shell, rawChecksum));
            secretBest = std::min(secretBest, TimeListSequence(secret, count, secretChecksum));
            ownBest = std::min(ownBest, TimeRaw(db.GetHandle(), rawChecksum));
        }
        const double openById = TimeOpenById(db, count);
        sqlite3_close(shell);
        db.Close();
        secret.Close();
        std::printf("open dynaset + rows 0-39, %ld-%ld, %ld-%ld (checksums %ld, %ld)\n", count / 2,
                    count / 2 + 39, count - 40, count - 1, checksum, secretChecksum);
        PrintRow("list open + 3 screens beside raw IDs, SQLite's NOCASE", best, rawBest);
        std::printf("  (target at most 1.15)\n");
        PrintRow("  raw IDs with the program's NOCASE, beside SQLite's", ownBest, rawBest);
        PrintRow("the same on a protected file beside the plain file", secretBest, best);
        std::printf("  (target at most 1.20)\n");
        std::printf("open of one item by ID: %.2f ms\n", openById * 1000);
        std::printf("peak memory: %.1f MB (target under 80 MB at 100,000 items)\n", PeakRssKb() / 1024.0);
    } catch (const CDaoException& e) {
        std::fprintf(stderr, "DAO error: %s\n", e.what());
        return 1;
    }
    wxRemoveFile(path);
    wxRemoveFile(protectedPath);
    if (argc <= 2)
        wxRmdir(folder);
    return 0;
}
