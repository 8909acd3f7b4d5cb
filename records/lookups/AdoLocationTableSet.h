#pragma once
// CADOLocationTableSet: the BrindleLocations table on the report path, read by the report run
// through a bound record (open on GetSelectSQL, clear, bind, then move through the rows). Its
// buffers cover every column of the table; the report reads the name, notes, number or code,
// barcode, the key and the kind.
#include "platform/ado/AdoRecordBinding.h"
#include "platform/ado/AdoRecordset.h"

#include <cstdint>
#include <wx/string.h>

class CADOLocationTableSet : public CADORecordBinding, public CADORecordset {
public:
    explicit CADOLocationTableSet(CADODatabase* database = nullptr);
    ~CADOLocationTableSet() override;

    // "SELECT * FROM BrindleLocations" for either flag.
    wxString GetSelectSQL(bool flag = false) const;
    // Empties the texts and sets the date, the numbers and every status to 0.
    void ClearBuffers();
    // The file of picture n of the bound location.
    wxString GetImagePath(int pictureNumber) const;
    // True when the bound Type is 0, the kind of every location the user makes.
    bool IsRegularLocation() const { return m_Type == 0; }
    const ADO_BINDING_ENTRY* GetADOBindingEntries() override { return m_entries; }

    char16_t m_LocationName[50] = {};
    char16_t m_LocationNotes[255] = {};
    std::int32_t m_Type = 0;
    char16_t m_Author[50] = {};
    double m_DateCreated = 0;
    std::int32_t m_LocationID = 0;
    char16_t m_NumberOrCode[50] = {};
    std::int32_t m_CompanyClientID = 0;
    char16_t m_LocationBarcode[100] = {};
    std::int32_t m_ImportID = 0;

    std::uint32_t m_LocationNameStatus = 0, m_LocationNotesStatus = 0, m_TypeStatus = 0, m_AuthorStatus = 0,
                  m_DateCreatedStatus = 0, m_LocationIDStatus = 0, m_NumberOrCodeStatus = 0,
                  m_CompanyClientIDStatus = 0, m_LocationBarcodeStatus = 0, m_ImportIDStatus = 0;

private:
    ADO_BINDING_ENTRY m_entries[11];
};
