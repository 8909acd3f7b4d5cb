#pragma once
// A record set of the report path: an SQL text of the Jet dialect opened as a query with a
// static cursor on the client, so every row is copied at the open and the connection is free
// again at once; later changes of the file do not show until the set is opened anew. Values are
// read by field position (0 = the first column of the SELECT) or through a bound record
// (CADORecordBinding), whose buffers every move refills.
#include "platform/ado/AdoDatabase.h"
#include "platform/ado/AdoException.h"

#include <memory>
#include <wx/string.h>

class CADORecordBinding;
class COleDateTime;
class COleVariant;

class CADORecordset {
public:
    // Options of Open: the text is a query. Other command kinds are not used by the program.
    enum { openQuery = 1 };

    CADORecordset();
    explicit CADORecordset(CADODatabase* database);
    virtual ~CADORecordset();
    CADORecordset(const CADORecordset&) = delete;
    CADORecordset& operator=(const CADORecordset&) = delete;

    // Closes an open set, then runs `sql` on the connection and copies its rows; the first row
    // is current. Throws CADOException: the engine's error for SQL that fails, 3709 for a
    // closed or empty connection, 3219 for a statement that returns no rows or an option other
    // than openQuery. True when open.
    bool Open(const CADOConnectionPtr& connection, const wxString& sql, int option = openQuery);
    void Close();
    bool IsOpen() const;

    bool IsEOF() const;
    bool IsBOF() const;
    void MoveFirst();
    void MoveNext();
    // The number of rows copied at the open; -1 when the set is not open.
    long GetRecordCount() const;

    // Fields of the current row by position. A missing value (Null) reads as an empty text, 0,
    // a null date or a Null variant. Throws CADOException 3021 without a current row and 3265
    // for a position outside the fields.
    //  - text: texts as stored, numbers in the user's locale, money in the user's currency
    //    format, Yes/No as "T" or "F", dates as "%Y-%m-%d %H:%M:%S" (or by the strftime-style
    //    `dateFormat` when one is given);
    //  - long: numbers rounded to a whole number, a text that reads as a number, else 0;
    //  - date: the stored date number.
    bool GetTextByIndex(int index, wxString& value, const wxString& dateFormat = wxString());
    bool GetLongByIndex(int index, long& value);
    bool GetDateByIndex(int index, COleDateTime& value);
    bool GetVariantByIndex(int index, COleVariant& value);

    int GetFieldCount() const;
    wxString GetFieldName(int index) const;

    // Binds the buffers of `binding` by column name and fills them from the current row; every
    // later move refills them. Throws CADOException 3265 naming a column the result lacks (the
    // buffers are left as they were) and 3219 when the set is not open.
    void BindRecord(CADORecordBinding& binding);

    struct State;

private:
    void FillBinding();
    std::unique_ptr<State> m_state;
};
