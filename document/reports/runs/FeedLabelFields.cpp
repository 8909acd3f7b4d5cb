/*
 * Hands each label's record to the report feed, which defines the fields on the job, and keeps
 * what the labels of one run can share. BeginRun builds the caption names, the name plan and the
 * picture paths and points m_context at them; EndRun clears those pointers and then frees the
 * objects. Runs may nest, and only the outermost pair builds and frees.
 */
#include "document/reports/runs/FeedLabelFields.h"
#include "document/reports/runs/WalkedItemRows.h"

#include "domain/reports/feed/ItemFeed.h"
#include "domain/reports/feed/RecordFeed.h"
#include "domain/reports/feed/ReportFeed.h"
#include "records/items/ItemApp.h"

void CFeedLabelFieldDefiner::BeginRun() {
    // The depth is tested before it is raised: an inner BeginRun finds 1 or more and keeps the
    // objects of the outer run.
    if (m_runDepth++ == 0) {
        m_runNames = std::make_unique<const feed::CaptionNames>(feed::CaptionNames::Build());
        m_context.names = m_runNames.get();
        // Every label asks the job the same names: the plan learns the answers on the first.
        m_plan = std::make_unique<feed::NamePlan>();
        // The two pointers enclose the one names object, from its start to just past its end.
        m_plan->KeepNamesIn(m_runNames.get(), m_runNames.get() + 1);
        m_context.itemPlan = m_plan.get();
        // Every item label gets its sixteen picture paths: the folder is read once, not for each.
        CItemApp* app = AfxGetItemApp();
        m_runPicturePaths =
            std::make_unique<feed::LabelPicturePaths>(app ? app->GetImagesFolder() : wxString());
        m_context.picturePaths = m_runPicturePaths.get();
    }
}

void CFeedLabelFieldDefiner::EndRun() {
    // An EndRun without a BeginRun is ignored, so the depth never falls below 0.
    if (m_runDepth > 0 && --m_runDepth == 0) {
        m_context.names = nullptr;
        m_context.itemPlan = nullptr;
        m_context.picturePaths = nullptr;
        m_runPicturePaths.reset();
        m_plan.reset();
        // Forgotten with the run, because a later set could lie at the same address and would be
        // taken for this one.
        m_walkedSet = nullptr;
        m_walkedReads.clear();
        // Freed after the plan, which was given pointers into the names.
        m_runNames.reset();
    }
}

void CFeedLabelFieldDefiner::DefineLabelDesignFields(int job) {
    feed::DefineLabelDesignFields(job);
}

void CFeedLabelFieldDefiner::DefineItemLabelFields(int job, CItemsSet& item) {
    feed::DefineItemLabelFields(job, item, m_context);
}

void CFeedLabelFieldDefiner::DefineWalkedItemLabelFields(int job, CItemsSet& item) {
    // Outside a run there is nothing to remember reads for, so the item is defined in the plain
    // way.
    if (m_runDepth == 0) {
        DefineItemLabelFields(job, item);
        return;
    }
    // What was learned about reads belongs to one set; another set starts with an empty list.
    if (&item != m_walkedSet) {
        m_walkedSet = &item;
        m_walkedReads.clear();
    }
    // The printer's loop reports what the set's reads throw.
    reportruns::DefineWalkedItemRow(
        item, m_context, m_walkedReads,
        [&](const feed::ReportFeedContext& context) { feed::DefineItemLabelFields(job, item, context); },
        [](const std::function<void()>& reads) { reads(); });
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
