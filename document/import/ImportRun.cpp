#include "document/import/ImportRun.h"

#include "data/datafile/ItemPictureNames.h"
#include "data/datafile/ReportedOperations.h"
#include "data/worksheet/WorksheetFile.h"
#include "document/app/CollectApp.h"
#include "domain/navigation/LocationMgr.h"
#include "domain/navigation/LocationNodes.h"
#include "platform/dao/DaoBulkPageCache.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/DaoSelectionTable.h"
#include "platform/dao/DaoTransaction.h"
#include "platform/dao/EngineErrors.h"
#include "platform/jet/JetEngine.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"
#include "records/items/ItemRecordServices.h"
#include "records/items/ItemStatements.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/ItemRowsRemoval.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/NotebookItemSet.h"
#include "records/pictures/PictureDecoding.h"
#include "records/pictures/RecordImage.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unistd.h>
#include <wx/file.h>
#include <wx/filename.h>

namespace import_run {
namespace {

constexpr unsigned int kImportingDataCaptionId = 189;
constexpr unsigned int kItemOfCountId = 190;
// From this many rows on a progress window is shown.
constexpr int kProgressRows = 10;

constexpr FieldCode kAssetNumberCode = 61;
constexpr FieldCode kEmployeeNumberCode = 83;
constexpr FieldCode kEmployeeEmailCode = 44;
constexpr FieldCode kAssignToEmployeeCode = 222;
constexpr FieldCode kFirstPictureCode = 72;
constexpr FieldCode kLastPictureCode = 75;

// The walk over the data rows of a source, in source order: a workbook's rows through its sheet
// read, the others by row number (a CSV document's from 0 past its names, the stored rows of
// Access tables and delimited text from 1 with row 1 the names when there are names).
class RowWalk {
public:
    explicit RowWalk(ImportSource source) : m_source(source), m_file(source.file) {
        m_rows = m_file.GetRowCount();
        if (m_file.IsCsvFile()) {
            m_row = 0;
            m_end = m_rows - 1;
        } else {
            m_row = source.headerRow ? 2 : 1;
            m_end = m_rows;
        }
        m_file.StartSheetRead();
    }
    ~RowWalk() { m_file.EndSheetRead(); }

    int RowCount() const { return m_rows; }
    bool AtEnd() const { return m_file.IsWorkbook() ? m_file.IsSheetAtEnd() : m_row > m_end; }
    // The source row's number as the user counts it (from 1, the names' row included).
    int UserRowNumber() const { return m_number; }
    // The cell of mapping position `position`.
    wxString Cell(size_t position) {
        wxString text;
        if (m_file.IsWorkbook())
            m_file.FetchSheetField(text, int(position));
        else if (m_file.IsCsvFile())
            m_file.FetchCell(text, int(position), m_row);
        else
            m_file.FetchCell(text, int(position) + 1, m_row);
        return text;
    }
    void Next() {
        ++m_number;
        if (m_file.IsWorkbook())
            m_file.NextSheetRecord();
        else
            ++m_row;
    }

private:
    ImportSource m_source;
    CWorksheetFile& m_file;
    int m_rows = 0;
    int m_row = 0;
    int m_end = 0;
    int m_number = 1;
};

std::unique_ptr<ui::IProgress> MakeProgress(int rows) {
    if (rows < kProgressRows)
        return nullptr;
    std::unique_ptr<ui::IProgress> progress =
        ui::UserInterface().CreateProgress(LoadStringResource(kImportingDataCaptionId));
    if (progress)
        progress->SetRange(0, rows);
    return progress;
}

void StepProgress(ui::IProgress* progress, int rowNumber, int rows) {
    if (!progress)
        return;
    progress->SetStatus(FormatStringResource(kItemOfCountId, wxString::Format("%d", rowNumber),
                                             wxString::Format("%d", rows)));
    progress->StepIt();
}

bool Cancelled(const std::unique_ptr<ui::IProgress>& progress) {
    return progress && !progress->ShouldContinue();
}

import_fields::CaptionSource CaptionsOf(CCollectApp& app) {
    return [&app](long captionId, bool userOnly) {
        wxString caption;
        return app.GetFieldCaption(caption, captionId, userOnly);
    };
}

// The creation defaults of a new item.
void SetNewItemDefaults(CCollectApp& app, CItemsSet& set) {
    set.m_Want = 0;
    set.m_Sell = 0;
    set.m_UDBool1 = set.m_UDBool2 = set.m_UDBool3 = 0;
    set.m_UsePrior = 0;
    set.m_TrackLocation = app.GetDefaultTrackLocation() ? 1 : 0;
    set.m_TrackStatus = app.GetDefaultTrackStatus() ? 1 : 0;
    set.m_BusinessUsePct = 100;
    set.m_CreatedBy = app.GetWindowsUserName();
    set.m_Created = COleDateTime::GetCurrentTime();
    set.m_Quantity = 1;
    set.m_DepMethod = 0;
    set.m_LifeInMonths = 0;
    set.m_LifeInYears = 0;
    set.m_LocationID = set.m_DealerId = set.m_CustomerID = set.m_CategoryID = set.m_RoomID = 0;
    set.m_ImportOldID = set.m_CompanyID = set.m_CompanyClientID = set.m_InsurerID = 0;
    set.m_SetId = set.m_SetId2 = set.m_SetId3 = 0;
    set.m_LastAuditedByEmployee = set.m_AssignedToEmployee = set.m_AssignedToCustomer = 0;
    set.m_DisposalMethod = set.m_ParentItem = set.m_Level3ID = 0;
}

// The location of an imported item that names none: the current location unless it is a
// special one, else the first location.
long DefaultLocationId(CCollectApp& app) {
    CLocationMgr* manager = app.GetLocationMgr();
    if (!manager)
        return 0;
    CLocation* current = manager->GetCurrentLocation();
    if (current && !current->IsDeletedItemsLocation() && !current->IsDisposedLocation())
        return current->GetID();
    CLocation* first = manager->GetFirstLocation();
    return first ? first->GetID() : 0;
}

bool IsValidAmount(const COleCurrency& amount) {
    return amount.IsValid();
}

// The duplicate test of every row: the IDs of the live items (outside the deleted-items and
// disposed locations) with an asset number. The query is translated and prepared once per
// import and asked again with each number bound, instead of a statement text per row.
class LiveItemsWithNumber {
public:
    explicit LiveItemsWithNumber(CCollectApp& app)
        : m_connection(app.GetDatabase()->GetConnection()),
          m_sql(m_connection.Translate("SELECT [ID] FROM [Assets] WHERE [AssetNum] = ? AND [LocationID] <> ? "
                                       "AND [LocationID] <> ?")),
          m_deletedItems(app.GetDeletedItemsLocationID()), m_disposed(app.GetDisposedLocationID()) {}

    std::vector<std::uint32_t> operator()(const wxString& number) {
        std::vector<std::uint32_t> ids;
        dao::WithDaoErrors([&] {
            jet::KeptStatement query(m_connection, m_sql);
            query->BindText(1, number);
            query->BindInt64(2, m_deletedItems);
            query->BindInt64(3, m_disposed);
            while (query->Step())
                ids.push_back(static_cast<std::uint32_t>(query->ColumnInt64(0)));
        });
        return ids;
    }

private:
    jet::Connection& m_connection;
    const std::string m_sql;
    const long m_deletedItems, m_disposed;
};

// The lookups of one import: a name met once is found or added once, and its ID kept for the
// rows after it. The import's item set is made with them; everything else goes to the services
// they wrap.
class ImportLookups : public ItemRecordServices {
public:
    explicit ImportLookups(ItemRecordServices& inner) : m_inner(inner) {}
    ImportLookups(const ImportLookups&) = delete;
    ImportLookups& operator=(const ImportLookups&) = delete;

    bool GetOrCreateID(CDaoDatabase* database, ItemLookupKind kind, const wxString& name, long locationId,
                       long& id) override {
        // A room is looked for in its location, so the location is part of what was asked.
        const Key key{kind, kind == ItemLookupKind::Room ? locationId : 0, name};
        const auto found = m_ids.find(key);
        if (found != m_ids.end()) {
            id = found->second;
            return true;
        }
        if (!m_inner.GetOrCreateID(database, kind, name, locationId, id))
            return false;
        m_ids.emplace(key, id);
        return true;
    }
    wxString GetLookupName(CDaoDatabase* database, ItemLookupKind kind, long id) override {
        return m_inner.GetLookupName(database, kind, id);
    }
    wxString GetFieldCaption(unsigned int captionId) override { return m_inner.GetFieldCaption(captionId); }
    wxString GetSortKeyCaption(unsigned int captionId, bool emptyWhenNone) override {
        return m_inner.GetSortKeyCaption(captionId, emptyWhenNone);
    }
    std::vector<ItemUserFieldCaption> GetUserFieldList() override { return m_inner.GetUserFieldList(); }
    FieldCode GetItemFieldIndex(long captionId) override { return m_inner.GetItemFieldIndex(captionId); }
    int CompareAssetNumbers(const wxString& a, const wxString& b, bool ascending) override {
        return m_inner.CompareAssetNumbers(a, b, ascending);
    }

private:
    using Key = std::tuple<ItemLookupKind, long, wxString>;
    ItemRecordServices& m_inner;
    std::map<Key, long> m_ids;
};

// Deletes the rows of items through the item deletion: their rows with their notebook entries,
// files and depreciation rows. Their picture files go once the import is committed.
void DeleteItemRows(CCollectApp& app, const std::vector<std::uint32_t>& ids) {
    if (ids.empty())
        return;
    CDaoTransaction transaction(app.GetDatabase());
    const CDaoSelectionTable listed(app.GetDatabase(), ids);
    item_rows_removal::DeleteItemRowsWhere(app.GetDatabase(), "[ID] In " + listed.Subquery());
    transaction.Commit();
}

// The picture files of one import: written under pending names, and given their items' names
// only once the rows they belong to are committed. What was never published (the import's
// commit was refused) is removed with the object; a killed import leaves pending names only,
// which the next start sweeps.
class PendingPictureFiles {
public:
    PendingPictureFiles() = default;
    ~PendingPictureFiles() {
        for (const Pending& file : m_files)
            ::unlink(file.pending.fn_str());
    }
    PendingPictureFiles(const PendingPictureFiles&) = delete;
    PendingPictureFiles& operator=(const PendingPictureFiles&) = delete;

    // The name to write the picture of `finalPath` under.
    wxString Add(const wxString& finalPath) {
        m_files.push_back({items::PendingPicturePath(finalPath), finalPath});
        return m_files.back().pending;
    }
    // Gives every written picture its item's name, replacing the file that had it.
    void Publish() {
        for (const Pending& file : m_files)
            ::rename(file.pending.fn_str(), file.final.fn_str());
        m_files.clear();
    }

private:
    struct Pending {
        wxString pending;
        wxString final;
    };
    std::vector<Pending> m_files;
};

// Commits the rows of an import, which run in one transaction so that the loop does not wait
// for the disk after each row. The rows stored before a failure or a cancel stay, so this runs
// after a reported failure of the loop too. A commit that is refused (a full disk, a lock) is
// reported and keeps none of the rows: the outcome then says so. `afterCommit` runs once the
// rows are kept.
template <typename AfterCommit>
void CommitImport(CCollectApp& app, std::optional<CDaoTransaction>& transaction, ImportOutcome& outcome,
                  AfterCommit&& afterCommit) {
    if (!transaction)
        return;
    const bool committed = db::RunReported(app, [&] { transaction->Commit(); });
    transaction.reset();
    if (!committed) {
        outcome.completed = false;
        outcome.rowsStored = 0;
        return;
    }
    afterCommit();
}

bool IsWebAddress(const wxString& text) {
    const wxString lower = text.Lower();
    return lower.StartsWith("http:") || lower.StartsWith("https:") || lower.StartsWith("www.");
}

} // namespace

bool StorePictureFromCell(const wxString& cell, const wxString& target, const wxString& caFile) {
    const wxString source = cell.Strip(wxString::both);
    std::vector<std::uint8_t> bytes;
    wxString name;
    if (IsWebAddress(source)) {
        // Pictures come over HTTPS only, as every download of the program; "www." addresses
        // name no scheme and are asked for over HTTPS.
        const wxString url = source.Lower().StartsWith("www.") ? "https://" + source : source;
        net::HttpOptions options;
        options.caFile = caFile;
        options.maxBodyBytes = imaging::kMaxPictureFileBytes;
        const net::HttpResponse response = net::HttpGet(std::string(url.utf8_str()), options);
        if (!response.arrived || response.status != 200)
            return false;
        bytes.assign(response.body.begin(), response.body.end());
        name = url.BeforeFirst('?').AfterLast('/');
    } else {
        wxFile file;
        if (!wxFileName::FileExists(source) || !file.Open(source))
            return false;
        const wxFileOffset length = file.Length();
        if (length <= 0 || std::size_t(length) > imaging::kMaxPictureFileBytes)
            return false;
        bytes.resize(std::size_t(length));
        if (file.Read(bytes.data(), bytes.size()) != ssize_t(bytes.size()))
            return false;
        name = wxFileName(source).GetFullName();
    }
    const wxImage image = imaging::DecodePicture(bytes, name);
    if (!image.IsOk())
        return false;
    return imaging::SaveImageFile(image, target);
}

ImportOutcome ImportItems(CCollectApp& app, ImportSource source, const ImportMapping& mapping,
                          const ItemImportOptions& options) {
    ImportOutcome outcome;
    const CDaoBulkPageCache pageCache(app.GetDatabase());
    const import_fields::FieldTable table = import_fields::ItemImportFields(CaptionsOf(app));
    std::unique_ptr<ui::IProgress> progress;
    ImportLookups lookups(DefaultItemRecordServices());
    CItemsSet set(app.GetDatabase(), lookups);
    const wxString noRows = set.GetSelectSQL(false) + " WHERE [Assets].[ID] = 0";
    // What the mapping asks of each column, looked up once for the whole import.
    std::vector<int> longest(mapping.size(), 0);
    std::vector<size_t> assignToEmployee;
    for (size_t position = 0; position < mapping.size(); ++position) {
        if (mapping[position] != 0)
            longest[position] = import_fields::LongestLength(table, mapping[position]);
        if (mapping[position] == kAssignToEmployeeCode)
            assignToEmployee.push_back(position);
    }
    std::optional<CDaoTransaction> transaction;
    PendingPictureFiles pendingPictures;
    std::vector<std::uint32_t> replacedItems;
    outcome.completed = db::RunReported(app, [&] {
        set.Open(dbOpenDynaset, noRows, dbSeeChanges);
        transaction.emplace(app.GetDatabase());
        LiveItemsWithNumber liveItemsWithNumber(app);
        RowWalk walk(source);
        const int rows = walk.RowCount();
        progress = MakeProgress(rows);
        for (; !walk.AtEnd(); walk.Next()) {
            if (Cancelled(progress)) {
                outcome.cancelled = true;
                break;
            }
            set.AddNew();
            // The AutoNumber the new row is stored with, known from AddNew on; a merged row
            // keeps its own.
            long id = set.m_ID;
            SetNewItemDefaults(app, set);
            bool hasValue = false;
            bool merged = false;
            wxString pictures[4];
            std::vector<std::uint32_t> replaced;
            for (size_t position = 0; position < mapping.size(); ++position) {
                const FieldCode code = mapping[position];
                if (code == 0)
                    continue;
                wxString text = walk.Cell(position);
                // The duplicate test: the live items (outside the deleted items and the disposed
                // assets) that have this asset number already.
                const std::vector<std::uint32_t> found = code == kAssetNumberCode && !text.empty()
                                                             ? liveItemsWithNumber(text)
                                                             : std::vector<std::uint32_t>();
                if (!found.empty()) {
                    switch (options.policy) {
                    case kReplaceData:
                        // The found items go once the new row is stored.
                        replaced = found;
                        break;
                    case kMergeData:
                        set.CancelUpdate();
                        set.Close();
                        set.Open(dbOpenDynaset,
                                 set.GetSelectSQL(false) +
                                     wxString::Format(" WHERE [Assets].[ID] = %u", found[0]),
                                 dbSeeChanges);
                        set.Edit();
                        merged = true;
                        id = long(found[0]);
                        break;
                    case kUniqueAssetNumber:
                        text.clear();
                        break;
                    case kDuplicateData:
                        break;
                    }
                }
                if (!text.empty())
                    hasValue = true;
                if (code >= kFirstPictureCode && code <= kLastPictureCode) {
                    if (!text.empty())
                        pictures[code - kFirstPictureCode] = text;
                    continue;
                }
                if (text.empty())
                    continue;
                if (int(text.length()) > longest[position])
                    text.Truncate(size_t(longest[position]));
                if (code == kEmployeeNumberCode || code == kEmployeeEmailCode) {
                    for (size_t other : assignToEmployee)
                        set.SetFieldFromText(kAssignToEmployeeCode, walk.Cell(other), 100);
                    if (set.m_AssignedToEmployee != 0 && set.m_AssignedToEmployee != AFX_DAO_LONG_PSEUDO_NULL)
                        app.GetEmployeeFieldForImport(
                            set.m_AssignedToEmployee,
                            code == kEmployeeNumberCode ? "EmployeeNumber" : "Email", text);
                    continue;
                }
                set.SetFieldFromText(code, text, longest[position]);
            }
            if (!hasValue) {
                set.CancelUpdate();
            } else {
                if (set.m_LocationID == 0 || set.m_LocationID == AFX_DAO_LONG_PSEUDO_NULL)
                    set.m_LocationID = DefaultLocationId(app);
                if (IsValidAmount(set.m_BaseCost) && !IsValidAmount(set.m_AmountPaid)) {
                    COleCurrency total = set.m_BaseCost;
                    if (IsValidAmount(set.m_Tax1))
                        total = total + set.m_Tax1;
                    if (IsValidAmount(set.m_Tax2))
                        total = total + set.m_Tax2;
                    set.m_AmountPaid = total;
                } else if (IsValidAmount(set.m_AmountPaid) && !IsValidAmount(set.m_BaseCost)) {
                    // A sheet that gives the total cost alone: the cost before the taxes is the
                    // total less the taxes it gives, so the reports' cost columns show it too.
                    COleCurrency base = set.m_AmountPaid;
                    if (IsValidAmount(set.m_Tax1))
                        base = base - set.m_Tax1;
                    if (IsValidAmount(set.m_Tax2))
                        base = base - set.m_Tax2;
                    set.m_BaseCost = base;
                }
                set.Update();
                const bool hasPictures = std::any_of(std::begin(pictures), std::end(pictures),
                                                     [](const wxString& cell) { return !cell.empty(); });
                const bool numberFromId = options.policy == kUniqueAssetNumber && set.m_AssetNum.empty();
                // The stored row is read back only when it is edited again or names its pictures'
                // files: reading every row back would cost as much as storing it.
                if (hasPictures || numberFromId)
                    set.SetBookmark(set.GetLastModifiedBookmark());
                ++outcome.rowsStored;
                // The items the duplicate test found go only now that their successor is stored.
                replaced.erase(std::remove(replaced.begin(), replaced.end(), std::uint32_t(id)),
                               replaced.end());
                DeleteItemRows(app, replaced);
                replacedItems.insert(replacedItems.end(), replaced.begin(), replaced.end());
                for (int n = 1; n <= 4; ++n)
                    if (!pictures[n - 1].empty())
                        StorePictureFromCell(pictures[n - 1], pendingPictures.Add(set.GetImagePath(n)),
                                             options.caFile);
                if (numberFromId) {
                    wxString candidate;
                    long long counter = id;
                    do {
                        candidate = app.GetAssetPrefix() + wxString::Format("%lld", counter);
                        ++counter;
                    } while (app.AssetNumberExists(candidate));
                    set.Edit();
                    set.m_AssetNum = candidate;
                    set.Update();
                }
            }
            if (merged) {
                // Later rows are added again to a set that holds no rows.
                set.Close();
                set.Open(dbOpenDynaset, noRows, dbSeeChanges);
            }
            StepProgress(progress.get(), walk.UserRowNumber(), rows);
        }
        set.Close();
        // Every item still without an asset number gets its ID, without the blank that STR
        // puts before a positive number, so that a scan of the number finds it.
        items::RunTemporaryStatement(
            app.GetDatabase(),
            "UPDATE [Assets] SET AssetNum = TRIM(STR(ID)) WHERE AssetNum IS NULL OR AssetNum = ''",
            dbSeeChanges);
    });
    if (!outcome.completed)
        db::CloseQuietly(set);
    CommitImport(app, transaction, outcome, [&] {
        if (!replacedItems.empty())
            app.DeleteItemPictureFiles(replacedItems);
        pendingPictures.Publish();
    });
    if (progress && progress->IsWindowAlive())
        progress.reset();
    return outcome;
}

namespace {

// A record set of one contact, employee or notebook table with its import setter.
template <class Set, class Setter>
ImportOutcome RunRecordLoop(CCollectApp& app, const wxString& sql, const import_fields::FieldTable& table,
                            ImportSource source, const ImportMapping& mapping, Setter setter) {
    ImportOutcome outcome;
    Set set(app.GetDatabase());
    std::unique_ptr<ui::IProgress> progress;
    std::optional<CDaoTransaction> transaction;
    outcome.completed = db::RunReported(app, [&] {
        RowWalk walk(source);
        const int rows = walk.RowCount();
        progress = MakeProgress(rows);
        set.Open(dbOpenDynaset, sql, dbSeeChanges);
        transaction.emplace(app.GetDatabase());
        for (; !walk.AtEnd(); walk.Next()) {
            if (Cancelled(progress)) {
                outcome.cancelled = true;
                break;
            }
            set.AddNew();
            for (size_t position = 0; position < mapping.size(); ++position) {
                if (Cancelled(progress)) {
                    outcome.cancelled = true;
                    break;
                }
                const FieldCode code = mapping[position];
                if (code == 0)
                    continue;
                setter(set, code, walk.Cell(position), import_fields::LongestLength(table, code));
            }
            set.Update();
            ++outcome.rowsStored;
            StepProgress(progress.get(), walk.UserRowNumber(), rows);
            if (outcome.cancelled)
                break;
        }
        set.Close();
    });
    if (!outcome.completed)
        db::CloseQuietly(set);
    CommitImport(app, transaction, outcome, [] {});
    return outcome;
}

template <class Set>
ImportOutcome ContactLoop(CCollectApp& app, const char* table, ImportSource source,
                          const ImportMapping& mapping) {
    return RunRecordLoop<Set>(app, wxString::Format("SELECT * FROM [%s]", table),
                              import_fields::ContactImportFields(), source, mapping,
                              [](Set& set, FieldCode code, const wxString& text, int length) {
                                  set.SetFieldFromText(code, text, length);
                              });
}

} // namespace

ImportOutcome ImportRecords(CCollectApp& app, import_fields::DestinationKind target, ImportSource source,
                            const ImportMapping& mapping) {
    using namespace import_fields;
    switch (target) {
    case kDealers:
        return ContactLoop<CDealersSet>(app, "Dealers", source, mapping);
    case kManufacturers:
        return ContactLoop<CManufacturersSet>(app, "Manufacturers", source, mapping);
    case kCustomers:
        return ContactLoop<CCustomersSet>(app, "Customers", source, mapping);
    case kInsurers:
        return ContactLoop<CInsurersSet>(app, "Insurers", source, mapping);
    case kEmployees: {
        CEmployeesSet probe(app.GetDatabase());
        return RunRecordLoop<CEmployeesSet>(app, probe.GetSelectSQL(), EmployeeImportFields(), source,
                                            mapping,
                                            [](CEmployeesSet& set, FieldCode code, const wxString& text,
                                               int length) { set.SetFieldText(code, text, length); });
    }
    case kNotebookEntries:
        return RunRecordLoop<CNotebookItemSet>(app, "SELECT * FROM NotebookItems", NotebookImportFields(),
                                               source, mapping,
                                               [](CNotebookItemSet& set, FieldCode code, const wxString& text,
                                                  int length) { set.SetImportedField(code, text, length); });
    case kItems:
        break;
    }
    return ImportOutcome{0, false, false};
}

} // namespace import_run
