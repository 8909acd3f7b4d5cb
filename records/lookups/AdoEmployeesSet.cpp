/*
 * Holds one employee row at a time in fixed buffers for the reports. The constructor builds a
 * fixed list that ties each column to its member and to one slot of the shared m_Status array, and
 * GetADOBindingEntries hands that list to the binding layer. The picture path is then worked out
 * from the bound key, so it is meaningful only once a row has been read.
 */
#include "records/lookups/AdoEmployeesSet.h"

#include "records/lookups/EmployeesSet.h"
#include "records/lookups/LookupSet.h"

#include <algorithm>
#include <wx/log.h>

// The position in this list and the index into m_Status go together: the key uses slot 0, the
// notes slot 20, and CompanyClientID slot 24, the last of the 25. A new column needs its own slot
// and a larger kBoundColumns, which also sizes m_entries with one place more for the closing empty
// entry. The last argument is false for the key, LocationID and DeptID, which are therefore
// read-only.
CADOEmployeesSet::CADOEmployeesSet(CADODatabase* database)
    : CADORecordset(database), m_entries{
                                   AdoBindInteger("EmployeeID", m_EmployeeID, m_Status[0], false),
                                   AdoBindVarWChar("EmployeeNumber", m_EmployeeNumber, m_Status[1], true),
                                   AdoBindVarWChar("LastName", m_LastName, m_Status[2], true),
                                   AdoBindVarWChar("FirstName", m_FirstName, m_Status[3], true),
                                   AdoBindVarWChar("Middle", m_Middle, m_Status[4], true),
                                   AdoBindVarWChar("Title", m_Title, m_Status[5], true),
                                   AdoBindVarWChar("TitleOf", m_TitleOf, m_Status[6], true),
                                   AdoBindDate("BirthDate", m_BirthDate, m_Status[7], true),
                                   AdoBindInteger("LocationID", m_LocationID, m_Status[8], false),
                                   AdoBindInteger("DeptID", m_DeptID, m_Status[9], false),
                                   AdoBindDate("HireDate", m_HireDate, m_Status[10], true),
                                   AdoBindVarWChar("Address", m_Address, m_Status[11], true),
                                   AdoBindVarWChar("City", m_City, m_Status[12], true),
                                   AdoBindVarWChar("Region", m_Region, m_Status[13], true),
                                   AdoBindVarWChar("PostalCode", m_PostalCode, m_Status[14], true),
                                   AdoBindVarWChar("Country", m_Country, m_Status[15], true),
                                   AdoBindVarWChar("HomePhone", m_HomePhone, m_Status[16], true),
                                   AdoBindVarWChar("CellPhone", m_CellPhone, m_Status[17], true),
                                   AdoBindVarWChar("Extension", m_Extension, m_Status[18], true),
                                   AdoBindVarWChar("DirectLine", m_DirectLine, m_Status[19], true),
                                   AdoBindLongVarWChar("Notes", m_Notes, m_Status[20], true),
                                   AdoBindInteger("ReportsTo", m_ReportsTo, m_Status[21], true),
                                   AdoBindVarWChar("Email", m_Email, m_Status[22], true),
                                   AdoBindDate("ReleaseDate", m_ReleaseDate, m_Status[23], true),
                                   AdoBindInteger("CompanyClientID", m_CompanyClientID, m_Status[24], true),
                                   ADO_BINDING_ENTRY{},
                               } {
    wxLogDebug("New CADOEmployeesSet");
}

CADOEmployeesSet::~CADOEmployeesSet() = default;

// Sharing the statement with the employees set keeps both on the same rows and column names; the
// names bound in the constructor must stay among the columns it returns.
wxString CADOEmployeesSet::GetSelectSQL(bool) const {
    return EmployeesSelectSQL();
}

void CADOEmployeesSet::ClearBuffers() {
    // The arrays differ in length but all decay to pointers, so one loop serves the 17 texts. A
    // text column added to the list above must be added here too, or it keeps the text of an
    // earlier row.
    for (char16_t* text : {m_EmployeeNumber, m_LastName, m_FirstName, m_Middle, m_Title, m_TitleOf, m_Address,
                           m_City, m_Region, m_PostalCode, m_Country, m_HomePhone, m_CellPhone, m_Extension,
                           m_DirectLine, m_Email, m_Notes})
        text[0] = 0;
    m_EmployeeID = m_LocationID = m_DeptID = m_ReportsTo = m_CompanyClientID = 0;
    // 0 is also a valid OLE date, 30 December 1899, so code that must tell a Null date from a real
    // one has to look at the status word and not at the value.
    m_BirthDate = m_HireDate = m_ReleaseDate = 0;
    std::fill(std::begin(m_Status), std::end(m_Status), 0u);
}

wxString CADOEmployeesSet::GetImagePath(int pictureNumber) const {
    return LookupImagePath(CEmployeesSet::kPicturePrefix, m_EmployeeID, pictureNumber);
}

const ADO_BINDING_ENTRY* CADOEmployeesSet::GetADOBindingEntries() {
    return m_entries;
}
