#include "document/reports/runs/FeedLabelFields.h"

#include "domain/reports/feed/ItemFeed.h"
#include "domain/reports/feed/RecordFeed.h"
#include "domain/reports/feed/ReportFeed.h"

namespace {

// Labels have no report period, and their look-ups run on the window thread's data file.
const feed::ReportFeedContext& LabelContext() {
    static const feed::ReportFeedContext context;
    return context;
}

} // namespace

void CFeedLabelFieldDefiner::DefineLabelDesignFields(int job) {
    feed::DefineLabelDesignFields(job);
}

void CFeedLabelFieldDefiner::DefineItemLabelFields(int job, CItemsSet& item) {
    feed::DefineItemLabelFields(job, item, LabelContext());
}

void CFeedLabelFieldDefiner::DefineVehicleLabelFields(int job, CVehicleSet& vehicle) {
    feed::DefineVehicleLabelFields(job, vehicle);
}

void CFeedLabelFieldDefiner::DefineLocationLabelFields(int job, CLocationTableSet& location) {
    feed::DefineLocationLabelFields(job, location, LabelContext());
}

void CFeedLabelFieldDefiner::DefineCategoryLabelFields(int job, CCategoriesSet& category) {
    feed::DefineCategoryLabelFields(job, category, LabelContext());
}

void CFeedLabelFieldDefiner::DefineEmployeeLabelFields(int job, CEmployeesSet& employee) {
    feed::DefineEmployeeLabelFields(job, employee);
}

void CFeedLabelFieldDefiner::DefineItemBarcodeLabelFields(int job, const wxString& code) {
    feed::DefineItemBarcodeLabelFields(job, code);
}

void CFeedLabelFieldDefiner::DefineNoRecordLabelFields(int job) {
    feed::DefineNoRecordLabelFields(job);
}
