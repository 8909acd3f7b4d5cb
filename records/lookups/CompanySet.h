#pragma once
// The company record: the owner of the inventory and the company-wide settings, kept in the
// first row (in table order) of CompanyInfo. CCompanySet is the record set over the table;
// CCompanyInfo is the copy of the row that the application holds for the whole run, from which
// everything else reads the company settings.
//
// Lists kept in one text column (StatusStrings, SectionStrings, AddAssetGeneralNotToShow) hold
// entries each followed by ";"; readers split at ";" and skip empty parts.
#include "platform/dao/DaoRecordset.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class CDaoDatabase;

class CCompanySet : public CDaoRecordset {
public:
    static constexpr int kFieldCount = 21;
    static constexpr long kDefaultFiscalYearStart = 1;
    static constexpr long kDefaultPartialYearConvention = 3; // half month

    explicit CCompanySet(CDaoDatabase* database);
    ~CCompanySet() override;

    wxString GetDefaultSQL() override { return "[CompanyInfo]"; }
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    // Opens the whole table (when closed) and starts an edit of the first row. False for an
    // empty table (the set stays open, no edit started) or after a reported error.
    bool OpenForEdit();
    // Writes the edit; false after a reported error.
    bool UpdateWithReport();

    long m_AutoID = 0;
    long m_CompanyClientID = 0;
    long m_FiscalYearStart = kDefaultFiscalYearStart;
    long m_PartialYearConvention = kDefaultPartialYearConvention;
    bool m_GenerateAssetNumber = false;
    wxString m_CompanyName;
    wxString m_Address1;
    wxString m_Address2;
    wxString m_City;
    wxString m_Region;
    wxString m_PostalCode;
    wxString m_Country;
    wxString m_Phone;
    wxString m_Fax;
    wxString m_Email;
    wxString m_LogoPath;
    wxString m_AssetPrefix;
    wxString m_StatusStrings;
    wxString m_SectionStrings;
    wxString m_AddAssetGeneralNotToShow;
    wxString m_AddAssetAdditionalNotToShow;
};

class CCompanyInfo {
public:
    // Copies the current row of the set (every column but AutoID).
    void CopyFromSet(const CCompanySet* set);
    // Reads the first row of CompanyInfo on the application's database. False after a
    // reported error, the record keeping what it held.
    bool Load();
    // The entries of a ";"-terminated list, empty parts skipped.
    static wxArrayString SplitList(const wxString& list);

    long m_CompanyClientID = 0;
    wxString m_CompanyName;
    wxString m_Address1;
    wxString m_Address2;
    wxString m_City;
    wxString m_Region;
    wxString m_PostalCode;
    wxString m_Country;
    wxString m_Phone;
    wxString m_Fax;
    wxString m_Email;
    wxString m_LogoPath;
    wxString m_AssetPrefix;
    wxString m_StatusStrings;
    wxString m_SectionStrings;
    wxString m_GeneralNotToShow;
    wxString m_AdditionalNotToShow;
    bool m_GenerateAssetNumber = false;
    long m_FiscalYearStart = 0;
    long m_PartialYearConvention = 0;
};
