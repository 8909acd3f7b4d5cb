#include "domain/merge/DataFileMerge.h"

#include "core/app/AppCore.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/PasswordDlg.h"
#include "domain/merge/MergeSource.h"
#include "platform/dao/DaoBulkPageCache.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/ole/OleDateTime.h"
#include "platform/ui/Progress.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemApp.h"
#include "records/lookups/AttachmentOrigins.h"
#include "records/pictures/PackedDib.h"
#include "records/pictures/PictureFolder.h"
#include "records/pictures/Thumbnails.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sqlite3.h>
#include <unordered_map>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

namespace merge {

namespace {

constexpr unsigned int IDS_IMPORT_CAPTION = 171;
constexpr unsigned int IDS_IMPORTING_TABLE = 172;
const char* const kBackupFailed = "Backup Failed, aborting Import";
const char* const kAlreadyMerged = "This data file has already been merged into the open data file.";
// The record of the files merged into a data file; the data layer keeps its own tables under
// this prefix out of every table listing.
const char* const kMergedFilesTable = "_stowly_merged_files";

// Raised when the progress window went away: the merge ends and nothing of it stays.
struct ProgressClosed {};

std::string QuoteName(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string Lower(const std::string& text) {
    return wxString::FromUTF8(text).Lower().utf8_string();
}

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// The open data file as the merge writes it: raw statements on the data layer's connection,
// inside the transaction the driver holds.
class Target {
public:
    explicit Target(sqlite3* handle) : handle_(handle) {}

    void Exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : "unknown error";
            sqlite3_free(message);
            throw CDaoException(3146, wxString::FromUTF8(text + " (" + sql.substr(0, 200) + ")"));
        }
    }
    Statement Prepare(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            Fail(sql);
        return Statement(statement, sqlite3_finalize);
    }
    // Runs a prepared statement once and resets it for the next row.
    void Run(sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            Fail(sqlite3_sql(statement));
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    // The same for a statement that has every parameter bound again for each row.
    void RunKeepingBindings(sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            Fail(sqlite3_sql(statement));
        sqlite3_reset(statement);
    }
    long long LastId() const { return sqlite3_last_insert_rowid(handle_); }
    [[noreturn]] void Fail(const std::string& sql) {
        throw CDaoException(
            3146, wxString::FromUTF8(std::string(sqlite3_errmsg(handle_)) + " (" + sql.substr(0, 200) + ")"));
    }

    struct Column {
        std::string name;
        ColumnKind kind = ColumnKind::Other;
        std::string defaultValue; // SQL text; empty for none
        bool key = false;
    };
    // The columns of a table of the open file, by lower-cased name.
    const std::map<std::string, Column>& Columns(const std::string& table) {
        auto found = columns_.find(Lower(table));
        if (found != columns_.end())
            return found->second;
        std::map<std::string, Column>& columns = columns_[Lower(table)];
        Statement info = Prepare("PRAGMA table_info(" + QuoteName(table) + ")");
        while (sqlite3_step(info.get()) == SQLITE_ROW) {
            Column column;
            column.name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
            const char* type = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 2));
            const std::string declared = Lower(type ? type : "");
            if (declared.find("datetime") != std::string::npos)
                column.kind = ColumnKind::Date;
            else if (declared.find("yesno") != std::string::npos)
                column.kind = ColumnKind::YesNo;
            else if (declared.find("int") != std::string::npos)
                column.kind = ColumnKind::Integer;
            else if (declared.find("currency") != std::string::npos ||
                     declared.find("double") != std::string::npos ||
                     declared.find("real") != std::string::npos ||
                     declared.find("single") != std::string::npos)
                column.kind = ColumnKind::Real;
            else if (declared.find("text") != std::string::npos ||
                     declared.find("memo") != std::string::npos || declared.find("char") != std::string::npos)
                column.kind = ColumnKind::Text;
            else if (declared.find("blob") != std::string::npos ||
                     declared.find("ole") != std::string::npos ||
                     declared.find("longbinary") != std::string::npos)
                column.kind = ColumnKind::Blob;
            if (sqlite3_column_type(info.get(), 4) != SQLITE_NULL)
                column.defaultValue = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 4));
            column.key = sqlite3_column_int(info.get(), 5) != 0;
            columns[Lower(column.name)] = column;
        }
        return columns;
    }
    const Column* FindColumn(const std::string& table, const std::string& name) {
        const auto& columns = Columns(table);
        auto found = columns.find(Lower(name));
        return found == columns.end() ? nullptr : &found->second;
    }

private:
    sqlite3* handle_;
    std::map<std::string, std::map<std::string, Column>> columns_;
};

// A name as a lookup pass cleans it before it looks it up.
enum class Cleanup { None, QuoteAndStar, LocationName };

std::string Clean(std::string name, Cleanup cleanup) {
    auto removeAll = [&name](const std::string& what, const std::string& with) {
        for (size_t at = name.find(what); at != std::string::npos; at = name.find(what, at + with.size()))
            name.replace(at, what.size(), with);
    };
    if (cleanup == Cleanup::LocationName)
        removeAll("''", "'");
    if (cleanup != Cleanup::None) {
        removeAll("'", "");
        removeAll("*", "");
    }
    return name;
}

// One lookup table: how its rows are found or added, and where its mapping table goes.
struct LookupTable {
    const char* table;
    std::vector<const char*> nameColumns; // read in this order; the open file's first one is written
    const char* key;
    Cleanup cleanup;
    // Rows with an empty name are always added (employees without a number, vehicles without a
    // VIN); for the other tables an empty name adds nothing and maps to 0.
    bool addEmptyNames;
    // Columns never copied into an added row.
    std::vector<const char*> notCopied;
    const char* orderColumn;
};

const LookupTable kCategories{
    "Categories", {"CategoryName", "Name"}, "CategoryID", Cleanup::None, false, {}, ""};
const LookupTable kRooms{"Rooms", {"DeptName", "Name"}, "RoomID", Cleanup::QuoteAndStar,
                         false,   {"ImportID"},         "RoomID"};
const LookupTable kLocations{
    "BrindleLocations", {"LocationName", "Name"}, "LocationID", Cleanup::LocationName, false, {"Type"},
    "LocationID"};
const LookupTable kEmployees{"Employees", {"EmployeeNumber"}, "EmployeeID", Cleanup::None, true, {}, ""};
const LookupTable kDealers{"Dealers", {"DealerName", "Name"}, "DealerId", Cleanup::QuoteAndStar, false, {},
                           "DealerId"};
const LookupTable kManufacturers{
    "Manufacturers", {"CompanyName"}, "CompanyID", Cleanup::QuoteAndStar, false, {}, "CompanyID"};
const LookupTable kInsurers{
    "Insurers", {"Name", "InsurerName"}, "InsurerID", Cleanup::QuoteAndStar, false, {}, "InsurerID"};
const LookupTable kCustomers{"Customers", {"CustomerName", "Name"}, "CustomerID", Cleanup::None, false, {},
                             ""};
const LookupTable kSets{"Sets", {"Name"}, "NameId", Cleanup::QuoteAndStar, false, {}, "NameId"};
const LookupTable kDisposalMethods{
    "DisposalMethods", {"DisposalMethodName"}, "DisposalMethodID", Cleanup::None, false, {},
    "DisposalMethodID"};
const LookupTable kVehicles{"Vehicles", {"VIN"}, "VehicleID", Cleanup::None, true, {}, "VehicleID"};

std::string MapName(const LookupTable& table) {
    return std::string("temp.merge_map_") + Lower(table.table);
}
std::string AddedName(const LookupTable& table) {
    return std::string("temp.merge_added_") + Lower(table.table);
}
const char* const kItemMap = "temp.merge_map_assets";

// The old and new IDs of the copied items, in the order copied, and the new ID of an old one.
class CopiedItems {
public:
    void Add(long long oldId, long long newId) {
        ascending_ = ascending_ && (copied_.empty() || oldId > copied_.back().first);
        copied_.emplace_back(oldId, newId);
    }
    // While the items are copied in the order of their old IDs, as a data file gives them: the
    // new ID of an item copied before.
    bool FindSoFar(long long oldId, long long& newId) const {
        return ascending_ && Search(copied_, oldId, newId);
    }
    // The new ID of an item of the other file; with two items of one ID, the first copied.
    bool Find(long long oldId, long long& newId) {
        if (ascending_)
            return Search(copied_, oldId, newId);
        if (byOldId_.size() != copied_.size()) {
            byOldId_ = copied_;
            std::stable_sort(byOldId_.begin(), byOldId_.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        }
        return Search(byOldId_, oldId, newId);
    }
    bool Ascending() const { return ascending_; }
    const std::vector<std::pair<long long, long long>>& InOrderCopied() const { return copied_; }
    size_t size() const { return copied_.size(); }

private:
    static bool Search(const std::vector<std::pair<long long, long long>>& ids, long long oldId,
                       long long& newId) {
        const auto found = std::lower_bound(ids.begin(), ids.end(), oldId,
                                            [](const auto& entry, long long id) { return entry.first < id; });
        if (found == ids.end() || found->first != oldId)
            return false;
        newId = found->second;
        return true;
    }
    std::vector<std::pair<long long, long long>> copied_;
    std::vector<std::pair<long long, long long>> byOldId_;
    bool ascending_ = true;
};

// An item column that points at a lookup table, and the lookup's new IDs of the other file's.
struct ItemKey {
    const char* column;
    const LookupTable* lookup;
    const std::unordered_map<long long, long long>* newIds;
};

struct Picture {
    long itemId;
    int number;
    std::vector<std::uint8_t> dib;
};

// One run of the driver.
class MergeRun {
public:
    MergeRun(CAppCore& core, CItemApp& items, MergeSource& source, const wxString& sourcePath,
             sqlite3* handle, ui::IProgress* progress, bool fromImportCommand)
        : m_core(core), m_items(items), source_(source), sourceName_(wxFileName(sourcePath).GetFullName()),
          target_(handle), progress_(progress), fromImportCommand_(fromImportCommand) {}

    void Run() {
        DropWorkTables();
        // Marks of an earlier merge, negative ones included, go first.
        if (target_.FindColumn("Assets", "ImportOldID"))
            target_.Exec("UPDATE Assets SET ImportOldID = 0 WHERE ImportOldID <> 0");
        target_.Exec("UPDATE NotebookItems SET Imported = 0 WHERE Imported <> 0");
        target_.Exec("UPDATE Attachments SET Imported = 0 WHERE Imported <> 0");
        target_.Exec(std::string("CREATE TABLE ") + kItemMap + " (old INTEGER PRIMARY KEY, new INTEGER)");

        // The lookups go first, so that every item is stored with its keys pointing at the open
        // file's rows already and no item row is written twice.
        MergeLookup(kCategories, {"CategoryID"});
        if (target_.FindColumn("Rooms", "ImportID"))
            target_.Exec("UPDATE Rooms SET ImportID = 0 WHERE ImportID <> 0");
        MergeLookup(kRooms, {"RoomID"});
        // Rooms added just now still carry the other file's location.
        MergeLookup(kLocations, {"LocationID"});
        Remap("Rooms", "LocationID", kLocations, AddedWhere(kRooms));
        MergeLookup(kEmployees, {"AssignedToEmployee", "LastAuditedByEmployee"});
        RemapAddedEmployees();
        MergeLookup(kDealers, {"DealerId"});
        MergeLookup(kManufacturers, {"CompanyID"});
        MergeLookup(kInsurers, {"InsurerID"});
        MergeLookup(kCustomers, {"CustomerID", "AssignedToCustomer"});
        MergeLookup(kSets, {"SetId", "SetId2", "SetId3"});
        MergeLookup(kDisposalMethods, {"DisposalMethod"});
        MergeLookup(kVehicles, {"AssignedToVehicle"});
        RemapAddedVehicles();
        MergeAssets();

        // The other file's child tables and settings tables, matched by their exact names.
        for (const std::string& table : source_.TableNames()) {
            if (table == "NotebookItems" || table == "Attachments")
                MergeChildTable(table);
            if (table == "Attachments")
                MarkAttachmentsLeadingOutside();
            else if (table == "FieldNames" && !fromImportCommand_)
                MergeFieldNames();
            else if (table == "CompanyInfo" && !fromImportCommand_)
                MergeCompanyInfo();
        }
        DeleteDuplicateEmployees();
        // Every item without an asset number gets its ID, in the form the import and the start-up
        // give it too (no blank before it), so that a scan of the number finds the item.
        target_.Exec("UPDATE Assets SET AssetNum = CAST(ID AS TEXT) WHERE AssetNum IS NULL OR AssetNum = ''");
        DropWorkTables();
    }

    // The pictures of the merged items, once the rows are in the open file for good.
    void WritePictures() {
        for (const Picture& picture : pictures_) {
            const wxImage image = imaging::CreateBitmapFromDib(picture.dib);
            if (image.IsOk())
                image.SaveFile(imaging::GetAssetImagePath(m_core, picture.itemId, picture.number),
                               wxBITMAP_TYPE_JPEG);
        }
        pictures_.clear();
        if (fromImportCommand_)
            return;
        // Picture files of the other file's items, named by their old IDs, from the backup folder.
        const auto& copied = items_.InOrderCopied();
        for (auto it = copied.rbegin(); it != copied.rend(); ++it)
            for (int n = 1; n <= 4; ++n) {
                const wxString from = imaging::GetAssetImagePathInBackupFolder(m_core, long(it->first), n);
                const wxString to = imaging::GetAssetImagePath(m_core, long(it->second), n);
                if (!from.empty() && !to.empty() && wxFileExists(from))
                    wxCopyFile(from, to, true);
            }
    }

    size_t ItemCount() const { return items_.size(); }

private:
    void Status(const std::string& table, long long rows) {
        if (!progress_)
            return;
        if (!progress_->IsWindowAlive())
            throw ProgressClosed();
        progress_->SetStatus(FormatStringResource(IDS_IMPORTING_TABLE, wxString::FromUTF8(table)));
        if (rows > 0) {
            progress_->SetRange(0, int(std::min<long long>(rows, 0x7fffffff)));
            progress_->SetPos(0);
        }
        stepsSincePaint_ = 0;
    }
    void Step() {
        if (!progress_)
            return;
        // The bar moves in at most a few hundred visible steps; each step lets the windows paint.
        if (++stepsSincePaint_ < stepEvery_) {
            pendingSteps_++;
            return;
        }
        if (!progress_->IsWindowAlive())
            throw ProgressClosed();
        progress_->OffsetPos(pendingSteps_ + 1);
        pendingSteps_ = 0;
        stepsSincePaint_ = 0;
    }
    void StartSteps(long long rows) {
        stepEvery_ = int(std::max<long long>(1, rows / 500));
        pendingSteps_ = 0;
    }

    // Binds each source column that the target table has into an INSERT of that table.
    struct CopyPlan {
        Statement insert{nullptr, sqlite3_finalize};
        std::vector<std::pair<int, ColumnKind>> sourceColumns; // parameter i+1 <- source column
        std::vector<const Target::Column*> targetColumns;      // parameter i+1 -> target column
        int extraParameter = 0;                                // first parameter after them
    };

    CopyPlan PlanCopy(const SourceRow& row, const std::string& table, const std::vector<std::string>& skipped,
                      const std::map<std::string, std::string>& renamed, bool keepDefaults,
                      const std::vector<std::string>& extraColumns) {
        CopyPlan plan;
        std::string names, values;
        auto add = [&](const std::string& name, const std::string& value) {
            if (!names.empty()) {
                names += ", ";
                values += ", ";
            }
            names += QuoteName(name);
            values += value;
        };
        int parameter = 0;
        std::map<std::string, bool> written;
        for (int c = 0; c < row.Count(); ++c) {
            std::string name = row.Name(c);
            auto rename = renamed.find(Lower(name));
            if (rename != renamed.end())
                name = rename->second;
            bool skip = false;
            for (const std::string& s : skipped)
                skip = skip || Lower(s) == Lower(name);
            const Target::Column* column = target_.FindColumn(table, name);
            if (skip || !column || column->key || written[Lower(column->name)])
                continue;
            written[Lower(column->name)] = true;
            ++parameter;
            const std::string p = "?" + std::to_string(parameter);
            // A null value leaves the new row the open file's default for that column.
            add(column->name, keepDefaults && !column->defaultValue.empty()
                                  ? "COALESCE(" + p + ", " + column->defaultValue + ")"
                                  : p);
            plan.sourceColumns.emplace_back(c, column->kind);
            plan.targetColumns.push_back(column);
        }
        plan.extraParameter = parameter + 1;
        for (const std::string& extra : extraColumns)
            add(extra, "?" + std::to_string(++parameter));
        plan.insert =
            target_.Prepare("INSERT INTO " + QuoteName(table) + " (" + names + ") VALUES (" + values + ")");
        return plan;
    }
    void BindRow(const CopyPlan& plan, const SourceRow& row) {
        for (size_t i = 0; i < plan.sourceColumns.size(); ++i)
            row.Bind(plan.insert.get(), int(i + 1), plan.sourceColumns[i].first,
                     plan.sourceColumns[i].second);
    }

    // An item column whose keys are pointed at the open file's rows as each item is stored.
    struct KeyParameter {
        int parameter;
        int sourceColumn;
        const Target::Column* column;
        const ItemKey* key; // null for the parent item
    };

    // The whole number an item row stores for the source value bound into a key parameter: the
    // value, or the column's default for a null; Null when it stores a null, Other when it
    // stores something else, which is then remapped by SQL once the row is in.
    enum class StoredKey { Integer, Null, Other };
    static StoredKey StoredKeyOf(const SourceRow& row, const KeyParameter& key, long long& value) {
        const bool numeric = key.column->kind == ColumnKind::Integer || key.column->kind == ColumnKind::Real;
        if (row.IsNull(key.sourceColumn)) {
            const std::string& fallback = key.column->defaultValue;
            if (fallback.empty())
                return StoredKey::Null;
            char* end = nullptr;
            value = std::strtoll(fallback.c_str(), &end, 10);
            return numeric && end && *end == '\0' && end != fallback.c_str() ? StoredKey::Integer
                                                                             : StoredKey::Other;
        }
        return numeric && row.StoredInteger(key.sourceColumn, key.column->kind, value) ? StoredKey::Integer
                                                                                       : StoredKey::Other;
    }

    void MergeAssets() {
        if (!source_.HasTable("Assets"))
            return;
        const long long rows = source_.CountRows("Assets");
        Status("Assets", rows);
        StartSteps(rows);
        std::unique_ptr<CopyPlan> plan;
        int idColumn = -1;
        int bitmapColumns[3] = {-1, -1, -1};
        std::vector<KeyParameter> keys;
        // Rows whose key the copy could not point at once, remapped by SQL once every row is in.
        std::vector<std::pair<long long, const ItemKey*>> laterKeys;
        std::vector<long long> laterParents;
        bool parentInPlan = false;
        source_.ForEachRow("Assets", "", [&](const SourceRow& row) {
            if (!plan) {
                idColumn = row.Find("ID");
                const char* bitmaps[3] = {"Bitmap", "Bitmap1", "Bitmap2"};
                for (int n = 0; n < 3; ++n)
                    if (target_.FindColumn("Assets", bitmaps[n]))
                        bitmapColumns[n] = row.Find(bitmaps[n]);
                plan = std::make_unique<CopyPlan>(
                    PlanCopy(row, "Assets", {"ID", "ImportOldID", "Bitmap", "Bitmap1", "Bitmap2"}, {}, true,
                             {"ImportOldID"}));
                keys = KeyParameters(*plan, parentInPlan);
            }
            const long long oldId = idColumn >= 0 ? row.Int(idColumn) : 0;
            BindRow(*plan, row);
            sqlite3_bind_int64(plan->insert.get(), plan->extraParameter, oldId);
            bool keyLater = false, parentLater = false;
            for (const KeyParameter& key : keys) {
                long long value = 0;
                const StoredKey stored = StoredKeyOf(row, key, value);
                if (stored == StoredKey::Null)
                    continue;
                long long now = 0;
                if (key.key) {
                    if (stored == StoredKey::Other) {
                        keyLater = true;
                        laterKeys.emplace_back(0, key.key);
                        continue;
                    }
                    const auto found = key.key->newIds->find(value);
                    if (found != key.key->newIds->end())
                        sqlite3_bind_int64(plan->insert.get(), key.parameter, found->second);
                } else if (stored == StoredKey::Integer && value == 0) {
                    continue;
                } else if (stored == StoredKey::Integer && items_.FindSoFar(value, now)) {
                    sqlite3_bind_int64(plan->insert.get(), key.parameter, now);
                } else {
                    // A parent stored later in the copy, one the other file does not hold, or a
                    // value that is not a whole number.
                    parentLater = true;
                }
            }
            target_.RunKeepingBindings(plan->insert.get());
            const long long newId = target_.LastId();
            items_.Add(oldId, newId);
            if (keyLater)
                for (auto it = laterKeys.rbegin(); it != laterKeys.rend() && it->first == 0; ++it)
                    it->first = newId;
            if (parentLater)
                laterParents.push_back(newId);
            for (int n = 0; n < 3; ++n)
                if (bitmapColumns[n] >= 0 && !row.IsNull(bitmapColumns[n]))
                    pictures_.push_back({long(newId), n + 1, row.Blob(bitmapColumns[n])});
            Step();
        });
        RemapLaterKeys(laterKeys);
        RemapParentItems(laterParents, plan && !parentInPlan);
        // Key columns the other file does not give hold the open file's defaults, which the
        // lookups may map too.
        if (plan)
            for (const ItemKey& key : itemKeys_)
                if (std::none_of(keys.begin(), keys.end(),
                                 [&key](const KeyParameter& p) { return p.key == &key; }))
                    Remap("Assets", key.column, *key.lookup, "ImportOldID > 0");
    }

    // The parameters of the items' key columns in the copy of the items: the lookups' and the
    // parent item's.
    std::vector<KeyParameter> KeyParameters(const CopyPlan& plan, bool& parentInPlan) {
        std::vector<KeyParameter> keys;
        parentInPlan = false;
        for (size_t i = 0; i < plan.targetColumns.size(); ++i) {
            const std::string name = Lower(plan.targetColumns[i]->name);
            const int parameter = int(i + 1), sourceColumn = plan.sourceColumns[i].first;
            if (name == "parentitem") {
                keys.push_back({parameter, sourceColumn, plan.targetColumns[i], nullptr});
                parentInPlan = true;
            }
            for (const ItemKey& key : itemKeys_)
                if (Lower(key.column) == name)
                    keys.push_back({parameter, sourceColumn, plan.targetColumns[i], &key});
        }
        return keys;
    }

    // Points the keys the copy left as the other file had them, one row at a time.
    void RemapLaterKeys(const std::vector<std::pair<long long, const ItemKey*>>& later) {
        for (const auto& [id, key] : later)
            Remap("Assets", key->column, *key->lookup, "ID = " + std::to_string(id));
    }

    // The first of the table's name columns that the row has; -1 for none.
    static int NameColumn(const SourceRow& row, const LookupTable& table) {
        for (const char* name : table.nameColumns) {
            const int column = row.Find(name);
            if (column >= 0)
                return column;
        }
        return -1;
    }

    // Finds or adds every row of the other file's lookup table and keeps the old and new IDs that
    // differ in the table's mapping table and in memory, for the given item columns that point
    // at the table: the items are stored with those keys pointing at the new IDs.
    void MergeLookup(const LookupTable& table, const std::vector<const char*>& itemColumns) {
        target_.Exec("CREATE TABLE " + MapName(table) + " (old INTEGER PRIMARY KEY, new INTEGER)");
        target_.Exec("CREATE TABLE " + AddedName(table) + " (id INTEGER PRIMARY KEY)");
        if (!source_.HasTable(table.table) || target_.Columns(table.table).empty())
            return;
        const char* targetName = nullptr;
        for (const char* name : table.nameColumns)
            if (!targetName && target_.FindColumn(table.table, name))
                targetName = target_.FindColumn(table.table, name)->name.c_str();
        if (!targetName)
            return;
        const long long rows = source_.CountRows(table.table);
        Status(table.table, rows);
        StartSteps(rows);
        Statement find =
            target_.Prepare("SELECT " + QuoteName(table.key) + " FROM " + QuoteName(table.table) + " WHERE " +
                            QuoteName(targetName) + " = ?1 ORDER BY " + QuoteName(table.key) + " LIMIT 1");
        Statement map =
            target_.Prepare("INSERT OR REPLACE INTO " + MapName(table) + " (old, new) VALUES (?1, ?2)");
        Statement added = target_.Prepare("INSERT OR IGNORE INTO " + AddedName(table) + " (id) VALUES (?1)");
        std::unique_ptr<CopyPlan> plan;
        std::unordered_map<long long, long long>& newIds = lookupIds_[table.table];
        int nameColumn = -1, keyColumn = -1;
        std::vector<std::string> skipped{table.key};
        for (const char* name : table.nameColumns)
            skipped.push_back(name);
        for (const char* name : table.notCopied)
            skipped.push_back(name);
        const bool marksRooms =
            std::string(table.table) == "Rooms" && target_.FindColumn("Rooms", "ImportID");
        std::vector<std::string> extras{targetName};
        if (marksRooms)
            extras.push_back("ImportID");
        source_.ForEachRow(table.table, table.orderColumn, [&](const SourceRow& row) {
            if (!plan) {
                nameColumn = NameColumn(row, table);
                keyColumn = row.Find(table.key);
                plan = std::make_unique<CopyPlan>(PlanCopy(row, table.table, skipped, {}, false, extras));
            }
            if (keyColumn < 0)
                return;
            const long long oldId = row.Int(keyColumn);
            const std::string name =
                nameColumn >= 0 ? Clean(row.Text(nameColumn), table.cleanup) : std::string();
            long long newId = 0;
            if (!name.empty()) {
                sqlite3_bind_text(find.get(), 1, name.c_str(), int(name.size()), SQLITE_TRANSIENT);
                if (sqlite3_step(find.get()) == SQLITE_ROW)
                    newId = sqlite3_column_int64(find.get(), 0);
                sqlite3_reset(find.get());
            }
            if (newId == 0 && (!name.empty() || table.addEmptyNames)) {
                BindRow(*plan, row);
                if (name.empty() && nameColumn >= 0)
                    row.Bind(plan->insert.get(), plan->extraParameter, nameColumn, ColumnKind::Text);
                else
                    sqlite3_bind_text(plan->insert.get(), plan->extraParameter, name.c_str(),
                                      int(name.size()), SQLITE_TRANSIENT);
                if (marksRooms)
                    sqlite3_bind_int(plan->insert.get(), plan->extraParameter + 1, 1);
                target_.Run(plan->insert.get());
                newId = target_.LastId();
                sqlite3_bind_int64(added.get(), 1, newId);
                target_.Run(added.get());
            }
            if (newId != oldId) {
                sqlite3_bind_int64(map.get(), 1, oldId);
                sqlite3_bind_int64(map.get(), 2, newId);
                target_.Run(map.get());
                newIds[oldId] = newId;
            }
            Step();
        });
        for (const char* column : itemColumns)
            itemKeys_.push_back({column, &table, &newIds});
    }

    // Points one key column at the new IDs of a mapping table, on the rows `where` selects.
    void Remap(const std::string& table, const std::string& column, const LookupTable& lookup,
               const std::string& where) {
        if (!target_.FindColumn(table, column))
            return;
        const std::string c = QuoteName(column);
        target_.Exec("UPDATE " + QuoteName(table) + " SET " + c + " = (SELECT new FROM " + MapName(lookup) +
                     " WHERE old = " + QuoteName(table) + "." + c + ") WHERE (" + where + ") AND " + c +
                     " IN (SELECT old FROM " + MapName(lookup) + ")");
    }
    std::string AddedWhere(const LookupTable& lookup) {
        return std::string(QuoteName(lookup.key)) + " IN (SELECT id FROM " + AddedName(lookup) + ")";
    }

    void RemapAddedEmployees() {
        const std::string added = AddedWhere(kEmployees);
        Remap("Employees", "LocationID", kLocations, added);
        Remap("Employees", "DeptID", kRooms, added);
        Remap("Employees", "ReportsTo", kEmployees, added);
    }
    void RemapAddedVehicles() {
        const std::string added = AddedWhere(kVehicles);
        Remap("Vehicles", "LocationID", kLocations, added);
        Remap("Vehicles", "DeptID", kRooms, added);
        Remap("Vehicles", "VendorID", kDealers, added);
        Remap("Vehicles", "InsurerID", kInsurers, added);
        Remap("Vehicles", "EmployeeDriverID", kEmployees, added);
    }
    // A parent link goes to the parent's new ID; a link to an item the other file did not hold
    // would name an unrelated item here and is cleared. The copy points the links to parents
    // stored before their items; this does the rows it names, or every copied item when the
    // other file gives no parent column and the column's default may link.
    void RemapParentItems(const std::vector<long long>& later, bool allItems) {
        // Two items of the other file with one ID fail the merge here, as the mapping table's key.
        const bool hasParent = target_.FindColumn("Assets", "ParentItem") != nullptr;
        if ((!hasParent || (later.empty() && !allItems)) && items_.Ascending())
            return;
        Statement map =
            target_.Prepare(std::string("INSERT INTO ") + kItemMap + " (old, new) VALUES (?1, ?2)");
        for (const auto& [oldId, newId] : items_.InOrderCopied()) {
            sqlite3_bind_int64(map.get(), 1, oldId);
            sqlite3_bind_int64(map.get(), 2, newId);
            target_.Run(map.get());
        }
        if (!hasParent)
            return;
        const std::string update = std::string("UPDATE Assets SET ParentItem = COALESCE((SELECT new FROM ") +
                                   kItemMap + " WHERE old = Assets.ParentItem), 0) WHERE ";
        if (allItems) {
            target_.Exec(update + "ImportOldID > 0 AND ParentItem <> 0");
            return;
        }
        Statement one = target_.Prepare(update + "ID = ?1 AND ParentItem <> 0");
        for (const long long id : later) {
            sqlite3_bind_int64(one.get(), 1, id);
            target_.Run(one.get());
        }
    }

    // Employees that equal a lower-numbered one in every compared column go; every reference to
    // them is first pointed at the one that stays.
    void DeleteDuplicateEmployees() {
        if (target_.Columns("Employees").empty())
            return;
        const std::string columns = "EmployeeNumber, LastName, FirstName, Middle, Title, TitleOf, BirthDate, "
                                    "LocationID, DeptID, HireDate, "
                                    "Address, City, Region, PostalCode, Country, HomePhone, CellPhone, "
                                    "Extension, DirectLine, ReportsTo, "
                                    "Email, ReleaseDate, CompanyClientID";
        target_.Exec(
            "CREATE TABLE temp.merge_duplicate_employees AS SELECT old, new FROM (SELECT EmployeeID AS old, "
            "min(EmployeeID) OVER (PARTITION BY " +
            columns + ") AS new FROM Employees) WHERE old <> new");
        Statement any = target_.Prepare("SELECT 1 FROM temp.merge_duplicate_employees LIMIT 1");
        if (sqlite3_step(any.get()) != SQLITE_ROW) {
            any.reset();
            target_.Exec("DROP TABLE temp.merge_duplicate_employees");
            return;
        }
        any.reset();
        auto repoint = [this](const std::string& table, const std::string& column) {
            if (!target_.FindColumn(table, column))
                return;
            const std::string c = QuoteName(column);
            target_.Exec(
                "UPDATE " + QuoteName(table) + " SET " + c +
                " = (SELECT new FROM temp.merge_duplicate_employees WHERE old = " + QuoteName(table) + "." +
                c + ") WHERE " + c + " IN (SELECT old FROM temp.merge_duplicate_employees)");
        };
        repoint("Assets", "AssignedToEmployee");
        repoint("Assets", "LastAuditedByEmployee");
        repoint("Employees", "ReportsTo");
        repoint("NotebookItems", "AssignedToEmployee");
        repoint("Vehicles", "EmployeeDriverID");
        target_.Exec(
            "DELETE FROM Employees WHERE EmployeeID IN (SELECT old FROM temp.merge_duplicate_employees)");
        target_.Exec("DROP TABLE temp.merge_duplicate_employees");
    }

    // Notebook entries and attachments: every row copied, null values included, its parent
    // pointed at the new item; a row whose parent was no item of the other file keeps its
    // parent number and stays marked as imported.
    void MergeChildTable(const std::string& table) {
        if (target_.Columns(table).empty())
            return;
        const long long rows = source_.CountRows(table);
        Status(table, rows);
        StartSteps(rows);
        std::unique_ptr<CopyPlan> plan;
        int parentColumn = -1;
        const bool hasParent = target_.FindColumn(table, "ParentItemID") != nullptr;
        std::vector<std::string> extras{"Imported"};
        if (hasParent)
            extras.push_back("ParentItemID");
        source_.ForEachRow(table, "", [&](const SourceRow& row) {
            if (!plan) {
                parentColumn = row.Find("ParentItemID");
                plan = std::make_unique<CopyPlan>(PlanCopy(row, table, {"ItemID", "Imported", "ParentItemID"},
                                                           {{"date", "ItemDate"}}, false, extras));
            }
            BindRow(*plan, row);
            long long newParent = 0;
            const bool found = parentColumn >= 0 && !row.IsNull(parentColumn) &&
                               items_.Find(row.Int(parentColumn), newParent);
            sqlite3_bind_int(plan->insert.get(), plan->extraParameter, found ? 0 : -1);
            if (hasParent) {
                if (found)
                    sqlite3_bind_int64(plan->insert.get(), plan->extraParameter + 1, newParent);
                else if (parentColumn >= 0)
                    row.Bind(plan->insert.get(), plan->extraParameter + 1, parentColumn, ColumnKind::Integer);
            }
            target_.Run(plan->insert.get());
            Step();
        });
        if (table == "NotebookItems") {
            // The entries' own keys: the employee an entry is assigned to and its vendor.
            Remap(table, "AssignedToEmployee", kEmployees, "ItemID > " + std::to_string(childStart_[table]));
            Remap(table, "Vendor", kDealers, "ItemID > " + std::to_string(childStart_[table]));
        }
    }

    // The copied attachments whose paths lead outside the picture and data folders open only
    // after a question that names the file they came from.
    void MarkAttachmentsLeadingOutside() {
        if (target_.Columns("Attachments").empty())
            return;
        Statement copied = target_.Prepare("SELECT ItemID, Path FROM Attachments WHERE ItemID > ?1");
        sqlite3_bind_int64(copied.get(), 1, childStart_["Attachments"]);
        std::vector<long long> outside;
        while (sqlite3_step(copied.get()) == SQLITE_ROW) {
            const auto* path = reinterpret_cast<const char*>(sqlite3_column_text(copied.get(), 1));
            if (path && *path && !attachments::IsInProgramFolders(m_core, wxString::FromUTF8(path)))
                outside.push_back(sqlite3_column_int64(copied.get(), 0));
        }
        if (outside.empty())
            return;
        target_.Exec(std::string("CREATE TABLE IF NOT EXISTS ") + attachments::kFromOtherFilesTable +
                     " (AttachmentID INTEGER PRIMARY KEY, FileName TEXT)");
        Statement mark =
            target_.Prepare(std::string("INSERT OR REPLACE INTO ") + attachments::kFromOtherFilesTable +
                            " (AttachmentID, FileName) VALUES (?1, ?2)");
        const std::string name = sourceName_.utf8_string();
        for (const long long id : outside) {
            sqlite3_bind_int64(mark.get(), 1, id);
            sqlite3_bind_text(mark.get(), 2, name.c_str(), int(name.size()), SQLITE_TRANSIENT);
            target_.Run(mark.get());
        }
    }

    void MergeFieldNames() {
        if (target_.Columns("FieldNames").empty())
            return;
        Status("FieldNames", source_.CountRows("FieldNames"));
        Statement update =
            target_.Prepare("UPDATE FieldNames SET NewFieldName = ?1 WHERE OriginalFieldName = ?2");
        source_.ForEachRow("FieldNames", "", [&](const SourceRow& row) {
            const int original = row.Find("OriginalFieldName"), caption = row.Find("NewFieldName");
            if (original < 0 || caption < 0)
                return;
            const std::string o = row.Text(original), n = row.Text(caption);
            sqlite3_bind_text(update.get(), 1, n.c_str(), int(n.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(update.get(), 2, o.c_str(), int(o.size()), SQLITE_TRANSIENT);
            target_.Run(update.get());
            Step();
        });
    }

    // The first company row of the other file: its non-empty texts and its Yes/No values.
    void MergeCompanyInfo() {
        if (target_.Columns("CompanyInfo").empty())
            return;
        Status("CompanyInfo", 0);
        bool first = true;
        source_.ForEachRow("CompanyInfo", "", [&](const SourceRow& row) {
            if (!first)
                return;
            first = false;
            for (int c = 0; c < row.Count(); ++c) {
                const Target::Column* column = target_.FindColumn("CompanyInfo", row.Name(c));
                if (!column || Lower(column->name) == "autoid" || row.IsNull(c))
                    continue;
                Statement update =
                    target_.Prepare("UPDATE CompanyInfo SET " + QuoteName(column->name) + " = ?1");
                if (column->kind == ColumnKind::Text) {
                    const std::string text = row.Text(c);
                    if (text.empty())
                        continue;
                    sqlite3_bind_text(update.get(), 1, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
                } else if (column->kind == ColumnKind::YesNo) {
                    sqlite3_bind_int(update.get(), 1, row.Int(c) != 0 ? -1 : 0);
                } else {
                    continue;
                }
                target_.Run(update.get());
            }
        });
    }

    void DropWorkTables() {
        for (const LookupTable* table :
             {&kCategories, &kRooms, &kLocations, &kEmployees, &kDealers, &kManufacturers, &kInsurers,
              &kCustomers, &kSets, &kDisposalMethods, &kVehicles}) {
            target_.Exec("DROP TABLE IF EXISTS " + MapName(*table));
            target_.Exec("DROP TABLE IF EXISTS " + AddedName(*table));
        }
        target_.Exec(std::string("DROP TABLE IF EXISTS ") + kItemMap);
        target_.Exec("DROP TABLE IF EXISTS temp.merge_duplicate_employees");
    }

public:
    // The highest child-row keys before the merge, so the entries' own keys are remapped on the
    // copied rows only.
    void NoteChildStarts(sqlite3* handle) {
        for (const char* table : {"NotebookItems", "Attachments"}) {
            sqlite3_stmt* statement = nullptr;
            long long highest = 0;
            if (sqlite3_prepare_v2(handle, (std::string("SELECT max(ItemID) FROM ") + table).c_str(), -1,
                                   &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW)
                highest = sqlite3_column_int64(statement, 0);
            sqlite3_finalize(statement);
            childStart_[table] = highest;
        }
    }

private:
    CAppCore& m_core;
    CItemApp& m_items;
    MergeSource& source_;
    wxString sourceName_; // the other file's name, as the marks of its attachments give it
    Target target_;
    ui::IProgress* progress_;
    bool fromImportCommand_;
    CopiedItems items_;
    std::map<std::string, std::unordered_map<long long, long long>> lookupIds_; // old to new, by table
    std::vector<ItemKey> itemKeys_;
    std::vector<Picture> pictures_;
    std::map<std::string, long long> childStart_;
    int stepEvery_ = 1;
    int stepsSincePaint_ = 0;
    int pendingSteps_ = 0;
};

// The identity of a file's content: its size and a 64-bit FNV-1a hash of its bytes.
std::string FileIdentity(const wxString& path) {
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return std::string();
    std::uint64_t hash = 1469598103934665603ull;
    std::uint64_t size = 0;
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        const size_t read = file.Read(buffer.data(), buffer.size());
        if (read == 0)
            break;
        size += read;
        for (size_t i = 0; i < read; ++i)
            hash = (hash ^ buffer[i]) * 1099511628211ull;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%llu:%016llx", (unsigned long long)size, (unsigned long long)hash);
    return text;
}

bool IsRecordedAsMerged(sqlite3* handle, const std::string& identity) {
    sqlite3_stmt* statement = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(
            handle, (std::string("SELECT 1 FROM ") + kMergedFilesTable + " WHERE Identity = ?1").c_str(), -1,
            &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, identity.c_str(), -1, SQLITE_TRANSIENT);
        found = sqlite3_step(statement) == SQLITE_ROW;
    }
    sqlite3_finalize(statement);
    return found;
}

void RecordAsMerged(Target& target, const std::string& identity, const wxString& path, size_t items) {
    target.Exec(std::string("CREATE TABLE IF NOT EXISTS ") + kMergedFilesTable +
                " (Identity TEXT PRIMARY KEY, FileName TEXT, MergedOn REAL, Items INTEGER)");
    Statement insert = target.Prepare(std::string("INSERT OR REPLACE INTO ") + kMergedFilesTable +
                                      " (Identity, FileName, MergedOn, Items) VALUES (?1, ?2, ?3, ?4)");
    const std::string name = wxFileName(path).GetFullName().utf8_string();
    sqlite3_bind_text(insert.get(), 1, identity.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert.get(), 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert.get(), 3, double(COleDateTime::GetCurrentTime()));
    sqlite3_bind_int64(insert.get(), 4, (long long)items);
    target.Run(insert.get());
}

bool LooksLikeAccessFile(const wxString& path) {
    // Jet and ACE files start with a page whose bytes 4 to 19 name the engine.
    wxFFile file(path, "rb");
    char header[20] = {};
    if (!file.IsOpened() || file.Read(header, sizeof header) != sizeof header)
        return false;
    return std::string(header + 4, 15) == "Standard Jet DB" ||
           std::string(header + 4, 15) == "Standard ACE DB";
}

} // namespace

CDataFileMerge::CDataFileMerge(CAppCore& core, CDataFileApp& dataFile, CItemApp& items, BackupBeforeMerge backup)
    : m_core(core), m_dataFile(dataFile), m_items(items), m_backUp(std::move(backup)) {
    m_makeProgress = [] {
        return ui::UserInterface().CreateProgress(LoadStringResource(IDS_IMPORT_CAPTION));
    };
    m_askPassword = [](const wxString&, wxString& password) {
        CPasswordDlg dialog;
        if (dialog.DoModal() != IDOK)
            return false;
        password = dialog.m_strPassword;
        return true;
    };
}

bool CDataFileMerge::MergeDataFile(const wxString& path) {
    return ImportDataFile(path, false);
}

bool CDataFileMerge::ImportDataFile(const wxString& path, bool fromImportCommand) {
    if (!path.Upper().Contains("ASSETS.MDB"))
        return false;
    if (!fromImportCommand) {
        if (!m_backUp || !m_backUp()) {
            AfxMessageBox(kBackupFailed, MB_OK);
            return false;
        }
    }
    const MergeResult result = Merge(path, fromImportCommand);
    if (result == MergeResult::AlreadyMerged && fromImportCommand)
        AfxMessageBox(kAlreadyMerged, MB_OK);
    return result != MergeResult::Failed;
}

MergeResult CDataFileMerge::Merge(const wxString& path, bool fromImportCommand) {
    CDaoDatabase* database = m_dataFile.GetDatabase();
    if (!database || !database->IsOpen())
        return MergeResult::Failed;
    ui::WaitCursor wait;
    sqlite3* handle = database->GetHandle();
    const std::string identity = FileIdentity(path);
    if (!identity.empty() && IsRecordedAsMerged(handle, identity))
        return MergeResult::AlreadyMerged;

    // The other file, read-only: one of the program's data files, or an older Access file.
    CDaoDatabase other;
    std::unique_ptr<MergeSource> source;
    if (LooksLikeAccessFile(path)) {
        wxString error;
        source = MakeAccessSource(path, error);
        if (!source) {
            CDaoException e(3049, error.empty() ? "\"" + path + "\" cannot be read." : error);
            m_dataFile.ReportDaoError(&e);
            return MergeResult::Failed;
        }
    } else {
        wxString password = m_core.GetProfileString("Settings", kMergePasswordEntry, kDefaultMergePassword);
        for (;;) {
            try {
                other.Open(path, false, true, ";PWD=" + password);
                break;
            } catch (const CDaoException& e) {
                // A protected file whose password is not the setting's: the user is asked.
                if (e.m_pErrorInfo && e.m_pErrorInfo->m_lErrorCode == 3031 && m_askPassword &&
                    m_askPassword(path, password))
                    continue;
                if (!(e.m_pErrorInfo && e.m_pErrorInfo->m_lErrorCode == 3031))
                    m_dataFile.ReportDaoError(&e);
                return MergeResult::Failed;
            }
        }
        source = MakeDataFileSource(other);
    }

    std::unique_ptr<ui::IProgress> progress = m_makeProgress ? m_makeProgress() : nullptr;
    const CDaoBulkPageCache pageCache(database);
    MergeRun run(m_core, m_items, *source, path, handle, progress.get(), fromImportCommand);
    try {
        database->BeginTrans();
    } catch (const CDaoException& e) {
        m_dataFile.ReportDaoError(&e);
        return MergeResult::Failed;
    }
    try {
        run.NoteChildStarts(handle);
        run.Run();
        Target target(handle);
        if (!identity.empty())
            RecordAsMerged(target, identity, path, run.ItemCount());
        database->CommitTrans();
    } catch (const CDaoException& e) {
        try {
            database->Rollback();
        } catch (const CDaoException&) {
        }
        m_dataFile.ReportDaoError(&e);
        return MergeResult::Failed;
    } catch (const ProgressClosed&) {
        try {
            database->Rollback();
        } catch (const CDaoException&) {
        }
        return MergeResult::Failed;
    }
    other.Close();
    if (progress)
        progress->SetStatus(LoadStringResource(IDS_IMPORT_CAPTION));
    run.WritePictures();
    progress.reset();
    imaging::CreateAllThumbnails(m_core.GetImagesDirectory());
    return MergeResult::Merged;
}

} // namespace merge
