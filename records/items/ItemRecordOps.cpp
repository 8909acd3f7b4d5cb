// The item record's small operations: the tests for warranty, lease and insurance data, the
// quantity reduction, the ID list text, the depreciation forwarders, the editor and page
// operations of the record base, and the picture file names.
#include "data/datafile/RecordKinds.h"
#include "data/datafile/ReportedOperations.h"
#include "platform/dao/DaoQueryDef.h"
#include "platform/ui/StringTable.h"
#include "records/items/ItemApp.h"
#include "records/items/ItemPictureFiles.h"
#include "records/items/ItemsSet.h"

namespace {

constexpr unsigned int IDS_ITEM_PROPERTIES = 927;

// The application's picture folder; none without an application.
wxString PicturesFolder() {
    CItemApp* app = AfxGetItemApp();
    return app ? app->GetImagesFolder() : wxString();
}

} // namespace

bool CItemsSet::HasWarranty() const {
    return m_WarrantyExpire.IsValid() || !m_WarrantyType.empty();
}

bool CItemsSet::HasLease() const {
    return m_LeaseBegin.IsValid() || m_LeaseEnd.IsValid() || !m_LeaseDesc.empty();
}

bool CItemsSet::HasInsurance() const {
    return m_InsuranceExpire.IsValid() || m_Want == 1 || !m_Policy.empty() || !m_InsurerName.empty();
}

bool CItemsSet::ReduceQuantity(long n) {
    // A Null quantity holds the pseudo-null value, which counts as none.
    const long current = m_Quantity == AFX_DAO_LONG_PSEUDO_NULL ? 0 : m_Quantity;
    m_Quantity = current - n;
    const wxString sql =
        wxString::Format("UPDATE [Assets] SET [Quantity] = %ld WHERE [ID] = %ld;", m_Quantity, m_ID);
    return db::RunReported([&] {
        CDaoQueryDef query(m_pDatabase);
        query.Create(wxString(), sql);
        query.Execute(dbSeeChanges);
        query.Close();
    });
}

wxString CItemsSet::GetIDListText() const {
    if (m_IDList.empty())
        return wxString();
    wxString text = "(";
    for (std::size_t i = 0; i < m_IDList.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += wxString::Format("%u", static_cast<unsigned>(m_IDList[i]));
    }
    return text + ")";
}

wxString CItemsSet::GetAssetNumberHeader() const {
    return m_AssetNum.empty() ? wxString() : "Asset#: " + m_AssetNum + " ";
}

void CItemsSet::SaveDepreciationSchedule() {
    m_DepreciationCalc.StoreSchedule();
}

void CItemsSet::ComputeDepreciation(bool store, bool allowPercentWithoutLife) {
    m_DepreciationCalc.Compute(store, allowPercentWithoutLife);
}

void CItemsSet::EditRecord(int startPage, long entryId) {
    // The editor loads the pictures itself; the record's cached ones would only be stale.
    ReleaseImages();
    RecordKinds().RunEditor(
        *this,
        {.caption = LoadStringResource(IDS_ITEM_PROPERTIES), .startPage = startPage, .entryId = entryId});
}

wxString CItemsSet::BuildImagesHtml(int width, int cellsFlag, int, int bareNamesFlag) {
    return RecordKinds().Page(m_nListKind).BuildThumbnailLinksHtml(*this, width, cellsFlag != 0,
                                                                  bareNamesFlag != 0);
}

wxString CItemsSet::GetImagePath(int pictureNumber) {
    return items::ItemPicturePath(PicturesFolder(), m_ID, pictureNumber);
}

wxString CItemsSet::GetThumbnailPath(int pictureNumber) {
    return items::ItemThumbnailPath(PicturesFolder(), m_ID, pictureNumber);
}

// ---- Printouts ----

void CItemsSet::PrintDepreciationData(int, double row, CPage* page, CPrintInfo* info) {
    RecordKinds().Printouts(m_nListKind).PrintDepreciationData(*this, row, page, info);
}
