#pragma once
// The tables of the data file as statements of the Jet dialect: the tables every data file has
// had from its first version (made only when a new data file is created), the tables and rows
// that the schema upgrade creates, and the lists of columns and corrections it replays.
//
// Everything here is data; data/datafile/SchemaUpgrade.cpp decides when and how each statement runs and
// CDataFileApp::CreateDataFile (data/datafile/DataFileOpen.cpp) builds a new data file from it.
#include <vector>
#include <wx/string.h>

namespace schema {

// One table that the upgrade creates when it is missing: its CREATE TABLE and the statement
// that gives it its primary index.
struct TableCreation {
    const char* table;
    const char* create;
    const char* primaryKey;
};

extern const TableCreation kDisposalMethods;
extern const TableCreation kVehicles;
extern const TableCreation kAttachments;
extern const TableCreation kDepreciationInfo;
extern const TableCreation kEmployees;
extern const TableCreation kFieldNames;
extern const TableCreation kCompanyInfo;
extern const TableCreation kDepreciationMethods;
extern const TableCreation kSets;

// The legacy statement that the creation of DisposalMethods runs last.
extern const char* const kDropLegacyCollectionsConstraint;

// A caption row of FieldNames.
struct FieldNameRow {
    long id;
    const char* caption;
    long fieldType;
};

// The 28 rows written when FieldNames is created.
const std::vector<FieldNameRow>& FieldNamesCreationRows();
// The 112 default caption rows that every upgrade offers (a row whose ID exists is kept).
const std::vector<FieldNameRow>& DefaultCaptionRows();
// "INSERT INTO FieldNames (ID, OriginalFieldName, FieldType) VALUES (...);" for one row.
wxString FieldNameInsert(const FieldNameRow& row);

// The company row written when CompanyInfo is created: one row that carries the name, the
// status list and the empty section and hidden-field lists together.
extern const char* const kCompanyInfoDefaultRow;
// The placeholder company row that the creation of DepreciationMethods adds to a file whose
// CompanyInfo has no row.
extern const char* const kCompanyInfoPlaceholderRow;
// The status list written when StatusStrings had to be added to an existing CompanyInfo.
extern const char* const kStatusStringsUpdate;

// The list of single statements the upgrade replays after the table creations.
const std::vector<wxString>& UpgradeStatements();
// The corrections of FieldNames, run as one block.
const std::vector<wxString>& FieldNamesCorrections();

// A column list of one table: each entry runs as prefix + entry.
struct ColumnList {
    wxString table;
    wxString prefix;               // "ALTER TABLE [Assets] " and so on
    std::vector<wxString> entries; // "ADD COLUMN SetId INTEGER4" and so on
    bool showStatementOnError = false;
};
const std::vector<ColumnList>& ColumnLists();

// The last statement of the upgrade.
extern const char* const kNotebookParentTypeUpdate;

// An index that the start-up repairs and the item lookups need: its table, its Jet name (unique
// within the table) and its column list as Jet SQL writes it.
struct IndexSpec {
    const char* table;
    const char* name;
    const char* columns;
};
const std::vector<IndexSpec>& Indexes();
// "CREATE INDEX <name> ON <table> (<columns>)".
wxString IndexStatement(const IndexSpec& index);

// A column as the data file declares it: its name and its Jet type ("TEXT(50)", "INTEGER4").
struct ColumnSpec {
    wxString name;
    wxString type;
};

// The columns of Assets in the order the data file keeps them (the order that [Assets].*
// returns and the report path binds by position): the columns of the first version, then the
// columns in the order the upgrade adds them, each with its current type.
std::vector<ColumnSpec> AssetsFileColumns();
// The first-version columns of Assets alone (the upgrade adds the others).
std::vector<ColumnSpec> AssetsFirstVersionColumns();

// CREATE TABLE for a table from its columns; the first column is the AutoNumber key.
wxString CreateTableStatement(const wxString& table, const std::vector<ColumnSpec>& columns);
// "CREATE INDEX PrimaryKey ON <table> (<key>) WITH PRIMARY".
wxString PrimaryKeyStatement(const wxString& table, const wxString& keyColumn);

// The statements that make the tables which the upgrade never creates (every data file has
// them from its first version), each followed by its primary index. Assets is made current.
std::vector<wxString> FirstVersionTableStatements();

} // namespace schema
