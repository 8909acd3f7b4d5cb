/*
 * Reads the company record, keeps a copy of it in memory and passes parts of it on to the running
 * application. CCompanySet exchanges the columns of a CompanyInfo row, and CCompanyInfo holds the
 * copied values so that they outlive the recordset. CLookupApp owns one such copy, created on
 * first use. Whenever that copy is loaded or replaced, the asset prefix, the section and status
 * lists and the depreciation settings are published from it. Editing goes through the set itself:
 * open it for edit, change its members, then update.
 */
#include "records/lookups/CompanySet.h"

#include "core/app/AppCore.h"
#include "data/datafile/DataFileApp.h"
#include "data/datafile/ReportedOperations.h"
#include "data/depreciation/DepreciationSettings.h"
#include "platform/dao/DaoFieldExchange.h"
#include "platform/dao/DaoQueryDef.h"
#include "platform/jet/SqlQuoting.h"
#include "records/lookups/LookupApp.h"
#include "records/lookups/LookupItems.h"
#include "records/lookups/LookupSet.h"

#include <memory>
#include <wx/log.h>
#include <wx/tokenzr.h>

namespace {

// Every text is bound with a 255-character preallocation.
constexpr int kTextBufferChars = 255;

// The application's settings that come from the company record: the asset prefix, the section
// and status lists and the depreciation settings.
void PublishCompanySettings(CAppCore& core, CDataFileApp& dataFile, ILookupItems& items, CLookupApp& app,
                            const CCompanyInfo& info) {
    // These consumers receive their values here and do not follow later changes of `info`, so the
    // function has to run again after each change that should reach them.
    items.SetAssetPrefix(info.m_AssetPrefix);
    core.SetCompanySectionStrings(info.m_SectionStrings);
    app.SetCompanyStatusStrings(info.m_StatusStrings);
    CompanyDepreciationSettings values;
    values.FiscalYearStart = static_cast<int>(info.m_FiscalYearStart);
    values.PartialYearConvention = static_cast<int>(info.m_PartialYearConvention);
    // The application-wide settings object is changed in place, so the new values count for all
    // who use it.
    CCompanyDepreciationSettings& settings = CCompanyDepreciationSettings::Application();
    settings.Load(values);
    settings.AttachDatabase(dataFile.GetDatabase());
}

} // namespace

CCompanySet::CCompanySet(CDaoDatabase* database) : CDaoRecordset(database) {
    // Must equal the number of DFX calls in DoFieldExchange, now 21. A column added there needs a
    // higher count as well.
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenDynaset;
}

CCompanySet::~CCompanySet() = default;

void CCompanySet::DoFieldExchange(CDaoFieldExchange* pFX) {
    // Has to precede the DFX calls, which act on the field type set last.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[AutoID]", m_AutoID);
    DFX_Long(pFX, "[CompanyClientID]", m_CompanyClientID);
    DFX_Long(pFX, "[FiscalYearStart]", m_FiscalYearStart);
    DFX_Long(pFX, "[PartialYearConvention]", m_PartialYearConvention);
    DFX_Bool(pFX, "[GenerateAssetNumber]", m_GenerateAssetNumber);
    DFX_Text(pFX, "[CompanyName]", m_CompanyName, kTextBufferChars);
    DFX_Text(pFX, "[Address1]", m_Address1, kTextBufferChars);
    DFX_Text(pFX, "[Address2]", m_Address2, kTextBufferChars);
    DFX_Text(pFX, "[City]", m_City, kTextBufferChars);
    DFX_Text(pFX, "[Region]", m_Region, kTextBufferChars);
    DFX_Text(pFX, "[PostalCode]", m_PostalCode, kTextBufferChars);
    DFX_Text(pFX, "[Country]", m_Country, kTextBufferChars);
    DFX_Text(pFX, "[Phone]", m_Phone, kTextBufferChars);
    DFX_Text(pFX, "[Fax]", m_Fax, kTextBufferChars);
    DFX_Text(pFX, "[Email]", m_Email, kTextBufferChars);
    DFX_Text(pFX, "[LogoPath]", m_LogoPath, kTextBufferChars);
    DFX_Text(pFX, "[AssetPrefix]", m_AssetPrefix, kTextBufferChars);
    DFX_Text(pFX, "[StatusStrings]", m_StatusStrings, kTextBufferChars);
    DFX_Text(pFX, "[SectionStrings]", m_SectionStrings, kTextBufferChars);
    DFX_Text(pFX, "[AddAssetGeneralNotToShow]", m_AddAssetGeneralNotToShow, kTextBufferChars);
    DFX_Text(pFX, "[AddAssetAdditionalNotToShow]", m_AddAssetAdditionalNotToShow, kTextBufferChars);
}

// Starts an edit on the current row: the first one when the set is opened here, or wherever an
// already open set stands. False means an empty table or a reported failure, and then no edit is
// pending. After true, change the members and call UpdateWithReport.
bool CCompanySet::OpenForEdit() {
    return db::ReadReported(false, [&] {
        if (!IsOpen())
            Open(AFX_DAO_USE_DEFAULT_TYPE, wxString(), dbSeeChanges);
        if (IsEOF())
            return false;
        // Comes before the caller's changes to the members, because Update writes only what
        // belongs to a begun edit.
        Edit();
        return true;
    });
}

// Needs the edit begun by OpenForEdit, since DAO refuses an Update without one. The set stays open
// afterwards.
bool CCompanySet::UpdateWithReport() {
    return db::RunReported([&] { Update(); });
}

void CCompanyInfo::CopyFromSet(const CCompanySet* set) {
    // Without a set the values already held stay as they are.
    if (!set)
        return;
    m_CompanyClientID = set->m_CompanyClientID;
    m_CompanyName = set->m_CompanyName;
    m_Address1 = set->m_Address1;
    m_Address2 = set->m_Address2;
    m_City = set->m_City;
    m_Region = set->m_Region;
    m_PostalCode = set->m_PostalCode;
    m_Country = set->m_Country;
    m_Phone = set->m_Phone;
    m_Fax = set->m_Fax;
    m_Email = set->m_Email;
    m_LogoPath = set->m_LogoPath;
    m_AssetPrefix = set->m_AssetPrefix;
    m_StatusStrings = set->m_StatusStrings;
    m_SectionStrings = set->m_SectionStrings;
    m_GeneralNotToShow = set->m_AddAssetGeneralNotToShow;
    m_AdditionalNotToShow = set->m_AddAssetAdditionalNotToShow;
    m_GenerateAssetNumber = set->m_GenerateAssetNumber;
    m_FiscalYearStart = set->m_FiscalYearStart;
    m_PartialYearConvention = set->m_PartialYearConvention;
}

bool CCompanyInfo::Load() {
    CLookupApp* app = AfxGetLookupApp();
    if (!app)
        return false;
    // Without an open database the load fails quietly, before any recordset is made, and nothing
    // held here changes.
    if (!app->DataFile().GetDatabase())
        return false;
    auto set = std::make_unique<CCompanySet>(app->DataFile().GetDatabase());
    if (!db::RunReported([&] {
            set->Open(AFX_DAO_USE_DEFAULT_TYPE, wxString(), dbSeeChanges);
            // Copies the row the set stands on after opening, so with several company rows only
            // the first one delivered counts.
            CopyFromSet(set.get());
            set->Close();
        }))
        return false;
    // Only the application's own object publishes its values. Any other CCompanyInfo can be loaded
    // for reading without changing the settings in use.
    if (this == app->GetCompanyInfo())
        PublishCompanySettings(app->Core(), app->DataFile(), app->GetLookupItems(), *app, *this);
    return true;
}

wxArrayString CCompanyInfo::SplitList(const wxString& list) {
    wxArrayString entries;
    // The strtok mode skips empty parts, so "New;;Used;" gives "New" and "Used", and an empty list
    // gives no entries. Spaces around a part are kept.
    wxStringTokenizer parts(list, ";", wxTOKEN_STRTOK);
    while (parts.HasMoreTokens())
        entries.Add(parts.GetNextToken());
    return entries;
}

// Creates the object on first use, so the result is never null. The application keeps the
// ownership, and callers must not delete the pointer.
CCompanyInfo* CLookupApp::GetCompanyInfo() {
    if (!m_pCompanyInfo)
        m_pCompanyInfo = std::make_shared<CCompanyInfo>();
    return m_pCompanyInfo.get();
}

void CLookupApp::SetCompanyInfo(CCompanySet* set) {
    GetCompanyInfo()->CopyFromSet(set);
    // Runs even when `set` is null; the values held so far are then published again.
    PublishCompanySettings(m_core, m_dataFile, m_items, *this, *GetCompanyInfo());
}

// Writes the list held in memory, so m_StatusStrings must be changed before the call. A failure is
// reported but not returned to the caller.
void CLookupApp::SaveStatusStrings() {
    db::RunReported(m_dataFile, [&] {
        // No WHERE clause: every company row receives the list.
        const wxString sql = wxString("UPDATE [CompanyInfo]") +
                             " SET [StatusStrings] = " + jet::QuoteSqlText(GetCompanyInfo()->m_StatusStrings);
        wxLogTrace("stowly-lookups", "%s", sql);
        CDaoQueryDef query(m_dataFile.GetDatabase());
        query.Create(wxString(), sql);
        query.Execute(dbSeeChanges);
        query.Close();
    });
}
