#pragma once
// A record set over a SELECT of Jet SQL (or a bare table name) on a CDaoDatabase.
//  - dynaset: the keys of the rows (the row ids of the first table of FROM) are taken at open;
//    each move fetches its row by key, so a change made by another statement shows when the row
//    is fetched again. Edits, additions and deletions go to that first table only.
//  - snapshot: the rows are copied at open; read-only.
//  - forward-only (dbOpenForwardOnly or the dbForwardOnly option): a stepping statement.
// A derived record set binds members in DoFieldExchange with the DFX_ functions; unbound
// columns are reached with GetFieldValue / SetFieldValue. Failures throw CDaoException with
// Jet's error numbers.
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoException.h"
#include "platform/ole/OleVariant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include <wx/string.h>

class CDaoDatabase;
class CDaoFieldExchange;
class CDaoQueryDef;

// What GetFieldInfo answers about a column of the record set.
struct CDaoFieldInfo {
    wxString m_strName;
    short m_nType = 0; // dbText, dbLong, ... (the DAO field type numbers)
    long m_lSize = 0;  // declared width of a text column, byte size otherwise
    long m_lAttributes = 0;
    short m_nOrdinalPosition = 0;
    bool m_bRequired = false;
    bool m_bAllowZeroLength = true;
    long m_lCollatingOrder = 1033;
    wxString m_strForeignName;
    wxString m_strSourceField; // the column in its table
    wxString m_strSourceTable; // the table of the column, empty for an expression
    wxString m_strValidationRule;
    wxString m_strValidationText;
    wxString m_strDefaultValue;
};

// DAO field type numbers.
enum : short {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,
    dbLong = 4,
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbBinary = 9,
    dbText = 10,
    dbLongBinary = 11,
    dbMemo = 12,
};

// Find directions of CDaoRecordset::Find.
enum : long { AFX_DAO_NEXT = 1, AFX_DAO_PREV = 2, AFX_DAO_FIRST = 3, AFX_DAO_LAST = 4 };

class CDaoRecordset {
public:
    explicit CDaoRecordset(CDaoDatabase* pDatabase = nullptr);
    virtual ~CDaoRecordset();
    CDaoRecordset(const CDaoRecordset&) = delete;
    CDaoRecordset& operator=(const CDaoRecordset&) = delete;

    // The statement used when Open gets none: a SELECT or a bare table name.
    virtual wxString GetDefaultSQL();
    // Binds the members; the default binds nothing.
    virtual void DoFieldExchange(CDaoFieldExchange* pFX);

    // Opens on `sql` (or GetDefaultSQL). A bare "[Table]" or "Table" reads the whole table.
    // m_strFilter and m_strSort, when set, add a WHERE condition and an ORDER BY. The first row
    // is current (IsEOF for none). Throws CDaoException for SQL that fails and for an action
    // statement.
    virtual void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE, const wxString& sql = wxString(),
                      int nOptions = 0);
    // Opens on the statement of a query definition.
    virtual void Open(CDaoQueryDef* pQueryDef, int nOpenType = dbOpenDynaset, int nOptions = 0);
    virtual void Close();
    bool IsOpen() const;
    // Called by the database when it closes first: the record set is closed without touching it.
    void OnDatabaseClosing();
    // Called by the database before a change on its connection: a walk in order ends, as its
    // statement holds a read of the file that the change must not join.
    void OnDatabaseChanging();

    int GetType() const;
    wxString GetSQL() const;
    bool CanUpdate() const;
    bool CanAppend() const;
    bool CanBookmark() const;
    bool CanScroll() const;
    bool CanRestart() const { return true; }
    bool CanTransact() const;

    // Position.
    bool IsBOF() const;
    bool IsEOF() const;
    bool IsDeleted() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrev();
    void Move(long rows);
    // Rows as DAO counts them: the rows visited so far, all of them after MoveLast.
    long GetRecordCount() const;
    // The current row's index from 0; -1 without a current row.
    long GetAbsolutePosition() const;
    // Makes the row of that index current; throws 3001 for an index outside the rows.
    void SetAbsolutePosition(long position);
    // Runs the statement again: rows added, changed or removed by others show; the first row is
    // current.
    virtual void Requery();

    // Bookmarks: an opaque value naming a row for SetBookmark.
    COleVariant GetBookmark();
    void SetBookmark(const COleVariant& bookmark);
    // The row last added or changed through this record set.
    COleVariant GetLastModifiedBookmark();

    // Finds a row by a Jet condition ("[Name] = 'x'"); answers whether one was found (it is then
    // current; otherwise the current row stays).
    bool Find(long findType, const wxString& criteria);
    bool FindFirst(const wxString& criteria) { return Find(AFX_DAO_FIRST, criteria); }
    bool FindNext(const wxString& criteria) { return Find(AFX_DAO_NEXT, criteria); }
    bool FindPrev(const wxString& criteria) { return Find(AFX_DAO_PREV, criteria); }
    bool FindLast(const wxString& criteria) { return Find(AFX_DAO_LAST, criteria); }

    // Changes. AddNew sets every bound member to Null and gives the new row its AutoNumber
    // key at once (readable through the key's member and GetFieldValue); Edit starts a change of
    // the current row. Update writes the fields whose values changed (bound members that differ
    // from the values fetched, and values given to SetFieldValue) and nothing when it fails.
    virtual void AddNew();
    virtual void Edit();
    virtual void Update();
    virtual void CancelUpdate();
    // For an editor that shows a row and writes it later by other means than Update: keeps the
    // current row as the file holds it now, and later tells whether the file still holds it.
    // CheckRowAsRead throws 3197 when another program or statement changed any column of the
    // table's row meanwhile, or deleted it; a set with no kept row checks nothing.
    void KeepRowAsRead();
    void CheckRowAsRead();
    // After the editor itself wrote one column of the row by other means: that column is kept
    // as the file now holds it, the others stay as read.
    void KeepFieldAsStored(const wxString& name);
    // For a reader that uses a few bound members of a wide row (a report that prints five
    // columns of an item row of two hundred): the rows made current from now on read and convert
    // only the listed members and (in a dynaset) the key's member, through a fetch of only their
    // columns where the statement's columns can be named one by one. The other bound members hold Null (the
    // current row's too, at once) while the limit holds. Whatever needs the whole row (Edit,
    // AddNew, GetFieldValue, ReadAllFields) lifts the limit and reads the current row again in
    // full; Requery and Close lift it too.
    void ReadOnlyFields(const std::vector<const void*>& members);
    // A dynaset walked forward row by row (a print of every row) reads the rows of the next keys
    // together, in one read of the file, instead of one read per row; each row is still read
    // from the file shortly before it becomes current. Anything that changes rows through this
    // set reads afresh. Holds until Close or the next Open.
    void SetReadAhead(bool readAhead);
    void ReadAllFields();
    bool ReadsOnlySomeFields() const;
    // For a list that shows the first screen of a long sorted dynaset at once: the next Open
    // or Requery reads only the first `firstKeys` keys, and the rest of the key list is read
    // on a read-only connection of its own in a thread of its own; `onRead` is called in that
    // thread when that read ended (never after the set closed or opened again). Until the keys
    // are taken, everything that needs a row past the first ones (a move past them, MoveLast,
    // Find, bookmarks, AddNew, Delete) waits for the read and takes its keys first. Where the
    // file cannot be read beside this connection (a transaction is open, the file lies in a
    // network folder) the whole list is read at the open as always.
    void ReadKeysInBackground(long firstKeys, std::function<void()> onRead);
    // Whether keys are still being read in the background.
    bool IsReadingKeys() const;
    // Takes the keys read in the background, waiting for the read while it runs (the keys are
    // read on this connection when the read failed); answers whether the first keys changed in
    // the meantime (another statement changed the rows between the two reads), since the open
    // or since the last call, so that a list shows its rows anew.
    bool FinishReadingKeys();
    // The number of keys held now: all rows of a dynaset, or its first ones while the rest is
    // still being read.
    long GetKeyCount() const;
    // The row index among the keys held now of the row whose key (the row id of the updatable
    // table) is `key`; -1 when it is not among them. Waits for nothing.
    long FindHeldKey(int64_t key) const;
    // The key of row `row` among the keys held now; -1 past them. Waits for nothing.
    int64_t HeldKeyAt(long row) const;
    // Deletes the current row; the row stays current but deleted until the next move.
    virtual void Delete();
    int GetEditMode() const;

    // Column values of the current row (or of the row being edited), by index in the SELECT's
    // column order or by name ("[ID]", "ID" or "[Assets].[ID]").
    COleVariant GetFieldValue(int index);
    COleVariant GetFieldValue(const wxString& name);
    void GetFieldValue(int index, COleVariant& value) { value = GetFieldValue(index); }
    void GetFieldValue(const wxString& name, COleVariant& value) { value = GetFieldValue(name); }
    // Sets a column's value for the next Update (after AddNew or Edit).
    void SetFieldValue(int index, const COleVariant& value);
    void SetFieldValue(const wxString& name, const COleVariant& value);
    void SetFieldValue(const wxString& name, const wxString& value) {
        SetFieldValue(name, COleVariant(value));
    }
    void SetFieldValue(const wxString& name, const char* value) {
        SetFieldValue(name, COleVariant(wxString::FromUTF8(value)));
    }
    void SetFieldValueNull(int index) { SetFieldValue(index, COleVariant::MakeNull()); }
    void SetFieldValueNull(const wxString& name) { SetFieldValue(name, COleVariant::MakeNull()); }

    short GetFieldCount() const;
    void GetFieldInfo(int index, CDaoFieldInfo& info, unsigned long options = AFX_DAO_PRIMARY_INFO);
    void GetFieldInfo(const wxString& name, CDaoFieldInfo& info,
                      unsigned long options = AFX_DAO_PRIMARY_INFO);

    // The state of a bound member (null pv: all of them).
    void SetFieldDirty(void* pv, bool dirty = true);
    void SetFieldNull(void* pv, bool null = true);
    bool IsFieldDirty(void* pv);
    bool IsFieldNull(void* pv);
    bool IsFieldNullable(void* pv) { return true; }

    CDaoDatabase* m_pDatabase;
    int m_nFields = 0;
    int m_nParams = 0;
    int m_nDefaultType = dbOpenDynaset;
    wxString m_strFilter;
    wxString m_strSort;
    bool m_bCheckCacheForDirtyFields = true;

    // The layer's state of the open record set (DaoRecordset.cpp and DaoFieldExchange.cpp).
    struct State;
    // Inline: the field exchange asks for it once per bound member of every row read.
    State& GetState() { return *m_state; }
    // The request of ReadKeysInBackground, taken by the next read of the keys.
    struct KeyReadRequest {
        long firstKeys = 0;
        std::function<void()> onRead;
    };
    KeyReadRequest TakeKeyReadRequest();

private:
    std::unique_ptr<State> m_state;
    KeyReadRequest m_keyReadRequest;
};
