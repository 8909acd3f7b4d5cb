/*
 * Connects the table of record kinds to the code that builds detail pages. Static builder objects
 * are put into the table by kind; a page request checks the record's real type, has the matching
 * function build the HTML and hands the text to the view. The page classes derive from the shared
 * sections, so a kind with its own page still answers for notebook rows, attachments and pictures.
 * Installing and removing run through one routine, which keeps the two in step.
 */
#include "domain/details/DetailPageSections.h"

#include "domain/details/DetailsView.h"
#include "domain/details/ItemDetailPage.h"
#include "domain/details/LookupDetailPages.h"
#include "domain/details/RecordSections.h"
#include "records/items/ItemsSet.h"
#include "records/lookups/CategoriesSet.h"
#include "records/lookups/ContactSet.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/LocationTableSet.h"
#include "records/lookups/ManufacturersSet.h"
#include "records/lookups/VehicleSet.h"

namespace details {

namespace {

class ItemPage : public DetailPageSections {
public:
    // A record that is not an items set shows nothing and leaves the view as it was. The page is
    // built before ShowPage tests the view, so a null view still costs the whole build.
    void ShowDetailPage(CDisplayRecord& record, CDetailsView* view) override {
        if (auto* item = dynamic_cast<CItemsSet*>(&record))
            ShowPage(view, BuildItemPageHtml(*item, false));
    }
    bool HasPageFile() const override { return true; }
    wxString WriteHtmlFile(CDisplayRecord& record, wxString& page) override {
        auto* item = dynamic_cast<CItemsSet*>(&record);
        return item ? WriteItemHtmlFile(*item, page) : wxString();
    }
    wxString BuildThumbnailLinksHtml(CDisplayRecord& record, int width, bool cells, bool bareNames) override {
        auto* item = dynamic_cast<CItemsSet*>(&record);
        return item ? BuildItemThumbnailLinksHtml(*item, width, cells, bareNames) : wxString();
    }
};

// The page of a lookup kind: its record set's page built by `Build`.
template <class Set, wxString (*Build)(Set&)> class LookupPage : public DetailPageSections {
public:
    // Build is a template argument, so the page objects below hold no data and differ only by
    // type. A record that is neither a Set nor derived from it is ignored.
    void ShowDetailPage(CDisplayRecord& record, CDetailsView* view) override {
        if (auto* set = dynamic_cast<Set*>(&record))
            ShowPage(view, Build(*set));
    }
};

DetailPageSections g_sections;
ItemPage g_itemPage;
LookupPage<CContactSet, BuildContactPageHtml> g_contactPage;
LookupPage<CEmployeesSet, BuildEmployeePageHtml> g_employeePage;
LookupPage<CVehicleSet, BuildVehiclePageHtml> g_vehiclePage;
LookupPage<CCategoriesSet, BuildCategoryPageHtml> g_categoryPage;
LookupPage<CLocationTableSet, BuildLocationPageHtml> g_locationPage;

// These kinds share g_contactPage, which casts to CContactSet; a kind added here needs a set class
// derived from that, or nothing is shown for it.
constexpr int kContactKinds[] = {CCustomersSet::kListKind, CDealersSet::kListKind, CManufacturersSet::kListKind,
                                 CInsurersSet::kListKind};

void PutPages(RecordKindTable& kinds, bool installed) {
    // Removing stores a null builder under the same kind, so a kind added to the list below is
    // installed and removed alike.
    const auto put = [&](int kind, RecordPageBuilder& page) { kinds.PutPage(kind, installed ? &page : nullptr); };
    put(RecordKindTable::kEveryKind, g_sections);
    put(CItemsSet::kListKind, g_itemPage);
    for (int kind : kContactKinds)
        put(kind, g_contactPage);
    put(CEmployeesSet::kListKind, g_employeePage);
    put(CVehicleSet::kListKind, g_vehiclePage);
    put(CCategoriesSet::kListKind, g_categoryPage);
    put(CLocationTableSet::kListKind, g_locationPage);
}

} // namespace

wxString DetailPageSections::AppendNotebookRowHtml(CDisplayRecord& record, CNotebookItemSet& entry) {
    return record_sections::NotebookRowHtml(record, entry);
}

// The namespace qualifier matters here and for the images and the attachment table: an unqualified
// call would find the member of the same name.
wxString DetailPageSections::BuildAttachmentsHtml(CDisplayRecord& record, bool& found, long ownerType,
                                                  long ownerId) {
    return record_sections::BuildAttachmentsHtml(record, found, ownerType, ownerId);
}

wxString DetailPageSections::BuildImagesHtml(CDisplayRecord& record, int width, int count) {
    return record_sections::BuildImagesHtml(record, width, count);
}

wxString DetailPageSections::BuildAttachmentsTable(CDisplayRecord& record, const wxString& title, bool& found,
                                                   long ownerType, long ownerId, bool fileLinks) {
    return record_sections::BuildAttachmentsTable(record, title, found, ownerType, ownerId, fileLinks);
}

wxString DetailPageSections::BuildNotebookTableHtml(CDisplayRecord& record, long ownerId, long recordKind,
                                                    bool isItem, bool& found) {
    record_sections::NotebookOwner owner;
    owner.parentId = ownerId;
    owner.recordKind = recordKind;
    owner.isItem = isItem;
    // The 0 stands where the item page hands over the length of the page built so far.
    return record_sections::NotebookTableHtml(record, owner, 0, found);
}

void PutDetailPageSections(RecordKindTable& kinds) {
    PutPages(kinds, true);
}

void RemoveDetailPageSections(RecordKindTable& kinds) {
    PutPages(kinds, false);
}

} // namespace details
