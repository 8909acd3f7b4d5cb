/*
 * Reads, edits and deletes category rows, and holds the application's functions for a category's
 * depreciation defaults. One column table drives field exchange, copying and text by field code,
 * so these stay in step. The keyed methods position the set on a row through shared helpers, while
 * the application's functions use a plain recordset and a query of their own and leave any open
 * category set alone.
 */
#include "records/lookups/CategoriesSet.h"

#include "data/datafile/DaoVariantText.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoQueryDef.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/KeyedOpen.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupColumns.h"

#include <typeinfo>

namespace {

// The columns in the set's field order. The copy between two sets takes the key, the texts, the
// depreciation defaults and the company; the user fields, the long binaries, PictureID and
// SortColumn stay.
using C = CCategoriesSet;
const LookupColumn<CCategoriesSet> kCategoryColumns[] = {
    {"[CategoryID]", &C::m_CategoryID},
    {"[CatDepMethod]", &C::m_CatDepMethod},
    {"[CatLifeInYears]", &C::m_CatLifeInYears},
    {"[CompanyClientID]", &C::m_CompanyClientID},
    {"[CategoryName]", &C::m_CategoryName, C::kFieldName},
    {"[NumberOrCode]", &C::m_NumberOrCode, C::kFieldNumberOrCode},
    {"[Description]", &C::m_Description, C::kFieldDescription},
    {"[UD%d]", &C::m_UD, 0, false},
    {"[ColumnsToShow]", &C::m_ColumnsToShow, 0, false},
    {"[Picture]", &C::m_Picture, 0, false},
    {"[PictureID]", &C::m_PictureID, 0, false},
    {"[SortColumn]", &C::m_SortColumn, 0, false},
};
// The user fields share the one "[UD%d]" entry, so the other eleven entries plus kUserFieldCount
// must give kFieldCount. A column added without raising the count stops the build here.
static_assert(std::size(kCategoryColumns) - 1 + CCategoriesSet::kUserFieldCount == CCategoriesSet::kFieldCount,
              "one entry per bound column, the user fields in one");

} // namespace

CCategoriesSet::CCategoriesSet(CDaoDatabase* database) : CLookupSet(database) {
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenDynaset;
    m_nListKind = kListKind;
}

CCategoriesSet::~CCategoriesSet() = default;

// Assignment takes over only the columns marked for copying. User fields, pictures and the sort
// column keep the target's values, so the result is not a full duplicate of the other set.
CCategoriesSet& CCategoriesSet::operator=(const CCategoriesSet& other) {
    if (this != &other)
        CopyColumnValues(other);
    return *this;
}

void CCategoriesSet::DoFieldExchange(CDaoFieldExchange* pFX) {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    ExchangeLookupColumns(pFX, *this, kCategoryColumns);
}

void CCategoriesSet::CopyColumnValues(const CDisplayRecord& other) {
    // The exact type test makes the cast below valid. A record of another class, even one derived
    // from this one, is passed over silently and the members stay unchanged.
    if (typeid(other) == typeid(*this))
        CopyLookupColumns(*this, static_cast<const CCategoriesSet&>(other), kCategoryColumns);
}

wxString CCategoriesSet::GetFieldText(FieldCode code) {
    return LookupColumnText(*this, code, kCategoryColumns, kUnknownFieldText);
}

wxString CCategoriesSet::GetDisplayTitle() {
    // The code follows the name in braces: "Tools" with code "T1" reads "Tools {T1}", and without
    // a code just "Tools".
    return m_NumberOrCode.empty() ? m_CategoryName : m_CategoryName + " {" + m_NumberOrCode + "}";
}

wxString CCategoriesSet::GetColumnName(FieldCode code) {
    switch (code) {
    case kFieldName:
        return "CategoryName";
    case kFieldNumberOrCode:
        return "NumberOrCode";
    // The code -1 stands for the key column. Names are returned without brackets here, unlike in
    // SortKeyColumns, and a code without a case gives an empty text.
    case -1:
        return "CategoryID";
    default:
        return wxString();
    }
}

wxString CCategoriesSet::SortKeyColumns(const wxString& key) const {
    // Only this one sort key is known; any other gives an empty text, which the caller has to
    // handle.
    return key == "Category.Name" ? wxString("[CategoryName]") : wxString();
}

// Both arguments are ignored; the editor works on the record itself and gets the caption from the
// string table.
void CCategoriesSet::EditRecord(int, long) {
    const wxString caption = LoadStringResource(IDS_EDITOR_CAPTION);
    ReleaseImages();
    RunKindEditor({caption}, nullptr);
}

// Only builds the text and runs nothing. The keys must arrive with their parentheses, as in
// "(3,8)", because none are added here, and it is the caller's list that decides which categories
// count as unused.
wxString CCategoriesSet::DeleteUnusedStatement(const wxString& listedKeys) {
    return "DELETE * FROM [Categories] WHERE [CategoryID] In " + listedKeys + ";";
}

bool CCategoriesSet::OpenByID(long id) {
    return OpenLookupSetOnKey(*this, GetSelectSQL(), KeyCriterion(id));
}

bool CCategoriesSet::UpdateCategory(long id, const wxString& name, const wxString& description,
                                    const wxString& numberOrCode, long depMethod, long lifeInYears) {
    // The members are assigned inside the callback and not before the call, since moving to the
    // row loads the stored values and would overwrite anything set earlier.
    return WriteLookupRowAtKey(*this, KeyCriterion(id), [&] {
        m_CategoryName = name;
        m_Description = description;
        m_NumberOrCode = numberOrCode;
        m_CatDepMethod = depMethod;
        m_CatLifeInYears = lifeInYears;
    });
}

bool CCategoriesSet::DeleteByID(long id) {
    return db::ReadReportedCleaningUp(
        false,
        [&] {
            // A key without a row is no failure: the delete is skipped and the answer is still
            // true. False comes only from an error, after which the second function closes the
            // set.
            if (OpenTableAtKey(*this, KeyCriterion(id))) {
                Delete();
                // After Delete the set still stands on the deleted row, whose fields can no longer
                // be read, so it moves away before closing.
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
        CDaoRecordset set(m_dataFile.GetDatabase());
        set.Open(dbOpenSnapshot,
                 "SELECT * FROM Categories WHERE [CategoryID] = " + LookupKeyText(categoryId) + ";",
                 dbReadOnly | dbForwardOnly | dbSeeChanges);
        // Without such a category the answer is false and all five output values stay as the
        // caller passed them.
        if (set.IsEOF())
            return false;
        name = DaoVariantToText(set.GetFieldValue("CategoryName"));
        numberOrCode = DaoVariantToText(set.GetFieldValue("NumberOrCode"));
        description = DaoVariantToText(set.GetFieldValue("Description"));
        const COleVariant method = set.GetFieldValue("CatDepMethod");
        // A Null method or life leaves the caller's number in place, so both should be set to a
        // default before the call. With depMethod passed as 0 and a Null column, the caller gets 0
        // back along with true.
        if (!method.IsNullOrEmpty())
            depMethod = method.AsLong();
        const COleVariant life = set.GetFieldValue("CatLifeInYears");
        if (!life.IsNullOrEmpty())
            lifeInYears = life.AsLong();
        set.Close();
        return true;
    });
}

// Writes both values into every item of the category, replacing values set on single items. The
// category's own row is not changed here; UpdateCategory does that.
bool CLookupApp::ApplyCategoryDepreciation(long categoryId, long depMethod, long lifeInYears) {
    return db::RunReported([&] {
        CDaoQueryDef query(m_dataFile.GetDatabase());
        query.Create(wxString(), "UPDATE [Assets] SET [LifeInYears] = " + LookupKeyText(lifeInYears) +
                                     ", [DepMethod] = " + LookupKeyText(depMethod) +
                                     " WHERE [CategoryID] = " + LookupKeyText(categoryId) + ";");
        // A category without items changes no rows, which is not an error for an UPDATE.
        query.Execute(dbSeeChanges);
        query.Close();
    });
}

