/*
 * Binds an item row of an ADO recordset to fixed member buffers and derives an assigned-to text
 * and a picture path from them. The constructor runs through the shared column list to fill the
 * binding table, closes it and then clears the buffers through the same list. GetADOBindingEntries
 * hands out that table, and the two derived texts read whatever row the buffers hold at the time
 * of the call.
 */
#include "domain/reports/feed/AdoItemsSet.h"

#include "data/datafile/DataFileApp.h"
#include "records/items/ItemPictureFiles.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/AdoNamesById.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupSet.h"

#include <algorithm>
#include <cstring>
#include <wx/log.h>

namespace {

// The framework's Null stand-in of a long column.
constexpr std::int32_t kPseudoNullLong = 0x4A4D4120;

// The key columns that the report path never writes back through the binding.
bool IsReadOnlyColumn(const char* column) {
    // The comparison is exact and case-sensitive. A long column not listed here is bound as
    // writable, since Add passes the negated result as the last argument.
    static const char* const keys[] = {"ID",        "RoomID",         "CategoryID",     "LocationID",
                                       "CompanyID", "DealerId",       "CustomerID",     "InsurerID",
                                       "DepMethod", "DisposalMethod", "CompanyClientID"};
    for (const char* key : keys)
        if (std::strcmp(column, key) == 0)
            return true;
    return false;
}

// The binding table in the order the columns are added; each entry gets its own status word.
class EntryBuilder {
public:
    EntryBuilder(ADO_BINDING_ENTRY* entries, std::uint32_t* status) : m_entries(entries), m_status(status) {}

    // The buffer's type picks the overload: 32 bits bind as an integer, a double as a date, 64
    // bits as currency, 16 bits as a yes/no. Entry and status word share the index m_next, so it
    // rises only after the bind call.
    void Add(const char* column, std::int32_t& buffer) {
        m_entries[m_next] = AdoBindInteger(column, buffer, m_status[m_next], !IsReadOnlyColumn(column));
        ++m_next;
    }
    void Add(const char* column, double& buffer) {
        m_entries[m_next] = AdoBindDate(column, buffer, m_status[m_next], true);
        ++m_next;
    }
    void Add(const char* column, std::int64_t& buffer) {
        m_entries[m_next] = AdoBindCurrency(column, buffer, m_status[m_next], true);
        ++m_next;
    }
    void Add(const char* column, std::int16_t& buffer) {
        m_entries[m_next] = AdoBindBoolean(column, buffer, m_status[m_next], true);
        ++m_next;
    }
    template <std::size_t Units> void Add(const char* column, char16_t (&buffer)[Units]) {
        // The size comes from the array type: 4096 units are 8192 bytes and bind as
        // adLongVarWChar, while 50 units are 100 bytes and bind as adVarWChar.
        const int type = Units * sizeof(char16_t) == 8192 ? adLongVarWChar : adVarWChar;
        m_entries[m_next] =
            AdoBindText(column, type, buffer, Units * sizeof(char16_t), m_status[m_next], true);
        ++m_next;
    }
    // The empty entry ends the table. It takes the extra slot of m_entries and does not raise
    // m_next, so Count leaves it out.
    void Close() { m_entries[m_next] = ADO_BINDING_ENTRY{}; }
    int Count() const { return m_next; }

private:
    ADO_BINDING_ENTRY* m_entries;
    std::uint32_t* m_status;
    int m_next = 0;
};

template <typename T> void ClearBuffer(T& value) {
    value = 0;
}
template <std::size_t Units> void ClearBuffer(char16_t (&text)[Units]) {
    // Ends the text at its first unit; the units behind it keep their old content.
    text[0] = 0;
}

} // namespace

CADOItemsSet::CADOItemsSet(CADODatabase* database) : CADORecordset(database) {
    wxLogDebug("New CADOItemsSet");
    EntryBuilder builder(m_entries, m_FieldStatus);
#define ASSETS_JOINED(member, name, table) builder.Add(name, m_##member);
// The position test filters the Assets columns, while the joined names are bound without a test.
#define ASSETS_COLUMN(member, name, kind, sqlType, position, initial)                                        \
    if (ado_items::IsBoundColumn(name, position))                                                            \
        builder.Add(name, m_##member);
#include "data/datafile/AssetsColumns.inc"
#undef ASSETS_COLUMN
#undef ASSETS_JOINED
    builder.Close();
    wxASSERT(builder.Count() == kBoundColumns);
    ClearBuffers();
}

CADOItemsSet::~CADOItemsSet() = default;

wxString CADOItemsSet::GetSelectSQL() const {
    return ItemsSelectSQL();
}

// Also clears the members of columns that IsBoundColumn leaves out of the binding.
void CADOItemsSet::ClearBuffers() {
#define ASSETS_JOINED(member, name, table) ClearBuffer(m_##member);
#define ASSETS_COLUMN(member, name, kind, sqlType, position, initial) ClearBuffer(m_##member);
#include "data/datafile/AssetsColumns.inc"
#undef ASSETS_COLUMN
#undef ASSETS_JOINED
    std::fill(std::begin(m_FieldStatus), std::end(m_FieldStatus), 0u);
}

const ADO_BINDING_ENTRY* CADOItemsSet::GetADOBindingEntries() {
    return m_entries;
}

wxString CADOItemsSet::GetAssignedToText() const {
    auto assigned = [](std::int32_t id) { return id != 0 && id != kPseudoNullLong; };
    CLookupApp* app = AfxGetLookupApp();
    // Without an application or database an assigned item gives an empty text, not its present
    // location.
    CADODatabase* database = app ? app->DataFile().GetAdoDatabase() : nullptr;
    wxString text;
    if (assigned(m_AssignedToEmployee)) {
        // An employee that is gone gives an empty text; the customer is not asked then.
        if (database)
            ado_names::GetEmployeeNameADO(database, m_AssignedToEmployee, text);
        return text;
    }
    if (assigned(m_AssignedToCustomer)) {
        if (database)
            ado_names::GetCustomerNameADO(database, m_AssignedToCustomer, text);
        return text;
    }
    return AdoBufferText(m_PresentLocation);
}

wxString CADOItemsSet::GetImagePath(int pictureNumber) const {
    // m_ID comes from the buffer, so the path belongs to the row last read; after ClearBuffers the
    // ID is 0.
    return items::ItemPicturePath(CLookupSet::GetPicturesFolder(), m_ID, pictureNumber);
}
