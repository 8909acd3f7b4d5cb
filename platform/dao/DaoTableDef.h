#pragma once
// A table definition of an open CDaoDatabase: its name (which SetName changes), its fields with
// DAO's types, sizes and attributes, new fields, and its record count. The table list of the
// database (CDaoDatabase::GetTableDefCount, GetTableDefInfo) holds the user tables only.
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoRecordset.h" // CDaoFieldInfo and the field type numbers

#include <wx/string.h>

class CDaoDatabase;

// Field attributes.
enum : long {
    dbFixedField = 1,
    dbVariableField = 2,
    dbAutoIncrField = 16,
    dbUpdatableField = 32,
};

// Collating order of the fields (the general sort order).
constexpr long dbSortGeneral = 1033;

// What GetTableDefInfo answers about a table.
struct CDaoTableDefInfo {
    wxString m_strName;
    bool m_bUpdatable = true;
    long m_lAttributes = 0;
    wxString m_strSrcTableName;
    wxString m_strConnect;
    wxString m_strValidationRule;
    wxString m_strValidationText;
    long m_lRecordCount = -1; // filled with AFX_DAO_SECONDARY_INFO or AFX_DAO_ALL_INFO
};

class CDaoTableDef {
public:
    explicit CDaoTableDef(CDaoDatabase* pDatabase);
    virtual ~CDaoTableDef();
    CDaoTableDef(const CDaoTableDef&) = delete;
    CDaoTableDef& operator=(const CDaoTableDef&) = delete;

    // Opens the definition of a table; the name may stand in brackets ("[Assets]") and is found
    // case-insensitively. Throws CDaoException 3265 when there is no such table.
    virtual void Open(const wxString& name);
    virtual void Close();
    bool IsOpen() const { return m_bOpen; }

    // The table's name as the data file spells it.
    wxString GetName() const;
    // Renames the table. Throws CDaoException 3010 when a table of that name exists.
    void SetName(const wxString& name);

    short GetFieldCount();
    // Field information by position (from 0) or by name; throws 3265 for no such field.
    void GetFieldInfo(int index, CDaoFieldInfo& info, unsigned long options = AFX_DAO_PRIMARY_INFO);
    void GetFieldInfo(const wxString& name, CDaoFieldInfo& info,
                      unsigned long options = AFX_DAO_PRIMARY_INFO);
    // Appends a field with the name, type, size, attributes (dbAutoIncrField), required flag and
    // default value of `info` (the ordinal position, zero-length flag and collating order are
    // the engine's own). Throws 3380 when the field exists.
    void CreateField(CDaoFieldInfo& fieldinfo);
    void CreateField(const wxString& name, short type, long size, long attributes = 0);

    long GetRecordCount();

    CDaoDatabase* m_pDatabase;

private:
    void AssertOpen() const;

    bool m_bOpen = false;
    wxString m_strName;
};
