#pragma once
// CSetsSet: the record set of the Sets table, the named groups to which items belong through
// their columns SetId, SetId2 and SetId3 (the user interface calls them groups). Its opens by
// key and by name search the whole table, and its delete of listed rows neither asks nor looks
// at the items.
#include "records/lookups/LookupSet.h"

class CSetsSet : public CLookupSet {
public:
    static constexpr int kListKind = 6;
    static constexpr int kFieldCount = 3;
    enum : FieldCode { kFieldDescription = 22, kFieldName = 23 };
    // The editor's caption, "Group Properties".
    static constexpr unsigned int IDS_EDITOR_CAPTION = 42101;

    explicit CSetsSet(CDaoDatabase* database);
    ~CSetsSet() override;
    // Copies the column values of another set (as CopyColumnValues).
    CSetsSet& operator=(const CSetsSet& other);

    wxString GetTableName() const override { return "Sets"; }
    wxString GetKeyColumn() const override { return "NameId"; }
    wxString GetPicturePrefix() const override { return "Set"; }

    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // Copies the key, the name and the description.
    void CopyColumnValues(const CDisplayRecord& other) override;
    FieldCode GetFieldCode(const wxString& columnName) override;
    long GetID() override { return m_NameId; }
    wxString GetFieldText(FieldCode code) override;
    wxString GetDisplayTitle() override { return m_Name; }
    // 22 "Description", 23 "Name", -1 and -2 the key "NameId".
    wxString GetColumnName(FieldCode code) override;
    void EditRecord(int startPage = 0, long entryId = 0) override;
    bool DeleteCurrent() override;

    // Makes the set with that key current, searching the whole table from its first row.
    // False for a key that no set has (the set is then closed; an empty table leaves it open).
    bool OpenByID(long id);
    // The key of the first set of that name (letter case aside), or 0.
    long FindIDByName(const wxString& name);

    long m_NameId = 0;
    wxString m_Name;
    wxString m_Description;

protected:
    bool IsComparableField(FieldCode code) const override;
    bool AsksBeforeDeletingUnused() const override { return false; }
    // Every listed set goes that no item names in SetId, SetId2 or SetId3, wherever it lies.
    wxString DeleteUnusedStatement(const wxString& listedKeys) override;

private:
    // The first step of both searches: opens the whole table when closed. False when the table is empty
    // (the set stays open) or when a set that was open stands at its end (it is closed).
    bool OpenForSearch();
};
