#pragma once
// CADOEmployeesSet: the report twin of the employees set. It opens the same SELECT (the
// employees with their department's name joined in) and binds the 25 columns of Employees into
// fixed buffers, refilled on every move; the joined DeptName is not bound. Texts hold 49
// characters (the address 149, the e-mail address 254, the notes 4095); a Null date reads as 0
// with the Null status.
//
// Use: construct on the report connection, Open on GetSelectSQL(), ClearBuffers, BindRecord
// with the twin itself, then read the buffers row by row. ADO errors reach the caller as
// CADOException.
#include "platform/ado/AdoRecordBinding.h"
#include "platform/ado/AdoRecordset.h"

#include <cstdint>
#include <wx/string.h>

class CADOEmployeesSet : public CADORecordBinding, public CADORecordset {
public:
    static constexpr std::size_t kTextUnits = 50;     // 100 bytes
    static constexpr std::size_t kAddressUnits = 150; // 300 bytes
    static constexpr std::size_t kEmailUnits = 255;   // 510 bytes
    static constexpr std::size_t kNotesUnits = 4096;  // 8192 bytes
    static constexpr int kBoundColumns = 25;

    explicit CADOEmployeesSet(CADODatabase* database);
    ~CADOEmployeesSet() override;

    // The SELECT of the employees set, whatever the flag.
    wxString GetSelectSQL(bool flag = false) const;
    // Empties the text buffers and the notes, and sets the longs, the dates and the status
    // words to 0.
    void ClearBuffers();
    // Picture n of the bound employee, named as the employees set names it.
    wxString GetImagePath(int pictureNumber) const;
    const ADO_BINDING_ENTRY* GetADOBindingEntries() override;

    std::int32_t m_EmployeeID = 0;
    char16_t m_EmployeeNumber[kTextUnits] = {};
    char16_t m_LastName[kTextUnits] = {};
    char16_t m_FirstName[kTextUnits] = {};
    char16_t m_Middle[kTextUnits] = {};
    char16_t m_Title[kTextUnits] = {};   // the person's relation
    char16_t m_TitleOf[kTextUnits] = {}; // the person's title
    double m_BirthDate = 0;
    std::int32_t m_LocationID = 0;
    std::int32_t m_DeptID = 0;
    double m_HireDate = 0;
    char16_t m_Address[kAddressUnits] = {};
    char16_t m_City[kTextUnits] = {};
    char16_t m_Region[kTextUnits] = {};
    char16_t m_PostalCode[kTextUnits] = {};
    char16_t m_Country[kTextUnits] = {};
    char16_t m_HomePhone[kTextUnits] = {};
    char16_t m_CellPhone[kTextUnits] = {};
    char16_t m_Extension[kTextUnits] = {};
    char16_t m_DirectLine[kTextUnits] = {};
    char16_t m_Notes[kNotesUnits] = {};
    std::int32_t m_ReportsTo = 0;
    char16_t m_Email[kEmailUnits] = {};
    double m_ReleaseDate = 0;
    std::int32_t m_CompanyClientID = 0;

    // The status word of each bound column, in the order of the members above.
    std::uint32_t m_Status[kBoundColumns] = {};

private:
    ADO_BINDING_ENTRY m_entries[kBoundColumns + 1];
};
