#pragma once
// CContactSet: the shared design of the four contact tables (customers, dealers, insurers and
// manufacturers): a name, a contact person, two e-mail addresses, a postal address, phone, fax,
// web site, notes and a picture column. The tables differ in a few names and settings, which
// each set gives as a ContactTableInfo, and in the few operations that each derived set
// overrides; the editor, the open by key and the find by name are the same for all of them.
//
// Field codes: 23 name, 39 address, 40 city, 41 postal code, 42 region, 43 web site, 44 and 45
// the e-mail addresses, 46 contact name, 47 contact title, 48 phone, 49 fax, 50 country; the
// notes (22) are reached only by the import's setter. The key is -1 for GetColumnName.
#include "records/lookups/LookupSet.h"

#include <cstdint>
#include <vector>
#include <wx/string.h>

// The names by which one contact table differs from the others.
struct ContactTableInfo {
    const char* table;         // "Customers"
    const char* keyColumn;     // "CustomerID"
    const char* nameColumn;    // "CustomerName"
    const char* email1Column;  // "Email"
    const char* email2Column;  // "Email2"
    const char* picturePrefix; // "Customer"
    const char* reportTable;   // "Customer", the table part of the report sort keys
    int listKind;
    int fieldCount;
    unsigned int editorCaption; // the editor's caption string
    // After the editor's OK the views are told to show this very record, not the current one again.
    bool editorShowsThisRecord;
    // Opened by key on the whole table, an empty table answers false and stays open.
    bool emptyTableAnswersFalse;
};

class CContactSet : public CLookupSet {
public:
    enum : FieldCode {
        kFieldNotes = 22,
        kFieldName = 23,
        kFieldAddress = 39,
        kFieldCity = 40,
        kFieldPostalCode = 41,
        kFieldRegion = 42,
        kFieldWebSite = 43,
        kFieldEmail1 = 44,
        kFieldEmail2 = 45,
        kFieldContactName = 46,
        kFieldContactTitle = 47,
        kFieldPhone = 48,
        kFieldFax = 49,
        kFieldCountry = 50,
    };
    ~CContactSet() override;

    const ContactTableInfo& GetContactTable() const { return m_table; }

    wxString GetTableName() const override;
    wxString GetKeyColumn() const override;
    wxString GetPicturePrefix() const override;

    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // Copies the key and every text column but the notes; the picture column is not copied.
    void CopyColumnValues(const CDisplayRecord& other) override;
    FieldCode GetFieldCode(const wxString& columnName) override;
    long GetID() override { return m_ID; }
    wxString GetFieldText(FieldCode code) override;
    wxString GetDisplayTitle() override { return m_Name; }
    wxString GetColumnName(FieldCode code) override;
    // Opens the table's editor on the current row; after OK the views show the record again.
    void EditRecord(int startPage = 0, long entryId = 0) override;

    // Makes the row with that key current: the whole table is opened when the set is closed,
    // then the key sought; false (the set closed) when no row has it.
    virtual bool OpenByID(long id);
    // The key of the first row of that name (letter case aside), or 0: the whole table is opened
    // when the set is closed; not found closes the set.
    virtual long FindIDByName(const wxString& name);

    // The import's setter: the text, cut to maxLength characters, into the field of the code
    // (the name, 39 to 50 and the notes); other codes change nothing.
    void SetFieldFromText(FieldCode code, const wxString& text, int maxLength);

    long m_ID = 0;
    wxString m_Name;
    wxString m_Email1;
    wxString m_Email2;
    wxString m_Address;
    wxString m_City;
    wxString m_PostalCode;
    wxString m_Region;
    wxString m_WebSite;
    wxString m_ContactName;
    wxString m_ContactTitle;
    wxString m_Phone;
    wxString m_Fax;
    wxString m_Country;
    wxString m_Notes;
    std::vector<std::uint8_t> m_Image;

protected:
    // A closed set of the table; the field count and list kind come from its names.
    CContactSet(CDaoDatabase* database, const ContactTableInfo& table);

    // The member of a field code that GetFieldText reads (the notes are not one); null for a
    // code the set does not know.
    virtual wxString* FieldTextMember(FieldCode code);
    // Binds the columns a table has beyond the common ones (none in the base).
    virtual void ExchangeExtraColumns(CDaoFieldExchange* pFX);

    wxString SortKeyColumns(const wxString& key) const override;
    bool IsComparableField(FieldCode code) const override;
    // "DELETE * FROM [T] WHERE [Key] In <listed keys>" and the conditions that keep referenced rows.
    wxString DeleteUnusedStatement(const wxString& listedKeys) override;

    // The text member of a field code among the columns every contact table has, the notes
    // included; null for any other code.
    wxString* CommonTextMember(FieldCode code);

private:
    const ContactTableInfo& m_table;
};
