/*
 * Holds one row at a time of the customers, dealers, insurers or manufacturers table in fixed
 * buffers for the reports. The base class does nearly all the work: it owns the common columns,
 * the list that ties each column to its buffer and status word, and the clearing. A derived class
 * chooses its table by passing in the table info, which supplies the table name, the column names
 * that differ and the picture prefix. Only the customers set goes further, adding one column
 * through the two virtual methods it overrides.
 */
#include "records/lookups/AdoContactSets.h"

#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/LookupSet.h"
#include "records/lookups/ManufacturersSet.h"

#include <wx/log.h>

namespace {

// Taking the array by reference lets one helper serve both the 50-unit texts and the 4096-unit
// notes. Only the first unit is set to 0; the units after it keep their old content, so a reader
// must stop at the ending 0.
template <std::size_t Units> void ClearText(char16_t (&buffer)[Units], std::uint32_t& status) {
    buffer[0] = 0;
    status = 0;
}

} // namespace

// The table info is kept by reference and read again later, so it must outlive the set.
CADOContactSet::CADOContactSet(CADODatabase* database, const ContactTableInfo& table)
    : CADORecordset(database), m_table(table) {}

CADOContactSet::~CADOContactSet() = default;

wxString CADOContactSet::GetSelectSQL(bool) const {
    return LookupListSelect(m_table.table);
}

void CADOContactSet::ClearBuffers() {
    m_ID = 0;
    m_IDStatus = 0;
    ClearText(m_Name, m_NameStatus);
    ClearText(m_Email1, m_Email1Status);
    ClearText(m_Email2, m_Email2Status);
    ClearText(m_Address, m_AddressStatus);
    ClearText(m_City, m_CityStatus);
    ClearText(m_PostalCode, m_PostalCodeStatus);
    ClearText(m_Region, m_RegionStatus);
    ClearText(m_WebSite, m_WebSiteStatus);
    ClearText(m_ContactName, m_ContactNameStatus);
    ClearText(m_ContactTitle, m_ContactTitleStatus);
    ClearText(m_Phone, m_PhoneStatus);
    ClearText(m_Fax, m_FaxStatus);
    ClearText(m_Country, m_CountryStatus);
    ClearText(m_Notes, m_NotesStatus);
}

// The path is built from m_ID, so a row must be bound first; after ClearBuffers the key is 0.
wxString CADOContactSet::GetImagePath(int pictureNumber) const {
    return LookupImagePath(m_table.picturePrefix, m_ID, pictureNumber);
}

const ADO_BINDING_ENTRY* CADOContactSet::GetADOBindingEntries() {
    // The list is built here and not in the constructor, because a virtual call made while the
    // base is being constructed would not reach the derived AppendExtraEntries, and the customers'
    // company column would be left out. Later calls return the same list.
    if (m_entries.empty()) {
        // Column names that differ between the tables come from the table's info; the key is
        // read-only, the texts may be written back.
        m_entries = {
            AdoBindInteger(m_table.keyColumn, m_ID, m_IDStatus, false),
            AdoBindVarWChar(m_table.nameColumn, m_Name, m_NameStatus, true),
            AdoBindVarWChar("WebSite", m_WebSite, m_WebSiteStatus, true),
            AdoBindVarWChar(m_table.email1Column, m_Email1, m_Email1Status, true),
            AdoBindVarWChar(m_table.email2Column, m_Email2, m_Email2Status, true),
            AdoBindVarWChar("Phone", m_Phone, m_PhoneStatus, true),
            AdoBindVarWChar("ContactName", m_ContactName, m_ContactNameStatus, true),
            AdoBindVarWChar("ContactTitle", m_ContactTitle, m_ContactTitleStatus, true),
            AdoBindVarWChar("Address", m_Address, m_AddressStatus, true),
            AdoBindVarWChar("City", m_City, m_CityStatus, true),
            AdoBindVarWChar("Region", m_Region, m_RegionStatus, true),
            AdoBindVarWChar("PostalCode", m_PostalCode, m_PostalCodeStatus, true),
            AdoBindVarWChar("Country", m_Country, m_CountryStatus, true),
            AdoBindVarWChar("Fax", m_Fax, m_FaxStatus, true),
            AdoBindVarWChar("Notes", m_Notes, m_NotesStatus, true),
        };
        AppendExtraEntries(m_entries);
        // The empty entry closes the list, so it has to follow the extra ones: 15 common entries
        // and this one make 16, or 17 for the customers.
        m_entries.push_back(ADO_BINDING_ENTRY{});
    }
    return m_entries.data();
}

void CADOContactSet::AppendExtraEntries(std::vector<ADO_BINDING_ENTRY>&) {}

CADOCustomersSet::CADOCustomersSet(CADODatabase* database)
    : CADOContactSet(database, CCustomersSet::TableInfo()) {
    wxLogDebug("New CADOCustomersSet");
}

CADOCustomersSet::~CADOCustomersSet() = default;

void CADOCustomersSet::ClearBuffers() {
    // The base knows nothing of the company buffer, so both steps are needed to leave no text of
    // an earlier row.
    CADOContactSet::ClearBuffers();
    ClearText(m_CompanyName, m_CompanyNameStatus);
}

void CADOCustomersSet::AppendExtraEntries(std::vector<ADO_BINDING_ENTRY>& entries) {
    // Add only real columns here: the base appends the closing entry afterwards, and an empty one
    // in between would end the list early.
    entries.push_back(AdoBindVarWChar("CompanyName", m_CompanyName, m_CompanyNameStatus, true));
}

CADOVendorsSet::CADOVendorsSet(CADODatabase* database) : CADOContactSet(database, CDealersSet::TableInfo()) {
    wxLogDebug("New CADOVendorsSet");
}

CADOVendorsSet::~CADOVendorsSet() = default;

CADOInsurersSet::CADOInsurersSet(CADODatabase* database)
    : CADOContactSet(database, CInsurersSet::TableInfo()) {
    wxLogDebug("New CADOInsurersSet");
}

CADOInsurersSet::~CADOInsurersSet() = default;

CADOManufacturersSet::CADOManufacturersSet(CADODatabase* database)
    : CADOContactSet(database, CManufacturersSet::TableInfo()) {
    wxLogDebug("New CADOManufacturersSet");
}

CADOManufacturersSet::~CADOManufacturersSet() = default;
