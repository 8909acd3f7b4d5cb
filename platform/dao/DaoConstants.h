#pragma once
// Open types, options and binding flags of the DAO-shaped layer, with the numbers the callers
// pass (some callers combine them arithmetically, e.g. 0x304).

// Record-set open types.
enum : int {
    dbOpenTable = 1,
    dbOpenDynaset = 2,
    dbOpenSnapshot = 4,
    dbOpenForwardOnly = 8,
    AFX_DAO_USE_DEFAULT_TYPE = -1,
};

// Record-set and Execute options.
enum : int {
    dbDenyWrite = 1,
    dbDenyRead = 2,
    dbReadOnly = 4,
    dbAppendOnly = 8,
    dbInconsistent = 16,
    dbConsistent = 32,
    dbSQLPassThrough = 64,
    dbFailOnError = 128,
    dbForwardOnly = 256,
    dbSeeChanges = 512,
};

// Edit modes of a record set (CDaoRecordset::GetEditMode).
enum : int {
    dbEditNone = 0,
    dbEditInProgress = 1,
    dbEditAdd = 2,
};

// Field-exchange binding options and preallocation sizes.
constexpr unsigned long AFX_DAO_DISABLE_FIELD_CACHE = 0;
constexpr unsigned long AFX_DAO_ENABLE_FIELD_CACHE = 1;
constexpr int AFX_DAO_TEXT_DEFAULT_SIZE = 255;
constexpr int AFX_DAO_BINARY_DEFAULT_SIZE = 2048;

// The value a long member holds for a Null column; written back as Null.
constexpr long AFX_DAO_LONG_PSEUDO_NULL = 0x4A4D4120L;
// The same for a short member.
constexpr short AFX_DAO_SHORT_PSEUDO_NULL = 0x7EE4;

// Query-definition info levels (CDaoDatabase::GetQueryDefInfo).
constexpr unsigned long AFX_DAO_PRIMARY_INFO = 0x1;
constexpr unsigned long AFX_DAO_SECONDARY_INFO = 0x2;
constexpr unsigned long AFX_DAO_ALL_INFO = 0x3;

// Query-definition types.
enum : short {
    dbQSelect = 0,
    dbQAction = 240,
};
