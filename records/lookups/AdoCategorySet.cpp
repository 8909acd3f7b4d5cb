/*
 * Binds one Categories row to fixed buffers for the report path. Each entry of m_entries ties a
 * column name to a buffer and its status word, and ClearBuffers walks that table to reset the
 * statuses.
 */
#include "records/lookups/AdoCategorySet.h"

#include "records/lookups/CategoriesSet.h"

#include <wx/log.h>

// The empty last entry ends the walk in ClearBuffers, so it must stay last; eight columns plus
// this one fill m_entries[9].
CADOCategorySet::CADOCategorySet(CADODatabase* database)
    : CADORecordset(database),
      m_entries{
          AdoBindInteger("CategoryID", m_CategoryID, m_CategoryIDStatus, false),
          AdoBindVarWChar("CategoryName", m_CategoryName, m_CategoryNameStatus, true),
          AdoBindInteger("CatDepMethod", m_CatDepMethod, m_CatDepMethodStatus, false),
          AdoBindInteger("CatLifeInYears", m_CatLifeInYears, m_CatLifeInYearsStatus, false),
          AdoBindVarWChar("Description", m_Description, m_DescriptionStatus, true),
          AdoBindLongVarWChar("NumberOrCode", m_NumberOrCode, m_NumberOrCodeStatus, true),
          AdoBindInteger("CompanyClientID", m_CompanyClientID, m_CompanyClientIDStatus, false),
          AdoBindInteger("SortColumn", m_SortColumn, m_SortColumnStatus, false),
          ADO_BINDING_ENTRY(),
      } {
    wxLogDebug("New CADOCategorySet Set");
}

CADOCategorySet::~CADOCategorySet() = default;

wxString CADOCategorySet::GetSelectSQL(bool) const {
    return LookupListSelect("Categories");
}

void CADOCategorySet::ClearBuffers() {
    for (char16_t* text : {m_CategoryName, m_Description, m_NumberOrCode})
        text[0] = 0;
    m_CategoryID = m_CatDepMethod = m_CatLifeInYears = m_CompanyClientID = m_SortColumn = 0;
    for (const ADO_BINDING_ENTRY* entry = m_entries; entry->columnName; ++entry)
        *entry->status = adFldOK;
}

// The ID comes from the bound buffer, so a row must have been read first; after ClearBuffers it is
// 0.
wxString CADOCategorySet::GetImagePath(int pictureNumber) const {
    return LookupImagePath(CCategoriesSet::kPicturePrefix, m_CategoryID, pictureNumber);
}
