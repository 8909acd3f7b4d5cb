// The schema check that compares an opened data file with the thresholds of a current one, and
// the upgrade that replays every table creation and column addition in a fixed order. Errors
// that say that something exists already are expected while replaying and stay quiet.
#include "data/datafile/DataFileApp.h"
#include "data/datafile/DataFileErrors.h"
#include "data/datafile/ReportedOperations.h"
#include "data/datafile/Schema.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/DaoTableDef.h"
#include "platform/dao/EngineErrors.h"
#include "platform/jet/JetCatalog.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetStatement.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/UserInterface.h"

#include <cctype>
#include <new>
#include <string>
#include <unordered_set>
#include <wx/log.h>

namespace {

// Jet error numbers the replay tests.
using jet::kErrFieldExists;
using jet::kErrIndexExists;
using jet::kErrInsertUnknownField;
using jet::kErrItemNotFound;
using jet::kErrNoSuchField;
using jet::kErrNoSuchIndex;
using jet::kErrTooFewParameters;

// Thresholds of a current data file.
constexpr int kAssetsMinColumns = 224;
constexpr long kImageCaptionMinSize = 255;
constexpr long kFieldNamesMinRows = 122;
constexpr int kNotebookItemsMinColumns = 19;
constexpr int kCompanyInfoMinColumns = 21;
constexpr int kLocationsMinColumns = 10;

std::string LowerAscii(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const char* const kLegacyItemsTable = "Brindle~Kestrow";

// DAO field attributes of a fixed-size, updatable field.
constexpr long kFixedUpdatableField = 33;

int ColumnCount(CDaoDatabase* database, const wxString& table) {
    CDaoTableDef definition(database);
    definition.Open(table);
    const int count = definition.GetFieldCount();
    definition.Close();
    return count;
}

} // namespace

bool CDataFileApp::CheckSchema() {
    bool behind = false;
    CDaoDatabase* database = m_pDatabase.get();
    if (!db::RunReportedTo(db::ShowEachDaoError, [&] {
            if (TableExists(kLegacyItemsTable, 0, database)) {
                // A file that may only be read keeps the old name, which only the upgrade reads.
                if (m_bDataFileReadOnly) {
                    behind = true;
                    return;
                }
                RenameTable(wxString("[") + kLegacyItemsTable + "]", "Assets");
            }

            CDaoTableDef assets(database);
            assets.Open("[Assets]");
            if (assets.GetFieldCount() < kAssetsMinColumns)
                behind = true;
            CDaoFieldInfo caption;
            assets.GetFieldInfo("Image1Caption", caption, AFX_DAO_PRIMARY_INFO);
            if (caption.m_lSize < kImageCaptionMinSize)
                behind = true;
            assets.Close();

            if (!behind) {
                if (!TableExists("Vehicles", 0, database) || !TableExists("FieldNames", 0, database)) {
                    behind = true;
                } else {
                    CDaoRecordset count(database);
                    count.Open(dbOpenSnapshot, "SELECT COUNT(*) FROM [FieldNames];", dbSeeChanges);
                    if (count.GetFieldValue(0).AsLong() < kFieldNamesMinRows)
                        behind = true;
                    count.Close();
                }
            }
            if (!behind && ColumnCount(database, "[NotebookItems]") < kNotebookItemsMinColumns)
                behind = true;
            if (!behind && ColumnCount(database, "[CompanyInfo]") < kCompanyInfoMinColumns)
                behind = true;
            if (!behind && ColumnCount(database, "[BrindleLocations]") < kLocationsMinColumns)
                behind = true;
        }))
        return false;
    return behind;
}

namespace {

// What a statement's failure means while replaying: ignored, or reported.
enum class OnError { Report, Ignore };

} // namespace

bool CDataFileApp::UpgradeSchema() {
    ui::WaitCursor wait;

    // One table creation as a block: the first failing statement ends it.
    auto createTable = [this](const schema::TableCreation& table,
                              const std::function<void()>& afterCreation) {
        if (TableExists(table.table, 0, m_pDatabase.get()))
            return;
        try {
            RunTemporaryQuery(table.create);
            RunTemporaryQuery(table.primaryKey);
            if (afterCreation)
                afterCreation();
        } catch (const CDaoException& e) {
            if (db::DaoErrorCode(e) != kErrFieldExists)
                ReportDaoError(&e);
        } catch (const std::bad_alloc&) {
            db::ReportOutOfMemory();
        }
    };

    // 1 to 6: the tables of later versions, with the rows a new table starts with.
    createTable(schema::kDisposalMethods, [this] {
        // Only files of the oldest format have this table and the constraint.
        if (TableExists("Collections", 0, m_pDatabase.get()))
            RunTemporaryQuery(schema::kDropLegacyCollectionsConstraint);
    });
    createTable(schema::kVehicles, nullptr);
    createTable(schema::kAttachments, nullptr);
    createTable(schema::kDepreciationInfo, nullptr);
    createTable(schema::kEmployees, nullptr);
    createTable(schema::kFieldNames, [this] {
        for (const schema::FieldNameRow& row : schema::FieldNamesCreationRows())
            RunTemporaryQuery(schema::FieldNameInsert(row));
    });

    // 7: the default captions; an unknown field means FieldNames is too old to go on.
    if (!AddFieldNameRow())
        return false;

    // 8 to 10.
    createTable(schema::kCompanyInfo, [this] { RunTemporaryQuery(schema::kCompanyInfoDefaultRow); });
    createTable(schema::kDepreciationMethods, [this] {
        // The company record is the first row; add one only to a file that has none.
        CDaoRecordset rows(m_pDatabase.get());
        rows.Open(dbOpenSnapshot, "SELECT COUNT(*) FROM [CompanyInfo];", dbSeeChanges);
        const long count = rows.GetFieldValue(0).AsLong();
        rows.Close();
        if (count == 0)
            RunTemporaryQuery(schema::kCompanyInfoPlaceholderRow);
    });
    createTable(schema::kSets, nullptr);

    // 11: the single statements.
    for (const wxString& statement : schema::UpgradeStatements()) {
        try {
            RunTemporaryQuery(statement);
        } catch (const CDaoException& e) {
            const long code = db::DaoErrorCode(e);
            const bool expected = !e.m_pErrorInfo || code == kErrFieldExists || code == kErrNoSuchField ||
                                  code == kErrTooFewParameters || code == kErrNoSuchIndex;
            if (!expected)
                ReportDaoError(&e);
        } catch (const std::bad_alloc&) {
            AfxMessageBox(statement, MB_OK | MB_SYSTEMMODAL);
            db::ReportOutOfMemory();
        }
    }

    // 12.
    EnsureLabelAndStatusColumns();

    // 13: the caption corrections, one block.
    try {
        for (const wxString& statement : schema::FieldNamesCorrections())
            RunTemporaryQuery(statement);
    } catch (const CDaoException& e) {
        if (db::DaoErrorCode(e) != kErrFieldExists)
            ReportDaoError(&e);
    } catch (const std::bad_alloc&) {
        db::ReportOutOfMemory();
    }

    // 14: the column lists of every table.
    for (const schema::ColumnList& list : schema::ColumnLists()) {
        for (const wxString& entry : list.entries) {
            const wxString statement = list.prefix + entry;
            try {
                RunTemporaryQuery(statement);
            } catch (const CDaoException& e) {
                if (db::DaoErrorCode(e) == kErrFieldExists)
                    continue;
                if (list.showStatementOnError)
                    AfxMessageBox(statement, MB_OK | MB_SYSTEMMODAL);
                ReportDaoError(&e);
            } catch (const std::bad_alloc&) {
                db::ReportOutOfMemory();
            }
        }
    }

    // 15.
    try {
        RunTemporaryQuery(schema::kNotebookParentTypeUpdate);
    } catch (const CDaoException&) {
    } catch (const std::bad_alloc&) {
        db::ReportOutOfMemory();
    }

    AddMissingIndexes();
    return true;
}

void CDataFileApp::AddMissingIndexes() {
    // The SQLite names of the indexes there are, from one read of the catalog, so that a file
    // that has them all costs no more.
    std::unordered_set<std::string> present;
    try {
        dao::WithDaoErrors([&] {
            jet::Statement catalog(m_pDatabase->GetHandle(),
                                   "SELECT name FROM sqlite_master WHERE type = 'index'");
            while (catalog.Step())
                present.insert(LowerAscii(catalog.ColumnUtf8(0)));
        });
    } catch (const CDaoException& e) {
        wxLogDebug("indexes not checked: %s", e.GetErrorMessage());
        return;
    }
    // The indexes only speed things up, so a failure is noted for the developer and nothing else.
    for (const schema::IndexSpec& index : schema::Indexes()) {
        if (present.count(LowerAscii(jet::ScopedIndexName(index.table, index.name))))
            continue;
        const wxString statement = schema::IndexStatement(index);
        try {
            RunTemporaryQuery(statement);
        } catch (const CDaoException& e) {
            if (db::DaoErrorCode(e) != kErrIndexExists)
                wxLogDebug("index not made: %s: %s", statement, e.GetErrorMessage());
        } catch (const std::bad_alloc&) {
            db::ReportOutOfMemory();
        }
    }
}

bool CDataFileApp::AddFieldNameRow() {
    for (const schema::FieldNameRow& row : schema::DefaultCaptionRows()) {
        try {
            RunTemporaryQuery(schema::FieldNameInsert(row));
        } catch (const CDaoException& e) {
            if (db::DaoErrorCode(e) == kErrInsertUnknownField)
                return false;
            // A row whose ID exists already stays as it is.
        } catch (const std::bad_alloc&) {
            db::ReportOutOfMemory();
            return true;
        }
    }
    return true;
}

bool CDataFileApp::EnsureLabelAndStatusColumns() {
    // Adds a field through the table definition when reading its information succeeds or says
    // that there is no such field; any other error of the read ends the operation.
    auto ensureField = [this](const wxString& table, const CDaoFieldInfo& field, bool& created) {
        created = false;
        CDaoTableDef definition(m_pDatabase.get());
        definition.Open(table);
        try {
            CDaoFieldInfo existing;
            definition.GetFieldInfo(field.m_strName, existing, AFX_DAO_PRIMARY_INFO);
        } catch (const CDaoException& e) {
            if (db::DaoErrorCode(e) != kErrItemNotFound)
                return false;
        }
        try {
            CDaoFieldInfo info = field;
            definition.CreateField(info);
            created = true;
        } catch (const CDaoException&) {
            // The field exists already.
        }
        definition.Close();
        return true;
    };

    try {
        CDaoFieldInfo labels;
        labels.m_strName = "NumLabelsToPrint";
        labels.m_nType = dbLong;
        labels.m_lSize = 4;
        labels.m_lAttributes = kFixedUpdatableField;
        labels.m_nOrdinalPosition = 0;
        labels.m_bRequired = false;
        labels.m_bAllowZeroLength = false;
        labels.m_lCollatingOrder = 1033;
        labels.m_strDefaultValue = "1";
        bool created = false;
        if (!ensureField("Assets", labels, created))
            return false;

        CDaoFieldInfo status;
        status.m_strName = "StatusStrings";
        status.m_nType = dbMemo;
        status.m_lSize = 0;
        status.m_nOrdinalPosition = 0;
        status.m_bRequired = false;
        status.m_bAllowZeroLength = false;
        if (!ensureField("CompanyInfo", status, created))
            return false;
        if (created) {
            try {
                RunTemporaryQuery(schema::kStatusStringsUpdate);
            } catch (const CDaoException&) {
            }
        }
    } catch (const CDaoException&) {
        return false;
    } catch (const std::bad_alloc&) {
        db::ReportOutOfMemory();
        return false;
    }
    return true;
}
