#pragma once
// The detail page's side of the record base: the shared sections and the page of each record
// kind, installed on CDisplayRecord so that every record builds its page with them.
#include "db/DisplayRecord.h"

namespace details {

class DetailPageSections : public RecordPageSections {
public:
    wxString AppendNotebookRowHtml(CDisplayRecord& record, CNotebookItemSet& entry) override;
    wxString BuildAttachmentsHtml(CDisplayRecord& record, bool& found, long ownerType, long ownerId) override;
    wxString BuildImagesHtml(CDisplayRecord& record, int width, int count) override;
    wxString BuildAttachmentsTable(CDisplayRecord& record, const wxString& title, bool& found, long ownerType,
                                   long ownerId, bool fileLinks) override;
    void ShowItemPage(CDisplayRecord& item, CDetailsView* view) override;
    wxString WriteItemPageFile(CDisplayRecord& item, wxString& page) override;
    wxString BuildItemImagesHtml(CDisplayRecord& item, int width, bool cells, bool bareNames) override;
    void ShowContactPage(CContactSet& contact, CDetailsView* view) override;
    void ShowEmployeePage(CEmployeesSet& employee, CDetailsView* view) override;
    void ShowVehiclePage(CVehicleSet& vehicle, CDetailsView* view) override;
    void ShowCategoryPage(CCategoriesSet& category, CDetailsView* view) override;
    void ShowLocationPage(CLocationTableSet& location, CDetailsView* view) override;
};

// Installs the run's sections on the record base (once; later calls change nothing).
void InstallDetailPageSections();

} // namespace details
