#pragma once
// CADOCategorySet: the Categories table on the report path, read by the report run through a
// bound record (open on GetSelectSQL, clear, bind, then move through the rows). The report
// reads the key and the name; the other buffers carry further columns of the row.
#include "platform/ado/AdoRecordBinding.h"
#include "platform/ado/AdoRecordset.h"

#include <cstdint>
#include <wx/string.h>

class CADOCategorySet : public CADORecordBinding, public CADORecordset {
public:
    explicit CADOCategorySet(CADODatabase* database = nullptr);
    ~CADOCategorySet() override;

    // "SELECT * FROM Categories" for either flag.
    wxString GetSelectSQL(bool flag = false) const;
    // Empties the texts and sets the numbers and every status to 0.
    void ClearBuffers();
    // The file of picture n of the bound category.
    wxString GetImagePath(int pictureNumber) const;
    const ADO_BINDING_ENTRY* GetADOBindingEntries() override { return m_entries; }

    std::int32_t m_CategoryID = 0;
    char16_t m_CategoryName[50] = {};
    std::int32_t m_CatDepMethod = 0;
    std::int32_t m_CatLifeInYears = 0;
    char16_t m_Description[50] = {};
    char16_t m_NumberOrCode[50] = {};
    std::int32_t m_CompanyClientID = 0;
    std::int32_t m_SortColumn = 0;

    std::uint32_t m_CategoryIDStatus = 0, m_CategoryNameStatus = 0, m_CatDepMethodStatus = 0,
                  m_CatLifeInYearsStatus = 0, m_DescriptionStatus = 0, m_NumberOrCodeStatus = 0,
                  m_CompanyClientIDStatus = 0, m_SortColumnStatus = 0;

private:
    ADO_BINDING_ENTRY m_entries[9];
};
