/*
 * Answers questions about a table from the engine's catalog and changes the table with Jet DDL
 * text run through CDaoDatabase::Execute. The object keeps just the table's name and an open flag,
 * so field lists and counts are read anew on each call. Open has to settle the name first; the
 * calls that reach the data file check this with AssertOpen. Names and defaults given by callers
 * are checked or quoted before they enter SQL text. The database's GetTableDefInfo opens a
 * short-lived CDaoTableDef to get its answers.
 */
#include "platform/dao/DaoTableDef.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/EngineErrors.h"
#include "platform/jet/JetCatalog.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetStatement.h"
#include "platform/jet/SqlQuoting.h"

#include <sqlite3.h>

namespace {

[[noreturn]] void ThrowItemNotFound() {
    ThrowDaoError(jet::kErrItemNotFound, "Item not found in this collection.");
}

// A name for Jet SQL in brackets; Jet names never hold a closing bracket.
wxString Bracketed(const wxString& name) {
    // A "]" inside the name would close the quoting early: "a]b" would become "[a]b]", where the
    // name ends after "a" and the rest is read as SQL.
    if (name.empty() || name.Contains("]"))
        ThrowDaoError(jet::kErrInvalidName,
                      "'" + name +
                          "' is not a valid name. Make sure that it does not include invalid "
                          "characters or punctuation and that it is not too long.");
    return "[" + name + "]";
}

// Strips outer blanks and one enclosing pair of brackets, so " [Assets] " gives "Assets", while
// "[Assets" keeps its bracket.
wxString WithoutBrackets(const wxString& name) {
    wxString trimmed = name;
    trimmed.Trim(true).Trim(false);
    if (trimmed.length() >= 2 && trimmed.StartsWith("[") && trimmed.EndsWith("]"))
        return trimmed.Mid(1, trimmed.length() - 2);
    return trimmed;
}

long AttributesOf(const jet::ColumnInfo& column) {
    // The counter test has to come before the switch, which knows types only and would lose
    // dbAutoIncrField. The bits add up to 1 + 16 + 32 = 49 for a counter, 2 + 32 = 34 for text and
    // binary types, and 1 + 32 = 33 for the rest.
    if (column.autoIncrement)
        return dbFixedField | dbAutoIncrField | dbUpdatableField;
    switch (column.type) {
    case jet::FieldType::Text:
    case jet::FieldType::Memo:
    case jet::FieldType::Binary:
    case jet::FieldType::LongBinary:
        return dbVariableField | dbUpdatableField;
    default:
        return dbFixedField | dbUpdatableField;
    }
}

void FillFieldInfo(const jet::ColumnInfo& column, const wxString& table, CDaoFieldInfo& info) {
    // Starts from a blank record, so members not set below hold their defaults and not what an
    // earlier call left in the caller's object.
    info = CDaoFieldInfo();
    info.m_strName = column.name;
    info.m_nType = static_cast<short>(column.type); // the catalog numbers types as DAO does
    info.m_lSize = column.size;
    info.m_lAttributes = AttributesOf(column);
    info.m_nOrdinalPosition = static_cast<short>(column.ordinal);
    info.m_bRequired = column.required;
    // The engine stores an empty text in any text column.
    info.m_bAllowZeroLength = jet::IsTextType(column.type);
    info.m_lCollatingOrder = dbSortGeneral;
    info.m_strSourceField = column.name;
    info.m_strSourceTable = table;
    info.m_strDefaultValue = column.defaultValue;
}

// The Jet DDL type of a new field.
wxString DdlType(short type, long size, long attributes) {
    switch (type) {
    case dbText:
        // A size of zero or less means the caller gave none, and the field gets 255.
        return wxString::Format("TEXT(%ld)", size > 0 ? size : 255L);
    case dbMemo:
        return "MEMO";
    case dbLong:
        // dbAutoIncrField is looked at for dbLong only; with another type it does not change the
        // DDL.
        return (attributes & dbAutoIncrField) ? "COUNTER" : "LONG";
    case dbInteger:
        return "SHORT";
    case dbByte:
        return "BYTE";
    case dbBoolean:
        return "YESNO";
    case dbDate:
        return "DATETIME";
    case dbCurrency:
        return "CURRENCY";
    case dbDouble:
        return "DOUBLE";
    case dbSingle:
        return "SINGLE";
    case dbBinary:
        return wxString::Format("BINARY(%ld)", size > 0 ? size : 255L);
    case dbLongBinary:
        return "LONGBINARY";
    case 15:
        return "GUID";
    default:
        ThrowDaoError(jet::kErrInvalidFieldType, "Invalid field data type.");
    }
}

// Accepts one optional sign, then digits and points that ToCDouble can read whole. The character
// test keeps out forms a C number parser may also take, such as "1e5", "0x10" or "inf"; ToCDouble
// then refuses "1.2.3" and a lone point.
bool IsNumberText(const wxString& text) {
    double ignored = 0;
    wxString body = text;
    if (body.StartsWith("-") || body.StartsWith("+"))
        body = body.Mid(1);
    return !body.empty() && body.find_first_not_of("0123456789.") == wxString::npos &&
           body.ToCDouble(&ignored);
}

// A DAO default value as SQL: a number, a quoted text or a truth value. Anything else is not
// taken, so that no expression text reaches the statement.
wxString DefaultSql(const wxString& value) {
    wxString text = value;
    text.Trim(true).Trim(false);
    // DAO lets a default be written as an expression, so one leading "=" is dropped: "=Yes" goes
    // on as "Yes" and ends as "-1".
    if (text.StartsWith("="))
        text = text.Mid(1).Trim(false);
    // An empty result tells CreateField to write no DEFAULT clause at all.
    if (text.empty() || text.CmpNoCase("Null") == 0)
        return wxString();
    if (IsNumberText(text))
        return text;
    for (const char* word : {"True", "Yes", "On"})
        if (text.CmpNoCase(word) == 0)
            return "-1";
    for (const char* word : {"False", "No", "Off"})
        if (text.CmpNoCase(word) == 0)
            return "0";
    // The length test keeps a lone quote character, which is both first and last, from passing as
    // a quoted text. The outer quotes go and QuoteSqlText puts on its own, so "abc" in either kind
    // of quotes gives the same SQL.
    if (text.length() >= 2 && (text[0] == '"' || text[0] == '\'') && text.Last() == text[0]) {
        return jet::QuoteSqlText(text.Mid(1, text.length() - 2));
    }
    // What is left, such as Date() or an unquoted word, ends as a syntax error, before CreateField
    // has run any statement.
    throw CDaoException::FromJet(jet::SyntaxError(jet::kErrSyntaxInFieldDefinition));
}

std::vector<jet::ColumnInfo> ColumnsOf(CDaoDatabase* database, const wxString& table) {
    return jet::TableColumns(database->GetHandle(), table);
}

} // namespace

CDaoTableDef::CDaoTableDef(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CDaoTableDef::~CDaoTableDef() {
    Close();
}

void CDaoTableDef::AssertOpen() const {
    if (!m_bOpen || !m_pDatabase)
        throw CDaoException(CDaoException::AFX_DAO_ERROR_OBJECT_NOT_OPEN);
    // The database may have been closed since this definition was opened, so its own state is
    // checked on each call too.
    m_pDatabase->AssertOpen();
}

void CDaoTableDef::Open(const wxString& name) {
    if (!m_pDatabase)
        throw CDaoException(CDaoException::AFX_DAO_ERROR_OBJECT_NOT_OPEN);
    m_pDatabase->AssertOpen();
    const wxString table = jet::CanonicalTableName(m_pDatabase->GetHandle(), WithoutBrackets(name));
    // Internal tables are reported as not found, the same as a name the catalog does not know.
    // Throwing before the members are set means a failed Open leaves an earlier opened table in
    // place.
    if (table.empty() || jet::IsInternalName(table))
        ThrowItemNotFound();
    m_strName = table;
    m_bOpen = true;
}

void CDaoTableDef::Close() {
    m_bOpen = false;
    m_strName.clear();
}

wxString CDaoTableDef::GetName() const {
    return m_strName;
}

void CDaoTableDef::SetName(const wxString& name) {
    AssertOpen();
    const wxString newName = WithoutBrackets(name);
    m_pDatabase->Execute("ALTER TABLE " + Bracketed(m_strName) + " RENAME TO " + Bracketed(newName),
                         dbFailOnError);
    // The catalog is asked for the spelling it now holds, since later calls build SQL from
    // m_strName; the requested name serves when the lookup finds nothing. If Execute throws, this
    // is not reached and the old name stays.
    const wxString renamed = jet::CanonicalTableName(m_pDatabase->GetHandle(), newName);
    m_strName = renamed.empty() ? newName : renamed;
}

short CDaoTableDef::GetFieldCount() {
    AssertOpen();
    return static_cast<short>(ColumnsOf(m_pDatabase, m_strName).size());
}

void CDaoTableDef::GetFieldInfo(int index, CDaoFieldInfo& info, unsigned long) {
    AssertOpen();
    const std::vector<jet::ColumnInfo> columns = ColumnsOf(m_pDatabase, m_strName);
    // The signed comparison follows the test for a negative index, so columns[index] is reached
    // only with 0 to size - 1; an empty list refuses every index.
    if (index < 0 || index >= static_cast<int>(columns.size()))
        ThrowItemNotFound();
    FillFieldInfo(columns[index], m_strName, info);
}

void CDaoTableDef::GetFieldInfo(const wxString& name, CDaoFieldInfo& info, unsigned long) {
    AssertOpen();
    jet::ColumnInfo column;
    if (!jet::FindColumn(m_pDatabase->GetHandle(), m_strName, WithoutBrackets(name), column))
        ThrowItemNotFound();
    FillFieldInfo(column, m_strName, info);
}

void CDaoTableDef::CreateField(CDaoFieldInfo& fieldinfo) {
    AssertOpen();
    wxString sql = "ALTER TABLE " + Bracketed(m_strName) + " ADD COLUMN " + Bracketed(fieldinfo.m_strName) +
                   " " + DdlType(fieldinfo.m_nType, fieldinfo.m_lSize, fieldinfo.m_lAttributes);
    // Worked out before Execute, so that a default that is not taken throws while the table is
    // still unchanged. A required text field "Code" of size 10 with default "=Yes" ends in ADD
    // COLUMN [Code] TEXT(10) NOT NULL DEFAULT -1.
    const wxString defaultSql = DefaultSql(fieldinfo.m_strDefaultValue);
    if (fieldinfo.m_bRequired)
        sql += " NOT NULL";
    if (!defaultSql.empty())
        sql += " DEFAULT " + defaultSql;
    m_pDatabase->Execute(sql, dbFailOnError);
}

void CDaoTableDef::CreateField(const wxString& name, short type, long size, long attributes) {
    CDaoFieldInfo info;
    info.m_strName = name;
    info.m_nType = type;
    info.m_lSize = size;
    info.m_lAttributes = attributes;
    CreateField(info);
}

long CDaoTableDef::GetRecordCount() {
    AssertOpen();
    // This text goes straight to the engine's statement and not through Execute, so the name is
    // quoted the SQLite way, with inner double quotes doubled: a"b becomes "a""b".
    wxString quoted = m_strName;
    quoted.Replace("\"", "\"\"");
    const std::string sql = ("SELECT count(*) FROM \"" + quoted + "\"").utf8_string();
    return dao::WithDaoErrors([&] {
        jet::Statement statement(m_pDatabase->GetHandle(), sql);
        return statement.Step() ? static_cast<long>(statement.ColumnInt64(0)) : 0L;
    });
}

// --- the table list of the database ---

short CDaoDatabase::GetTableDefCount() {
    AssertOpen();
    return static_cast<short>(jet::TableNames(GetHandle()).size());
}

void CDaoDatabase::GetTableDefInfo(int index, CDaoTableDefInfo& info, unsigned long options) {
    AssertOpen();
    const std::vector<wxString> names = jet::TableNames(GetHandle());
    if (index < 0 || index >= static_cast<int>(names.size()))
        ThrowItemNotFound();
    // The lookup by name does the rest, so both forms fill the record alike.
    GetTableDefInfo(names[index], info, options);
}

void CDaoDatabase::GetTableDefInfo(const wxString& name, CDaoTableDefInfo& info, unsigned long options) {
    CDaoTableDef table(this);
    table.Open(name);
    // Reset only after Open has succeeded; for an unknown table the caller's record stays as it
    // was.
    info = CDaoTableDefInfo();
    info.m_strName = table.GetName();
    info.m_bUpdatable = CanUpdate();
    // The count runs a query over the table, so it is made on request only; otherwise
    // m_lRecordCount stays at -1.
    if (options & AFX_DAO_SECONDARY_INFO)
        info.m_lRecordCount = table.GetRecordCount();
}
