#include "records/lookups/ContactSet.h"

#include "db/ReportedOperations.h"
#include "platform/dao/DaoFieldExchange.h"
#include "platform/jet/SqlQuoting.h"

#include <typeinfo>

namespace {

// Every field code a contact set may know, for the copy between two sets.
constexpr FieldCode kCopiedFieldCodes[] = {23, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 241};

} // namespace

CContactSet::CContactSet(CDaoDatabase* database) : CLookupSet(database) {}

CContactSet::~CContactSet() = default;

void CContactSet::InitContactSet() {
    const ContactTableInfo& table = GetContactTable();
    m_nFields = table.fieldCount;
    m_nDefaultType = dbOpenDynaset;
    m_nListKind = table.listKind;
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
    const ContactTableInfo& table = GetContactTable();
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[" + wxString(table.keyColumn) + "]", m_ID);
    DFX_Text(pFX, "[" + wxString(table.nameColumn) + "]", m_Name);
    ExchangeExtraColumns(pFX);
    DFX_Text(pFX, "[ContactName]", m_ContactName);
    DFX_Text(pFX, "[ContactTitle]", m_ContactTitle);
    DFX_Text(pFX, "[Address]", m_Address);
    DFX_Text(pFX, "[City]", m_City);
    DFX_Text(pFX, "[Region]", m_Region);
    DFX_Text(pFX, "[PostalCode]", m_PostalCode);
    DFX_Text(pFX, "[Country]", m_Country);
    DFX_Text(pFX, "[Phone]", m_Phone);
    DFX_Text(pFX, "[Fax]", m_Fax);
    DFX_Text(pFX, "[" + wxString(table.email1Column) + "]", m_Email1);
    DFX_Text(pFX, "[" + wxString(table.email2Column) + "]", m_Email2);
    DFX_Text(pFX, "[WebSite]", m_WebSite);
    DFX_Text(pFX, "[Notes]", m_Notes);
    DFX_LongBinary(pFX, "[Image]", m_Image, kImagePreAllocation, AFX_DAO_DISABLE_FIELD_CACHE);
}

void CContactSet::ExchangeExtraColumns(CDaoFieldExchange*) {}

wxString* CContactSet::CommonTextMember(FieldCode code) {
    switch (code) {
    case kFieldName:
        return &m_Name;
    case kFieldAddress:
        return &m_Address;
    case kFieldCity:
        return &m_City;
    case kFieldPostalCode:
        return &m_PostalCode;
    case kFieldRegion:
        return &m_Region;
    case kFieldWebSite:
        return &m_WebSite;
    case kFieldEmail1:
        return &m_Email1;
    case kFieldEmail2:
        return &m_Email2;
    case kFieldContactName:
        return &m_ContactName;
    case kFieldContactTitle:
        return &m_ContactTitle;
    case kFieldPhone:
        return &m_Phone;
    case kFieldFax:
        return &m_Fax;
    case kFieldCountry:
        return &m_Country;
    default:
        return nullptr;
    }
}

wxString* CContactSet::FieldTextMember(FieldCode code) {
    return CommonTextMember(code);
}

wxString CContactSet::GetFieldText(FieldCode code) {
    const wxString* member = FieldTextMember(code);
    return member ? *member : wxString(kUnknownFieldText);
}

bool CContactSet::IsComparableField(FieldCode code) const {
    return const_cast<CContactSet*>(this)->FieldTextMember(code) != nullptr;
}

void CContactSet::SetFieldFromText(FieldCode code, const wxString& text, int maxLength) {
    wxString* member = code == kFieldNotes ? &m_Notes : CommonTextMember(code);
    if (!member)
        return;
    *member = (maxLength >= 0 && static_cast<int>(text.length()) > maxLength) ? text.Left(maxLength) : text;
}

void CContactSet::CopyColumnValues(const CDisplayRecord& other) {
    if (typeid(other) != typeid(*this))
        return;
    auto& source = const_cast<CContactSet&>(static_cast<const CContactSet&>(other));
    m_ID = source.m_ID;
    for (FieldCode code : kCopiedFieldCodes) {
        wxString* to = FieldTextMember(code);
        const wxString* from = source.FieldTextMember(code);
        if (to && from)
            *to = *from;
    }
}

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

wxString CContactSet::DeleteUnusedStatement(const wxString& keyList) {
    const ContactTableInfo& table = GetContactTable();
    const wxString key = table.keyColumn;
    return "DELETE * FROM [" + wxString(table.table) + "] WHERE [" + key + "] In (" + keyList + ")" +
           NotReferencedByItems(key, key);
}

bool CContactSet::OpenWholeTableAndSeekKey(long id, bool emptyTableAnswersFalse) {
    return db::ReadReported(false, [&] {
        if (!IsOpen()) {
            Open(dbOpenDynaset, GetDefaultSQL(), dbSeeChanges);
            if (emptyTableAnswersFalse && IsEOF())
                return false;
        }
        if (FindKey(id))
            return true;
        Close();
        return false;
    });
}

long CContactSet::OpenWholeTableAndSeekName(const wxString& name) {
    return db::ReadReported(0, [&]() -> long {
        if (!IsOpen())
            Open(dbOpenDynaset, GetDefaultSQL());
        if (IsEOF())
            return 0;
        if (FindFirst("[" + wxString(GetContactTable().nameColumn) + "] = " + jet::QuoteSqlText(name)))
            return m_ID;
        Close();
        return 0;
    });
}
