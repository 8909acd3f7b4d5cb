#include "document/reports/runs/FeedLabelFields.h"

#include "domain/reports/feed/ItemFeed.h"
#include "domain/reports/feed/RecordFeed.h"
#include "domain/reports/feed/ReportFeed.h"

void CFeedLabelFieldDefiner::BeginRun() {
    if (m_runDepth++ == 0) {
        m_runNames = std::make_unique<const feed::CaptionNames>(feed::CaptionNames::Build());
        m_context.names = m_runNames.get();
    }
}

void CFeedLabelFieldDefiner::EndRun() {
    if (m_runDepth > 0 && --m_runDepth == 0) {
        m_context.names = nullptr;
        m_runNames.reset();
    }
}

void CFeedLabelFieldDefiner::DefineLabelDesignFields(int job) {
    feed::DefineLabelDesignFields(job);
}

void CFeedLabelFieldDefiner::DefineItemLabelFields(int job, CItemsSet& item) {
    feed::DefineItemLabelFields(job, item, m_context);
}

void CFeedLabelFieldDefiner::DefineVehicleLabelFields(int job, CVehicleSet& vehicle) {
    feed::DefineVehicleLabelFields(job, vehicle);
}

void CFeedLabelFieldDefiner::DefineLocationLabelFields(int job, CLocationTableSet& location) {
    feed::DefineLocationLabelFields(job, location, m_context);
}

void CFeedLabelFieldDefiner::DefineCategoryLabelFields(int job, CCategoriesSet& category) {
    feed::DefineCategoryLabelFields(job, category, m_context);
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
