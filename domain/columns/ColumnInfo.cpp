/*
 * Holds one column definition and turns it into an ORDER BY clause, a row of a picker list or a
 * run of archive values. GetOrderBy joins the column's own key, whose direction comes from the
 * sort state, with tie-breaking keys named by the record set. Copying and archiving list the
 * stored fields by hand, so a new field has to go into CopyFrom and both halves of Serialize. The
 * runtime class carries CreateObject, which makes the empty definition that Serialize fills on
 * loading.
 */
#include "domain/columns/ColumnInfo.h"

#include "domain/columns/ColumnLayoutHost.h"
#include "data/datafile/DisplayRecord.h"

namespace {

constexpr FieldCode kDescriptionCode = 23;
constexpr FieldCode kCategoryCode = 3;
constexpr FieldCode kKeyCode = -1;
constexpr std::uint16_t kCompanyColumn = 24;

} // namespace

CColumnInfo::CColumnInfo(std::uint16_t headingId, std::uint16_t width, std::uint16_t columnId,
                         const wxString& field, const wxString& reportVariable,
                         std::uint16_t defaultSortOrder, std::uint16_t sortState)
    : m_nHeadingId(headingId), m_nWidth(width), m_nColumnId(columnId), m_nSortState(sortState),
      m_nDefaultSortOrder(defaultSortOrder), m_strField(field), m_strReportVariable(reportVariable) {}

CColumnInfo::CColumnInfo(const CColumnInfo& other) : archive::Serializable() {
    CopyFrom(other);
}

CColumnInfo::~CColumnInfo() = default;

CColumnInfo& CColumnInfo::CopyFrom(const CColumnInfo& source) {
    m_nHeadingId = source.m_nHeadingId;
    m_nWidth = source.m_nWidth;
    m_nColumnId = source.m_nColumnId;
    m_nSortState = source.m_nSortState;
    m_nDefaultSortOrder = source.m_nDefaultSortOrder;
    m_nReserved = source.m_nReserved;
    m_lReserved1 = source.m_lReserved1;
    m_lReserved2 = source.m_lReserved2;
    m_lReserved3 = source.m_lReserved3;
    m_strField = source.m_strField;
    m_strReportVariable = source.m_strReportVariable;
    return *this;
}

// The main key is the first that applies: the record set's own sort name, the manufacturer's name,
// the asset number pair, the field text. Column 24 in state 2, sorted by manufacturer and without
// a sort name, gives " ORDER BY [Manufacturers].[CompanyName] DESC" and then the secondary keys.
wxString CColumnInfo::GetOrderBy(CDisplayRecord* record) const {
    wxString clause = " ORDER BY ";
    wxString key;
    if (record)
        key = record->GetSortColumnName(m_nColumnId);
    if (!key.empty()) {
        clause += key;
    } else if (record && m_nColumnId == kCompanyColumn && record->SortsCompanyByManufacturer()) {
        clause += "[Manufacturers].[CompanyName]";
    } else if (m_nColumnId == kAssetNumberColumn) {
        // VAL compares the leading digits as a number, so 9 comes before 10, and the text breaks
        // ties such as 10A and 10B. DESC binds to a single key, so it stands after both.
        clause += m_nSortState == 2 ? "VAL(AssetNum) DESC, AssetNum DESC" : "VAL(AssetNum), AssetNum";
    } else {
        clause += m_strField;
    }
    if (m_nSortState == 2 && m_nColumnId != kAssetNumberColumn)
        clause += " DESC";
    if (!record)
        return clause;

    // Secondary keys, ascending. A record set without a key column name adds none: a bare ","
    // would end the statement in a syntax error.
    auto addKey = [&](FieldCode code) {
        const wxString name = record->GetColumnName(code);
        if (!name.empty())
            clause += "," + name;
    };
    // The description is not added again when it is the sort column itself.
    if (m_nColumnId != kDescriptionCode)
        addKey(kDescriptionCode);
    if (m_nColumnId != kCategoryCode)
        addKey(kCategoryCode);
    addKey(kKeyCode);
    return clause;
}

void CColumnInfo::ToggleSortOrder() {
    m_nSortState = m_nSortState == 1 ? 2 : 1;
}

wxString CColumnInfo::GetCaption(ColumnLayoutHost& host) const {
    return host.GetFieldCaption(m_nHeadingId, 0);
}

// The row's data is a bare pointer to this definition, which must outlive the row.
void CColumnInfo::InsertIntoList(int index, IColumnRowList& list, ColumnLayoutHost& host) {
    if (index == -1)
        index = list.GetItemCount();
    const int row = list.InsertItem(index, wxString::Format("%d", int(m_nWidth)), 0);
    if (row < 0)
        return;
    list.SetItemText(row, 1, GetCaption(host));
    list.SetItemData(row, this);
}

// A width of 75 with factor 1.25 is 93.75 and gives 93. The product must stay below 65536 to fit
// the result.
std::uint16_t CColumnInfo::GetScaledWidth(float factor) const {
    const float scaled = static_cast<float>(m_nWidth) * factor;
    return static_cast<std::uint16_t>(scaled);
}

const archive::RuntimeClass& CColumnInfo::GetThisClass() {
    static const archive::RuntimeClass runtimeClass{"CColumnInfo", kSchema, &CColumnInfo::CreateObject};
    return runtimeClass;
}

std::unique_ptr<archive::Serializable> CColumnInfo::CreateObject() {
    return std::make_unique<CColumnInfo>();
}

const archive::RuntimeClass& CColumnInfo::GetRuntimeClass() const {
    return GetThisClass();
}

// The values are written without names, so the reads must keep the order and sizes of the writes.
// The signed fields pass through unsigned ones with their bits unchanged: -1 goes out as
// 0xFFFFFFFF and comes back as -1.
void CColumnInfo::Serialize(archive::Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteWord(m_nHeadingId);
        ar.WriteWord(m_nWidth);
        ar.WriteWord(m_nColumnId);
        ar.WriteWord(m_nSortState);
        ar.WriteString(m_strField);
        ar.WriteWord(m_nDefaultSortOrder);
        ar.WriteWord(m_nReserved);
        ar.WriteDWord(static_cast<std::uint32_t>(m_lReserved1));
        ar.WriteDWord(static_cast<std::uint32_t>(m_lReserved2));
        ar.WriteDWord(static_cast<std::uint32_t>(m_lReserved3));
        ar.WriteString(m_strReportVariable);
    } else {
        m_nHeadingId = ar.ReadWord();
        m_nWidth = ar.ReadWord();
        m_nColumnId = ar.ReadWord();
        m_nSortState = ar.ReadWord();
        m_strField = ar.ReadString();
        m_nDefaultSortOrder = ar.ReadWord();
        m_nReserved = ar.ReadWord();
        m_lReserved1 = static_cast<std::int32_t>(ar.ReadDWord());
        m_lReserved2 = static_cast<std::int32_t>(ar.ReadDWord());
        m_lReserved3 = static_cast<std::int32_t>(ar.ReadDWord());
        m_strReportVariable = ar.ReadString();
    }
}
