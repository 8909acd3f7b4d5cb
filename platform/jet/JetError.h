#pragma once
// An error of the data engine with the Jet error number and description that callers test.
#include <stdexcept>
#include <string>
#include <wx/string.h>

struct sqlite3;

namespace jet {

// Jet's error numbers that the program tests or shows.
enum ErrorNumber : long {
    kErrTableExists = 3010,
    kErrDuplicateKey = 3022,
    kErrFileNotFound = 3024,
    kErrBadPassword = 3031,
    kErrCannotOpen = 3051,
    kErrDamaged = 3049,
    kErrTooFewParameters = 3061,
    kErrTableNotFound = 3078,
    kErrSyntax = 3075,
    kErrNoCurrentRecord = 3021,
    kErrUpdateWithoutEdit = 3020,
    kErrInsertUnknownField = 3127,
    kErrSyntaxInFrom = 3131,
    kErrSyntaxInSql = 3134,
    kErrFieldTooSmall = 3163,
    kErrLocked = 3218,
    kErrItemNotFound = 3265,
    kErrNoSuchIndex = 3372,
    kErrFieldExists = 3380,
    kErrNoSuchField = 3381,
    kErrIndexExists = 3375,
    kErrDiskFull = 3035,
    kErrReadOnly = 3027,
    kErrGeneric = 3146,
    // Opening, compacting and repairing data files.
    kErrFileInUse = 3045,
    kErrCouldNotSave = 3046, // the file was replaced by another program after it was opened
    kErrDatabaseExists = 3204,
    // The dialect and its DDL.
    kErrOverflow = 6,
    kErrInvalidPattern = 93,
    kErrCannotExecuteSelect = 3065,
    kErrUndefinedFunction = 3085,
    kErrInvalidStatement = 3129,
    kErrCharactersAfterEnd = 3142,
    kErrSyntaxInUpdate = 3144,
    kErrCannotDeleteIndexedField = 3280,
    kErrPrimaryKeyExists = 3283,
    kErrSyntaxInConstraint = 3289,
    kErrSyntaxInCreateTable = 3290,
    kErrSyntaxInFieldDefinition = 3292,
    kErrSyntaxInAlterTable = 3293,
    kErrSyntaxInDrop = 3295,
    kErrRequiredField = 3314,
    kErrNoSuchTableOrConstraint = 3371,
    kErrTableDoesNotExist = 3376,
    kErrTypeMismatch = 3464,
    // Record sets.
    kErrInvalidArgument = 3001,
    kErrSyntaxInExpression = 3077,
    kErrNotValidBookmark = 3159,
    kErrFieldCannotBeUpdated = 3164,
    kErrRecordDeleted = 3167,
    kErrDataChanged = 3197,
    kErrInvalidOperation = 3219,
    kErrNotSupported = 3251,
    kErrConversion = 3421,
    // The object model of the data layer.
    kErrObjectExists = 3012,
    kErrNoTransaction = 3034,
    kErrInvalidName = 3125,
    kErrInvalidFieldType = 3259,
    kErrObjectInvalid = 3420,
};

// Jet's text of 3197: another user or statement changed the row since Edit.
inline constexpr const char* kDataChangedText = "Data has changed; operation stopped.";

class Error : public std::runtime_error {
public:
    Error(long number, const wxString& description)
        : std::runtime_error(description.utf8_string()), number_(number), description_(description) {}
    long Number() const { return number_; }
    const wxString& Description() const { return description_; }

private:
    long number_;
    wxString description_;
};

// The Jet error for an SQLite result code and the connection's message (rc is the extended code
// where available). The SQL text, when given, helps tell unknown columns from syntax errors.
Error ErrorFromSqlite(sqlite3* db, int rc, const std::string& sql = std::string());

// Jet's errors with their descriptions, the names filled in.
Error TableExistsError(const wxString& table);                        // 3010
Error InputTableNotFoundError(const wxString& table);                 // 3078
Error TableOrConstraintNotFoundError();                               // 3371
Error TableDoesNotExistError(const wxString& table);                  // 3376
Error NoSuchIndexError(const wxString& index, const wxString& table); // 3372
Error IndexExistsError(const wxString& table, const wxString& index); // 3375
Error FieldExistsError(const wxString& field, const wxString& table); // 3380
Error NoSuchFieldError(const wxString& field, const wxString& table); // 3381
Error TypeMismatchError();                                            // 3464
Error SyntaxError(long number, const wxString& detail = wxString());  // the 3075/3134/329x family

} // namespace jet
