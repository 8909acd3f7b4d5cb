/*
 * Reads, edits, searches and deletes rows of a contact table whose names and settings come from a
 * ContactTableInfo. One column table drives the binding, the copying and the search for a text
 * member by field code, which keeps the three in step. Reading and comparing go through the
 * virtual FieldTextMember, where a derived set can add its own columns, while the import's setter
 * goes straight to the common ones. The searches by key and by name open a closed set themselves
 * and close it when no row matches.
 */
#include "records/lookups/ContactSet.h"

#include "data/datafile/ReportedOperations.h"
#include "platform/jet/SqlQuoting.h"
#include "records/lookups/LookupColumns.h"

#include <span>
#include <typeinfo>

namespace {

// The columns of every contact table in the field order; the key, name and e-mail columns are
// named by each table. A table's own columns (ExchangeExtraColumns) come after the first two.
// The notes are reached only by the import's setter, and the picture is not copied.
using C = CContactSet;
using T = ContactTableInfo;
// The 16 entries here plus a table's extra ones must add up to its fieldCount: Customers binds 16
// + 1 = 17, Dealers 16. The last value, false, marks a column that CopyColumnValues leaves out.
const LookupColumn<CContactSet, ContactTableInfo> kContactColumns[] = {
    {&T::keyColumn, &C::m_ID},
    {&T::nameColumn, &C::m_Name, C::kFieldName},
    {"[ContactName]", &C::m_ContactName, C::kFieldContactName},
    {"[ContactTitle]", &C::m_ContactTitle, C::kFieldContactTitle},
    {"[Address]", &C::m_Address, C::kFieldAddress},
    {"[City]", &C::m_City, C::kFieldCity},
    {"[Region]", &C::m_Region, C::kFieldRegion},
    {"[PostalCode]", &C::m_PostalCode, C::kFieldPostalCode},
    {"[Country]", &C::m_Country, C::kFieldCountry},
    {"[Phone]", &C::m_Phone, C::kFieldPhone},
    {"[Fax]", &C::m_Fax, C::kFieldFax},
    {&T::email1Column, &C::m_Email1, C::kFieldEmail1},
    {&T::email2Column, &C::m_Email2, C::kFieldEmail2},
    {"[WebSite]", &C::m_WebSite, C::kFieldWebSite},
    {"[Notes]", &C::m_Notes, C::kFieldNotes, false},
    {"[Image]", &C::m_Image, 0, false},
};
constexpr std::size_t kColumnsBeforeExtras = 2;

} // namespace

// The description is kept by reference, so it must outlive the set, as the constants behind
// TableInfo() do.
CContactSet::CContactSet(CDaoDatabase* database, const ContactTableInfo& table)
    : CLookupSet(database), m_table(table) {
    m_nFields = table.fieldCount;
    m_nDefaultType = dbOpenDynaset;
    m_nListKind = table.listKind;
}

CContactSet::~CContactSet() = default;

void CContactSet::EditRecord(int, long) {
    if (m_table.editorShowsThisRecord)
        RunKindEditor({wxString(), m_table.editorCaption}, this);
    else
        RunKindEditor({wxString(), m_table.editorCaption}, nullptr);
}

wxString CContactSet::GetTableName() const {
    return GetContactTable().table;
}
wxString CContactSet::GetKeyColumn() const {
    return GetContactTable().keyColumn;
}
wxString CContactSet::GetPicturePrefix() const {
    return GetContactTable().picturePrefix;
}

void CContactSet::DoFieldExchange(CDaoFieldExchange* pFX) {
    const std::span<const LookupColumn<CContactSet, ContactTableInfo>> columns(kContactColumns);
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    ExchangeLookupColumns(pFX, *this, columns.first(kColumnsBeforeExtras), GetContactTable());
    ExchangeExtraColumns(pFX);
    ExchangeLookupColumns(pFX, *this, columns.subspan(kColumnsBeforeExtras), GetContactTable());
}

void CContactSet::ExchangeExtraColumns(CDaoFieldExchange*) {}

wxString* CContactSet::CommonTextMember(FieldCode code) {
    return LookupColumnMember<wxString>(*this, code, kContactColumns);
}

wxString* CContactSet::FieldTextMember(FieldCode code) {
    // The notes are set by the import but shown by no list.
    return code == kFieldNotes ? nullptr : CommonTextMember(code);
}

wxString CContactSet::GetFieldText(FieldCode code) {
    const wxString* member = FieldTextMember(code);
    return member ? *member : wxString(kUnknownFieldText);
}

// The cast is needed to call the non-const virtual; the member found is tested for null and not
// written.
bool CContactSet::IsComparableField(FieldCode code) const {
    return const_cast<CContactSet*>(this)->FieldTextMember(code) != nullptr;
}

// Uses CommonTextMember, not FieldTextMember, so that the notes can be set; the code of a derived
// set's extra column changes nothing. A negative maxLength means no limit; with 5, "Boston"
// becomes "Bosto".
void CContactSet::SetFieldFromText(FieldCode code, const wxString& text, int maxLength) {
    wxString* member = CommonTextMember(code);
    if (!member)
        return;
    *member = (maxLength >= 0 && static_cast<int>(text.length()) > maxLength) ? text.Left(maxLength) : text;
}

// The exact types must match, not just the base: copying a dealer into a customer set changes none
// of these columns.
void CContactSet::CopyColumnValues(const CDisplayRecord& other) {
    if (typeid(other) == typeid(*this))
        CopyLookupColumns(*this, static_cast<const CContactSet&>(other), kContactColumns);
}

// Names are compared without brackets, and just the three that vary by table are known: on Dealers
// "SalesEmail" gives 44, while "City" gives 0.
FieldCode CContactSet::GetFieldCode(const wxString& columnName) {
    const ContactTableInfo& table = GetContactTable();
    if (columnName == table.nameColumn)
        return kFieldName;
    if (columnName == table.email1Column)
        return kFieldEmail1;
    if (columnName == table.email2Column)
        return kFieldEmail2;
    return 0;
}

wxString CContactSet::GetColumnName(FieldCode code) {
    const ContactTableInfo& table = GetContactTable();
    switch (code) {
    case -1:
        return table.keyColumn;
    case kFieldName:
        return table.nameColumn;
    case kFieldEmail1:
        return table.email1Column;
    case kFieldEmail2:
        return table.email2Column;
    default:
        return wxString();
    }
}

wxString CContactSet::SortKeyColumns(const wxString& key) const {
    const ContactTableInfo& table = GetContactTable();
    const wxString prefix = wxString(table.reportTable) + ".";
    if (key == prefix + "Name")
        return "[" + wxString(table.nameColumn) + "]";
    if (key == prefix + "Country")
        return "[Country]";
    return wxString();
}

// The listed keys must bring their own parentheses. The key's name is passed twice because items
// refer to a contact under the same column name as the table's own key.
wxString CContactSet::DeleteUnusedStatement(const wxString& listedKeys) {
    const ContactTableInfo& table = GetContactTable();
    const wxString key = table.keyColumn;
    return "DELETE * FROM [" + wxString(table.table) + "] WHERE [" + key + "] In " + listedKeys +
           NotReferencedByItems(key, key);
}

bool CContactSet::OpenByID(long id) {
    return db::ReadReported(false, [&] {
        if (!IsOpen()) {
            Open(dbOpenDynaset, GetDefaultSQL(), dbSeeChanges);
            if (m_table.emptyTableAnswersFalse && IsEOF())
                return false;
        }
        if (FindKey(id))
            return true;
        // A set that was open before the call is closed too, so after false there is no current
        // row to rely on.
        Close();
        return false;
    });
}

long CContactSet::FindIDByName(const wxString& name) {
    return db::ReadReported(0, [&]() -> long {
        if (!IsOpen())
            Open(dbOpenDynaset, GetDefaultSQL());
        // With no row to search the answer is 0 and the set stays open, unlike after a failed
        // search.
        if (IsEOF())
            return 0;
        if (FindFirst("[" + wxString(GetContactTable().nameColumn) + "] = " + jet::QuoteSqlText(name)))
            return m_ID;
        Close();
        return 0;
    });
}



