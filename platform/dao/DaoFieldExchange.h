#pragma once
// The field exchange between a record set's bound members and its current row. A record set's
// DoFieldExchange calls the DFX_ functions once per bound column, in field order; the record set
// runs it for each operation (binding, fix-up after a fetch, caching, marking changed fields,
// setting Null). Columns are bound by name ("[Description]" or "Description").
#include "platform/dao/DaoConstants.h"

#include <cstdint>
#include <string>
#include <vector>
#include <wx/string.h>

class CDaoRecordset;
class COleDateTime;
class COleCurrency;

// The column name of a DFX_ call: a literal or a wxString, read only while binding.
class DfxName {
public:
    DfxName(const char* text) : m_text(text) {}
    DfxName(const wxString& text) : m_string(&text) {}
    wxString ToString() const;
    std::string ToUtf8() const;

private:
    const char* m_text = nullptr;
    const wxString* m_string = nullptr;
};

class CDaoFieldExchange {
public:
    // The operation the record set runs.
    enum DFX_Operation {
        BindField,     // records the bound members and their column names
        Fixup,         // the current row's values into the members
        StoreField,    // the members into the field cache (before Edit)
        LoadField,     // the field cache back into the members (CancelUpdate)
        SetFieldNull,  // every member (or the one asked for) to Null
        MarkForAddNew, // members that differ from the cache become dirty
        MarkForEdit,   // the same for Edit
        SetDirtyField, // marks the member asked for dirty or clean
        MaxDFXOperation
    };
    // Field types of SetFieldType.
    enum FieldType { none = 0, outputColumn = 1, param = 2 };

    CDaoFieldExchange(DFX_Operation operation, CDaoRecordset* recordset, void* field = nullptr);

    void SetFieldType(int fieldType) { m_nFieldType = fieldType; }
    bool IsValidOperation() const { return m_nOperation < MaxDFXOperation; }

    int m_nOperation;
    CDaoRecordset* m_prs;
    int m_nFieldType = outputColumn;
    // The member SetFieldNull / SetDirtyField act on (null: all), and the state to set.
    void* m_pvField;
    bool m_bFlag = true;
    // Counts the DFX_ calls of one pass: the field index of the next call.
    int m_nField = 0;
    // A fix-up whose read members the record set has set itself (it reads only some fields):
    // the DFX_ calls have nothing to do, and a record binding many members may leave them out;
    // its own code after them still runs.
    bool m_bMembersSet = false;
};

// The kinds of bound member.
// Bool is an int member holding 0 or 1, BoolFlag a bool member.
enum class DfxKind { Text, Long, Short, Bool, BoolFlag, Byte, DateTime, Currency, Double, Single, Binary };

// One exchange of a bound member; the DFX_ functions below are its typed forms.
void DfxExchange(CDaoFieldExchange* pFX, const DfxName& name, DfxKind kind, void* member,
                 unsigned long bindOptions);

void DFX_Text(CDaoFieldExchange* pFX, const DfxName& name, wxString& value,
              int preAllocSize = AFX_DAO_TEXT_DEFAULT_SIZE,
              unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Long(CDaoFieldExchange* pFX, const DfxName& name, long& value,
              unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Short(CDaoFieldExchange* pFX, const DfxName& name, short& value,
               unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
// Yes/No: the member reads 1 for a non-zero column and 0 otherwise; true is written as -1.
void DFX_Bool(CDaoFieldExchange* pFX, const DfxName& name, bool& value,
              unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Bool(CDaoFieldExchange* pFX, const DfxName& name, int& value,
              unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Byte(CDaoFieldExchange* pFX, const DfxName& name, uint8_t& value,
              unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_DateTime(CDaoFieldExchange* pFX, const DfxName& name, COleDateTime& value,
                  unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Currency(CDaoFieldExchange* pFX, const DfxName& name, COleCurrency& value,
                  unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Double(CDaoFieldExchange* pFX, const DfxName& name, double& value,
                unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Single(CDaoFieldExchange* pFX, const DfxName& name, float& value,
                unsigned long bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Binary(CDaoFieldExchange* pFX, const DfxName& name, std::vector<uint8_t>& value,
                int preAllocSize = AFX_DAO_BINARY_DEFAULT_SIZE, unsigned long bindOptions = 0);
// Long binary (OLE object) columns: the same bytes.
void DFX_LongBinary(CDaoFieldExchange* pFX, const DfxName& name, std::vector<uint8_t>& value,
                    unsigned long preAllocSize = AFX_DAO_BINARY_DEFAULT_SIZE, unsigned long bindOptions = 0);
