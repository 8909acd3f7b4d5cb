#include "records/lookups/LocationTableSet.h"

#include "app/CollectApp.h"
#include "app/ViewHint.h"
#include "platform/dao/DaoFieldExchange.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/StringTable.h"
#include "records/lookups/KeyedOpen.h"

#include <typeinfo>

CLocationTableSet::CLocationTableSet(CDaoDatabase* database) : CLookupSet(database) {
    m_nFields = kFieldCount;
    m_nDefaultType = dbOpenDynaset;
    m_nListKind = kListKind;
    m_DateCreated.SetStatus(COleDateTime::null);
}

CLocationTableSet::~CLocationTableSet() = default;

CLocationTableSet& CLocationTableSet::operator=(const CLocationTableSet& other) {
    if (this != &other)
        CopyColumnValues(other);
    return *this;
}

void CLocationTableSet::DoFieldExchange(CDaoFieldExchange* pFX) {
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[LocationID]", m_LocationID);
    DFX_Text(pFX, "[LocationName]", m_LocationName);
    DFX_Text(pFX, "[NumberOrCode]", m_NumberOrCode);
    DFX_Text(pFX, "[LocationNotes]", m_LocationNotes);
    DFX_Long(pFX, "[Type]", m_Type);
    DFX_Long(pFX, "[CompanyClientID]", m_CompanyClientID);
    DFX_Text(pFX, "[Author]", m_Author);
    DFX_Text(pFX, "[LocationBarcode]", m_LocationBarcode);
    DFX_DateTime(pFX, "[DateCreated]", m_DateCreated);
}

void CLocationTableSet::CopyColumnValues(const CDisplayRecord& other) {
    if (typeid(other) != typeid(*this))
        return;
    const auto& source = static_cast<const CLocationTableSet&>(other);
    m_LocationID = source.m_LocationID;
    m_LocationName = source.m_LocationName;
    m_NumberOrCode = source.m_NumberOrCode;
    m_LocationNotes = source.m_LocationNotes;
    m_Type = source.m_Type;
    m_CompanyClientID = source.m_CompanyClientID;
    m_Author = source.m_Author;
    m_LocationBarcode = source.m_LocationBarcode;
    m_DateCreated = source.m_DateCreated;
}

wxString CLocationTableSet::GetFieldText(FieldCode code) {
    switch (code) {
    case kFieldName:
        return m_LocationName;
    case kFieldNotes:
        return m_LocationNotes;
    case kFieldNumberOrCode:
        return m_NumberOrCode;
    default:
        return kUnknownFieldText;
    }
}

wxString CLocationTableSet::GetDisplayTitle() {
    return m_NumberOrCode.empty() ? m_LocationName : m_LocationName + " {" + m_NumberOrCode + "}";
}

wxString CLocationTableSet::GetColumnName(FieldCode code) {
    switch (code) {
    case -1:
        return "LocationID";
    case kFieldName:
        return "LocationName";
    default:
        return wxString();
    }
}

wxString CLocationTableSet::SortKeyColumns(const wxString& key) const {
    return key == "Location.Name" ? wxString("[LocationName]") : wxString();
}

void CLocationTableSet::EditRecord(int, long) {
    const wxString caption = LoadStringResource(IDS_EDITOR_CAPTION);
    ReleaseImages();
    RunKindEditor({caption}, view_hint::kShowCurrentAgain, nullptr);
}

wxString CLocationTableSet::DeleteUnusedStatement(const wxString& keyList) {
    return "DELETE * FROM [BrindleLocations] WHERE [LocationID] In (" + keyList + ");";
}

bool CLocationTableSet::OpenByID(long id) {
    return OpenLookupSetOnKey(*this, GetSelectSQL(), KeyCriterion(id));
}

bool CLocationTableSet::WriteRow(long id, const std::function<void()>& write) {
    try {
        if (!OpenTableAtKey(*this, KeyCriterion(id)))
            return false;
        Edit();
        write();
        Update();
        Close();
        return true;
    } catch (const CDaoException& e) {
        ReportDaoError(e);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
    }
    CloseQuietly();
    return false;
}

bool CLocationTableSet::UpdateLocation(long id, const wxString& name, const wxString& notes,
                                       const wxString& numberOrCode, const wxString& barcode) {
    return WriteRow(id, [&] {
        m_LocationName = name;
        m_LocationNotes = notes;
        m_NumberOrCode = numberOrCode;
        m_LocationBarcode = barcode;
    });
}

bool CLocationTableSet::SaveLocationType(long locationId, long type) {
    return WriteRow(locationId, [&] { m_Type = type; });
}

bool CLocationTableSet::AddLocation(const wxString& name, const wxString& numberOrCode,
                                    const std::optional<wxString>& author,
                                    const std::optional<wxString>& notes) {
    try {
        if (IsOpen())
            Close();
        Open(AFX_DAO_USE_DEFAULT_TYPE, wxString(), dbSeeChanges);
        AddNew();
        m_LocationName = name;
        m_NumberOrCode = numberOrCode;
        if (author)
            m_Author = *author;
        if (notes)
            m_LocationNotes = *notes;
        // A location added here is one of the user's own; without a type it would pass for a
        // special one.
        m_Type = LOCATION_TYPE_REGULAR;
        CCollectApp* app = AfxGetApp();
        m_CompanyClientID = app ? app->GetCurrentCompanyID() : 0;
        Update();
        Close();
        return true;
    } catch (const CDaoException& e) {
        ReportDaoError(e);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
    }
    CloseQuietly();
    return false;
}

bool CLocationTableSet::SaveAndClose() {
    try {
        Update();
        Close();
        return true;
    } catch (const CDaoException& e) {
        ReportDaoError(e);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
    }
    CloseQuietly();
    return false;
}
