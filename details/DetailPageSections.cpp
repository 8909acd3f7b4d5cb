/*
 * Connects the record base to the page builders. Calls for notebook rows, attachments and images
 * pass straight on to the shared record sections, while the page calls build the HTML for one kind
 * of record and hand it to the view. The object keeps no data of its own, so a single instance,
 * installed by the function at the end, can serve every record.
 */
#include "details/DetailPageSections.h"

#include "details/DetailsView.h"
#include "details/ItemDetailPage.h"
#include "details/LookupDetailPages.h"
#include "details/RecordSections.h"
#include "records/items/ItemsSet.h"

namespace details {

namespace {

// Only the item record calls the item hooks, with itself.
CItemsSet& AsItem(CDisplayRecord& record) {
    // The cast is unchecked, so the record must really be a CItemsSet; another kind would be
    // undefined behaviour.
    return static_cast<CItemsSet&>(record);
}

} // namespace

wxString DetailPageSections::AppendNotebookRowHtml(CDisplayRecord& record, CNotebookItemSet& entry) {
    return record_sections::NotebookRowHtml(record, entry);
}

wxString DetailPageSections::BuildAttachmentsHtml(CDisplayRecord& record, bool& found, long ownerType,
                                                  long ownerId) {
    // The qualifier is needed: unqualified, the name would find this member first and the call
    // would recurse without end. The same holds for the images and the attachments table.
    return record_sections::BuildAttachmentsHtml(record, found, ownerType, ownerId);
}

wxString DetailPageSections::BuildImagesHtml(CDisplayRecord& record, int width, int count) {
    return record_sections::BuildImagesHtml(record, width, count);
}

wxString DetailPageSections::BuildAttachmentsTable(CDisplayRecord& record, const wxString& title, bool& found,
                                                   long ownerType, long ownerId, bool fileLinks) {
    return record_sections::BuildAttachmentsTable(record, title, found, ownerType, ownerId, fileLinks);
}

void DetailPageSections::ShowItemPage(CDisplayRecord& item, CDetailsView* view) {
    ShowPage(view, BuildItemPageHtml(AsItem(item), false));
}

wxString DetailPageSections::WriteItemPageFile(CDisplayRecord& item, wxString& page) {
    return WriteItemHtmlFile(AsItem(item), page);
}

wxString DetailPageSections::BuildItemImagesHtml(CDisplayRecord& item, int width, bool cells, bool bareNames) {
    return BuildItemThumbnailLinksHtml(AsItem(item), width, cells, bareNames);
}

void DetailPageSections::ShowContactPage(CContactSet& contact, CDetailsView* view) {
    // This and the pages below receive their concrete record type, so they need no cast as the
    // item hooks do.
    ShowPage(view, BuildContactPageHtml(contact));
}

void DetailPageSections::ShowEmployeePage(CEmployeesSet& employee, CDetailsView* view) {
    ShowPage(view, BuildEmployeePageHtml(employee));
}

void DetailPageSections::ShowVehiclePage(CVehicleSet& vehicle, CDetailsView* view) {
    ShowPage(view, BuildVehiclePageHtml(vehicle));
}

void DetailPageSections::ShowCategoryPage(CCategoriesSet& category, CDetailsView* view) {
    ShowPage(view, BuildCategoryPageHtml(category));
}

void DetailPageSections::ShowLocationPage(CLocationTableSet& location, CDetailsView* view) {
    ShowPage(view, BuildLocationPageHtml(location));
}

void InstallDetailPageSections() {
    // Static because the record base is given its address: the object must outlive this call.
    // Repeated calls pass the same address again.
    static DetailPageSections sections;
    CDisplayRecord::SetPageSections(&sections);
}

} // namespace details
