#include "records/lookups/CategoriesSet.h"

#include "records/lookups/LookupApp.h"
#include "app/ViewHint.h"
#include "db/DaoVariantText.h"
#include "db/ReportedOperations.h"
#include "platform/dao/DaoFieldExchange.h"
#include "platform/dao/DaoQueryDef.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/KeyedOpen.h"

#include <typeinfo>

CCategoriesSet::CCategoriesSet(CDaoDatabase* database) : CLookupSet(database) {
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenDynaset;
    m_nListKind = kListKind;
}

CCategoriesSet::~CCategoriesSet() = default;

CCategoriesSet& CCategoriesSet::operator=(const CCategoriesSet& other) {
    if (this != &other)
        CopyColumnValues(other);
    return *this;
}

void CCategoriesSet::DoFieldExchange(CDaoFieldExchange* pFX) {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[CategoryID]", m_CategoryID);
    DFX_Long(pFX, "[CatDepMethod]", m_CatDepMethod);
    DFX_Long(pFX, "[CatLifeInYears]", m_CatLifeInYears);
    DFX_Long(pFX, "[CompanyClientID]", m_CompanyClientID);
    DFX_Text(pFX, "[CategoryName]", m_CategoryName);
    DFX_Text(pFX, "[NumberOrCode]", m_NumberOrCode);
    DFX_Text(pFX, "[Description]", m_Description);
    for (int n = 1; n <= kUserFieldCount; ++n)
        DFX_Text(pFX, wxString::Format("[UD%d]", n), m_UD[n - 1]);
    DFX_LongBinary(pFX, "[ColumnsToShow]", m_ColumnsToShow, kLongBinaryPreAllocation,
                   AFX_DAO_DISABLE_FIELD_CACHE);
    DFX_LongBinary(pFX, "[Picture]", m_Picture, kLongBinaryPreAllocation, AFX_DAO_DISABLE_FIELD_CACHE);
    DFX_Long(pFX, "[PictureID]", m_PictureID);
    DFX_Long(pFX, "[SortColumn]", m_SortColumn);
}

void CCategoriesSet::CopyColumnValues(const CDisplayRecord& other) {
    if (typeid(other) != typeid(*this))
        return;
    const auto& source = static_cast<const CCategoriesSet&>(other);
    m_CategoryID = source.m_CategoryID;
    m_CategoryName = source.m_CategoryName;
    m_NumberOrCode = source.m_NumberOrCode;
    m_Description = source.m_Description;
    m_CatDepMethod = source.m_CatDepMethod;
    m_CatLifeInYears = source.m_CatLifeInYears;
    m_CompanyClientID = source.m_CompanyClientID;
}

wxString CCategoriesSet::GetFieldText(FieldCode code) {
    switch (code) {
    case kFieldName:
        return m_CategoryName;
    case kFieldDescription:
        return m_Description;
    case kFieldNumberOrCode:
        return m_NumberOrCode;
    default:
        return kUnknownFieldText;
    }
}

wxString CCategoriesSet::GetDisplayTitle() {
    return m_NumberOrCode.empty() ? m_CategoryName : m_CategoryName + " {" + m_NumberOrCode + "}";
}

wxString CCategoriesSet::GetColumnName(FieldCode code) {
    switch (code) {
    case kFieldName:
        return "CategoryName";
    case kFieldNumberOrCode:
        return "NumberOrCode";
    case -1:
        return "CategoryID";
    default:
        return wxString();
    }
}

wxString CCategoriesSet::SortKeyColumns(const wxString& key) const {
    return key == "Category.Name" ? wxString("[CategoryName]") : wxString();
}

void CCategoriesSet::EditRecord(int, long) {
    const wxString caption = LoadStringResource(IDS_EDITOR_CAPTION);
    ReleaseImages();
    RunKindEditor({caption}, view_hint::kShowCurrentAgain, nullptr);
}

wxString CCategoriesSet::DeleteUnusedStatement(const wxString& keyList) {
    return "DELETE * FROM [Categories] WHERE [CategoryID] In (" + keyList + ");";
}

bool CCategoriesSet::OpenByID(long id) {
    return OpenLookupSetOnKey(*this, GetSelectSQL(), KeyCriterion(id));
}

bool CCategoriesSet::UpdateCategory(long id, const wxString& name, const wxString& description,
                                    const wxString& numberOrCode, long depMethod, long lifeInYears) {
    return db::ReadReportedCleaningUp(
        false,
        [&] {
            if (!OpenTableAtKey(*this, KeyCriterion(id)))
                return false;
            Edit();
            m_CategoryName = name;
            m_Description = description;
            m_NumberOrCode = numberOrCode;
            m_CatDepMethod = depMethod;
            m_CatLifeInYears = lifeInYears;
            Update();
            Close();
            return true;
        },
        [&] { CloseQuietly(); });
}

bool CCategoriesSet::DeleteByID(long id) {
    return db::ReadReportedCleaningUp(
        false,
        [&] {
            if (OpenTableAtKey(*this, KeyCriterion(id))) {
                Delete();
                MoveFirst();
                Close();
            }
            return true;
        },
        [&] { CloseQuietly(); });
}

// ---- The application's category defaults ----

bool CLookupApp::GetCategoryFields(long categoryId, wxString& name, wxString& description,
                                    wxString& numberOrCode, long& depMethod, long& lifeInYears) {
    return db::ReadReported(false, [&] {
        CDaoRecordset set(GetDatabase());
        set.Open(dbOpenSnapshot,
                 "SELECT * FROM Categories WHERE [CategoryID] = " + LookupKeyText(categoryId) + ";",
                 dbReadOnly | dbForwardOnly | dbSeeChanges);
        if (set.IsEOF())
            return false;
        name = DaoVariantToText(set.GetFieldValue("CategoryName"));
        numberOrCode = DaoVariantToText(set.GetFieldValue("NumberOrCode"));
        description = DaoVariantToText(set.GetFieldValue("Description"));
        const COleVariant method = set.GetFieldValue("CatDepMethod");
        if (!method.IsNullOrEmpty())
            depMethod = method.AsLong();
        const COleVariant life = set.GetFieldValue("CatLifeInYears");
        if (!life.IsNullOrEmpty())
            lifeInYears = life.AsLong();
        set.Close();
        return true;
    });
}

bool CLookupApp::ApplyCategoryDepreciation(long categoryId, long depMethod, long lifeInYears) {
    return db::RunReported([&] {
        CDaoQueryDef query(GetDatabase());
        query.Create(wxString(), "UPDATE [Assets] SET [LifeInYears] = " + LookupKeyText(lifeInYears) +
                                     ", [DepMethod] = " + LookupKeyText(depMethod) +
                                     " WHERE [CategoryID] = " + LookupKeyText(categoryId) + ";");
        query.Execute(dbSeeChanges);
        query.Close();
    });
}
