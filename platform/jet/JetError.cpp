/*
 * Turns a failed SQLite call into the jet::Error that callers test by number, and builds the
 * engine's own errors with their texts. ErrorFromSqlite sorts by the primary result code; only the
 * general SQLITE_ERROR goes on to FromMessage, which reads the cause out of SQLite's wording. That
 * part therefore depends on SQLite's English messages, and one that no test matches keeps its text
 * under 3146. The functions return the Error and leave throwing it to the caller.
 */
#include "platform/jet/JetError.h"

#include "platform/jet/JetTokenizer.h"

#include <sqlite3.h>

namespace jet {

namespace {

const char* const kDuplicateKeyText =
    "The changes you requested to the table were not successful because they would "
    "create duplicate values in the index, primary key, or relationship.";
const char* const kFieldTooSmallText = "The field is too small to accept the amount of data you attempted to "
                                       "add. Try inserting or pasting less data.";
const char* const kTypeMismatchText = "Data type mismatch in criteria expression.";
// The name of the CHECK constraint that enforces the declared width of a text column.
const char* const kWidthConstraint = "_stowly_width";

// The first keyword of the statement, upper case.
std::string StatementKeyword(const std::string& sql) {
    // Only the first significant token counts. A statement that begins with anything but a word,
    // such as a parenthesis, gives the empty string, and SyntaxErrorFor then falls back to 3075.
    for (const Token& t : Tokenize(sql))
        if (t.IsSignificant())
            return t.kind == Token::Word ? UpperAscii(t.text) : std::string();
    return std::string();
}

// The text after "prefix" in the message, or empty when the message does not start with it.
bool After(const wxString& message, const char* prefix, wxString& rest) {
    return message.StartsWith(prefix, &rest);
}

// SQLite may put the schema before a name: "main.Orders" becomes "Orders". Names of attached
// databases stay in front.
wxString WithoutSchema(const wxString& name) {
    wxString rest;
    if (name.StartsWith("main.", &rest) || name.StartsWith("temp.", &rest))
        return rest;
    return name;
}

// CREATE INDEX gets the CREATE TABLE number as well, because only the first word is known here.
// SELECT, DELETE and an empty keyword end in the general 3075.
Error SyntaxErrorFor(const std::string& keyword, const wxString& detail) {
    if (keyword == "INSERT")
        return SyntaxError(kErrSyntaxInSql, detail);
    if (keyword == "UPDATE")
        return SyntaxError(kErrSyntaxInUpdate, detail);
    if (keyword == "CREATE")
        return SyntaxError(kErrSyntaxInCreateTable, detail);
    if (keyword == "ALTER")
        return SyntaxError(kErrSyntaxInAlterTable, detail);
    if (keyword == "DROP")
        return SyntaxError(kErrSyntaxInDrop, detail);
    return SyntaxError(kErrSyntax, detail);
}

// The search for "syntax error" looks anywhere in the message, so it comes after the tests for
// fixed beginnings; a missing table whose name contains those words would otherwise be reported as
// a syntax error.
Error FromMessage(const wxString& message, const std::string& sql) {
    wxString rest;
    if (message == "Overflow")
        return Error(kErrOverflow, "Overflow");
    if (message == "Invalid pattern string")
        return Error(kErrInvalidPattern, message);
    if (message == kTypeMismatchText)
        return TypeMismatchError();
    if (After(message, "no such table: ", rest))
        return InputTableNotFoundError(WithoutSchema(rest));
    // Jet takes a name it cannot resolve for a parameter without a value, hence 3061 for an
    // unknown column. SQLite stops at the first such name, so the count is 1.
    if (After(message, "no such column: ", rest))
        return Error(kErrTooFewParameters, "Too few parameters. Expected 1.");
    if (message.StartsWith("table ") && message.Contains(" has no column named ")) {
        const wxString marker = " has no column named ";
        const wxString field = message.Mid(static_cast<size_t>(message.Find(marker)) + marker.length());
        return Error(kErrInsertUnknownField,
                     "The INSERT INTO statement contains the following unknown field name: '" + field +
                         "'. Make sure you have typed the name correctly, and try the "
                         "operation again.");
    }
    if (After(message, "no such function: ", rest))
        return Error(kErrUndefinedFunction, "Undefined function '" + rest + "' in expression.");
    if (After(message, "duplicate column name: ", rest))
        return FieldExistsError(rest, wxString());
    if (After(message, "no such index: ", rest))
        return NoSuchIndexError(WithoutSchema(rest), wxString());
    // 6 is the length of "table " and 15 that of " already exists": "table Orders already exists"
    // has 27 characters, and 27 - 6 - 15 leaves the 6 of "Orders".
    if (message.StartsWith("table ") && message.EndsWith(" already exists"))
        return TableExistsError(message.Mid(6, message.length() - 6 - 15));
    if (message.StartsWith("index ") && message.EndsWith(" already exists"))
        return IndexExistsError(wxString(), message.Mid(6, message.length() - 6 - 15));
    if (message.Contains("syntax error") || message == "incomplete input" ||
        message.StartsWith("unrecognized token"))
        return SyntaxErrorFor(StatementKeyword(sql), message);
    return Error(kErrGeneric, message);
}

} // namespace

// The message is the connection's latest, so this must run before another call on db replaces it.
// Without a connection only the general text of the code is left.
Error ErrorFromSqlite(sqlite3* db, int rc, const std::string& sql) {
    const wxString message = wxString::FromUTF8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and
    // 2067 & 0xff is 19, SQLITE_CONSTRAINT. The tests inside that case compare the whole rc, so a
    // caller that passes just 19 gets 3146.
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        // SQLite answers this when a commit hook returns non-zero, as the connection's hook does
        // once the path names another file. The commit has then become a rollback.
        if (rc == SQLITE_CONSTRAINT_COMMITHOOK)
            return Error(kErrCouldNotSave,
                         "Could not save: the data file '" +
                             wxString::FromUTF8(db ? sqlite3_db_filename(db, "main") : "") +
                             "' was replaced by another program (a compaction or a restore) after it was opened "
                             "here, so this change was not saved. Close the program and start it again to work "
                             "on the file as it is now.");
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            return Error(kErrDuplicateKey, kDuplicateKeyText);
        // Only the width constraint has a Jet number of its own; another CHECK ends in 3146 with
        // SQLite's text.
        if (rc == SQLITE_CONSTRAINT_CHECK && message.Contains(kWidthConstraint))
            return Error(kErrFieldTooSmall, kFieldTooSmallText);
        if (rc == SQLITE_CONSTRAINT_NOTNULL) {
            // SQLite names table and column, as in "NOT NULL constraint failed: Orders.Qty", so
            // the field shows as "Orders.Qty". With other wording it stays empty.
            wxString field;
            message.StartsWith("NOT NULL constraint failed: ", &field);
            return Error(kErrRequiredField,
                         "The field '" + field +
                             "' cannot contain a Null value because the Required property for this "
                             "field is set to True. Enter a value in this field.");
        }
        return Error(kErrGeneric, message);
    case SQLITE_MISMATCH:
        return TypeMismatchError();
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Error(kErrDamaged,
                     "The database has been placed in a state that prevents it from being opened or "
                     "locked, or it is damaged.");
    case SQLITE_FULL:
        return Error(kErrDiskFull, "Disk or network error.");
    case SQLITE_READONLY:
        return Error(kErrReadOnly, "Cannot update. Database or object is read-only.");
    // BUSY is a lock held by another connection, LOCKED a conflict within the same connection or a
    // shared cache; callers see 3218 for both.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error(kErrLocked, "Could not update; currently locked.");
    case SQLITE_CANTOPEN:
        return Error(kErrCannotOpen, "The Microsoft Jet database engine cannot open the file.");
    case SQLITE_ERROR:
        return FromMessage(message, sql);
    default:
        return Error(kErrGeneric, message);
    }
}

Error TableExistsError(const wxString& table) {
    return Error(kErrTableExists, "Table '" + table + "' already exists.");
}

Error InputTableNotFoundError(const wxString& table) {
    return Error(kErrTableNotFound,
                 "The Microsoft Jet database engine cannot find the input table or query '" + table +
                     "'. Make sure it exists and that its name is spelled correctly.");
}

Error TableOrConstraintNotFoundError() {
    return Error(kErrNoSuchTableOrConstraint, "Cannot find table or constraint.");
}

Error TableDoesNotExistError(const wxString& table) {
    return Error(kErrTableDoesNotExist, "Table '" + table + "' does not exist.");
}

Error NoSuchIndexError(const wxString& index, const wxString& table) {
    return Error(kErrNoSuchIndex, "No such index '" + index + "' on table '" + table + "'.");
}

Error IndexExistsError(const wxString& table, const wxString& index) {
    return Error(kErrIndexExists, "Table '" + table + "' already has an index named '" + index + "'.");
}

Error FieldExistsError(const wxString& field, const wxString& table) {
    return Error(kErrFieldExists, "Field '" + field + "' already exists in table '" + table + "'.");
}

Error NoSuchFieldError(const wxString& field, const wxString& table) {
    return Error(kErrNoSuchField, "There is no field named '" + field + "' in table '" + table + "'.");
}

Error TypeMismatchError() {
    return Error(kErrTypeMismatch, kTypeMismatchText);
}

Error SyntaxError(long number, const wxString& detail) {
    wxString text;
    switch (number) {
    case kErrSyntaxInSql:
        text = "Syntax error in INSERT INTO statement.";
        break;
    case kErrSyntaxInUpdate:
        text = "Syntax error in UPDATE statement.";
        break;
    case kErrSyntaxInCreateTable:
        text = "Syntax error in CREATE TABLE statement.";
        break;
    case kErrSyntaxInFieldDefinition:
        text = "Syntax error in field definition.";
        break;
    case kErrSyntaxInAlterTable:
        text = "Syntax error in ALTER TABLE statement.";
        break;
    case kErrSyntaxInDrop:
        text = "Syntax error in DROP TABLE or DROP INDEX statement.";
        break;
    case kErrSyntaxInConstraint:
        text = "Syntax error in CONSTRAINT clause.";
        break;
    case kErrInvalidStatement:
        text = "Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'.";
        break;
    default:
        // 3075 lands here, and so does a number without a sentence above: the number is kept and
        // the detail is quoted as the expression, even when empty.
        return Error(number, "Syntax error (missing operator) in query expression '" + detail + "'.");
    }
    return Error(number, detail.empty() ? text : text + " (" + detail + ")");
}

} // namespace jet
