#pragma once
// CCategoriesSet: the record set of the Categories table, by which items are classified (the
// Categories tab of the navigation, and each item's CategoryID). A category carries the default
// depreciation method and life of its items, its own notebook entries (RecordKind 3),
// attachments (owner type 20) and pictures ("Category" files). A list of categories is not
// reordered by column clicks, and its delete of listed rows neither asks nor looks at the items.
#include "records/lookups/LookupSet.h"

#include <array>
#include <cstdint>
#include <vector>

class CCategoriesSet : public CLookupSet {
public:
    static constexpr int kListKind = 20;
    static constexpr int kFieldCount = 36;
    static constexpr int kUserFieldCount = 25;
    // The editor's caption, "Category Properties".
    static constexpr unsigned int IDS_EDITOR_CAPTION = 604;
    enum : FieldCode { kFieldName = 3, kFieldDescription = 22, kFieldNumberOrCode = 242 };

    explicit CCategoriesSet(CDaoDatabase* database);
    ~CCategoriesSet() override;
    CCategoriesSet& operator=(const CCategoriesSet& other);

    wxString GetTableName() const override { return "Categories"; }
    wxString GetKeyColumn() const override { return "CategoryID"; }
    static constexpr const char* kPicturePrefix = "Category";
    wxString GetPicturePrefix() const override { return kPicturePrefix; }

    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // Copies the key, the name, the number or code, the description, the depreciation defaults
    // and CompanyClientID; the user fields, the long binaries, PictureID and SortColumn stay.
    void CopyColumnValues(const CDisplayRecord& other) override;
    long GetID() override { return m_CategoryID; }
    // 3 the name, 22 the description, 242 the number or code; other codes "NYI".
    wxString GetFieldText(FieldCode code) override;
    // The name, with " {" code "}" when the category has a number or code.
    wxString GetDisplayTitle() override;
    // 3 "CategoryName", 242 "NumberOrCode", -1 "CategoryID"; other codes an empty text.
    wxString GetColumnName(FieldCode code) override;
    void EditRecord(int startPage = 0, long entryId = 0) override;

    // Makes the category with that ID current (see OpenLookupSetOnKey).
    bool OpenByID(long id);
    // Writes the five values into the row with that ID; false (nothing changed) when there is
    // none or the write fails. The set is closed afterwards.
    bool UpdateCategory(long id, const wxString& name, const wxString& description,
                        const wxString& numberOrCode, long depMethod, long lifeInYears);
    // Deletes the row with that ID; true also when there is none. The set is closed afterwards.
    bool DeleteByID(long id);

    long m_CategoryID = 0;
    long m_CatDepMethod = 0;
    long m_CatLifeInYears = 0;
    long m_CompanyClientID = 0;
    wxString m_CategoryName;
    wxString m_NumberOrCode;
    wxString m_Description;
    std::array<wxString, kUserFieldCount> m_UD;
    std::vector<std::uint8_t> m_ColumnsToShow;
    std::vector<std::uint8_t> m_Picture;
    long m_PictureID = 0;
    long m_SortColumn = 0;

protected:
    // "Category.Name".
    wxString SortKeyColumns(const wxString& key) const override;
    bool AsksBeforeDeletingUnused() const override { return false; }
    // Every listed category goes; its items keep their CategoryID.
    wxString DeleteUnusedStatement(const wxString& listedKeys) override;
};
