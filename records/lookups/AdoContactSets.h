#pragma once
// The report twins of the four contact tables: CADOCustomersSet, CADOVendorsSet (the dealers),
// CADOInsurersSet and CADOManufacturersSet. Each is a record set of the report path that binds
// the table's columns into fixed buffers (the key, 49 characters of each text, 4095 of the
// notes), refilled on every move. The picture column is never bound.
//
// Use: construct on the report connection, Open on GetSelectSQL(), ClearBuffers, BindRecord
// with the twin itself, then read the buffers row by row. ADO errors reach the caller as
// CADOException.
#include "platform/ado/AdoRecordBinding.h"
#include "platform/ado/AdoRecordset.h"

#include <cstdint>
#include <vector>
#include <wx/string.h>

struct ContactTableInfo;

class CADOContactSet : public CADORecordBinding, public CADORecordset {
public:
    // Units of the text buffers: 100 bytes (49 characters and the ending 0), 8192 for the notes.
    static constexpr std::size_t kTextUnits = 50;
    static constexpr std::size_t kNotesUnits = 4096;

    ~CADOContactSet() override;

    // The table's list SELECT; the arguments do not change it.
    wxString GetSelectSQL(bool flag = false) const;
    // Empties every text buffer and sets the key and the status words to 0.
    virtual void ClearBuffers();
    // Picture n of the bound row, named as the DAO set names it.
    wxString GetImagePath(int pictureNumber) const;
    const ADO_BINDING_ENTRY* GetADOBindingEntries() override;

    std::int32_t m_ID = 0;
    char16_t m_Name[kTextUnits] = {};
    char16_t m_Email1[kTextUnits] = {};
    char16_t m_Email2[kTextUnits] = {};
    char16_t m_Address[kTextUnits] = {};
    char16_t m_City[kTextUnits] = {};
    char16_t m_PostalCode[kTextUnits] = {};
    char16_t m_Region[kTextUnits] = {};
    char16_t m_WebSite[kTextUnits] = {};
    char16_t m_ContactName[kTextUnits] = {};
    char16_t m_ContactTitle[kTextUnits] = {};
    char16_t m_Phone[kTextUnits] = {};
    char16_t m_Fax[kTextUnits] = {};
    char16_t m_Country[kTextUnits] = {};
    char16_t m_Notes[kNotesUnits] = {};

    std::uint32_t m_IDStatus = 0;
    std::uint32_t m_NameStatus = 0;
    std::uint32_t m_Email1Status = 0;
    std::uint32_t m_Email2Status = 0;
    std::uint32_t m_AddressStatus = 0;
    std::uint32_t m_CityStatus = 0;
    std::uint32_t m_PostalCodeStatus = 0;
    std::uint32_t m_RegionStatus = 0;
    std::uint32_t m_WebSiteStatus = 0;
    std::uint32_t m_ContactNameStatus = 0;
    std::uint32_t m_ContactTitleStatus = 0;
    std::uint32_t m_PhoneStatus = 0;
    std::uint32_t m_FaxStatus = 0;
    std::uint32_t m_CountryStatus = 0;
    std::uint32_t m_NotesStatus = 0;

protected:
    CADOContactSet(CADODatabase* database, const ContactTableInfo& table);
    // The entries of columns a table has beyond the common ones (none in the base).
    virtual void AppendExtraEntries(std::vector<ADO_BINDING_ENTRY>& entries);

private:
    const ContactTableInfo& m_table;
    std::vector<ADO_BINDING_ENTRY> m_entries; // built on first use, closed by an empty entry
};

class CADOCustomersSet : public CADOContactSet {
public:
    explicit CADOCustomersSet(CADODatabase* database);
    ~CADOCustomersSet() override;
    void ClearBuffers() override;

    // The customer's company: bound with the rest, though no report reads it.
    char16_t m_CompanyName[kTextUnits] = {};
    std::uint32_t m_CompanyNameStatus = 0;

protected:
    void AppendExtraEntries(std::vector<ADO_BINDING_ENTRY>& entries) override;
};

class CADOVendorsSet : public CADOContactSet {
public:
    explicit CADOVendorsSet(CADODatabase* database);
    ~CADOVendorsSet() override;
};

class CADOInsurersSet : public CADOContactSet {
public:
    explicit CADOInsurersSet(CADODatabase* database);
    ~CADOInsurersSet() override;
};

class CADOManufacturersSet : public CADOContactSet {
public:
    explicit CADOManufacturersSet(CADODatabase* database);
    ~CADOManufacturersSet() override;
};
