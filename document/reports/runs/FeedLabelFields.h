#pragma once
// CFeedLabelFieldDefiner: the label and card runs' field definer on the report feed: each record kind's label
// fields as the feed defines them, on the application's data file.
#include "document/reports/runs/LabelRunHost.h"
#include "domain/reports/feed/CaptionNames.h"
#include "domain/reports/feed/FeedValues.h"
#include "domain/reports/feed/ItemFeed.h"
#include "domain/reports/feed/ReportFeed.h"

#include <memory>
#include <vector>

class CFeedLabelFieldDefiner : public ILabelFieldDefiner {
public:
    // The names the captions give are formed once per run (each row forms them anew outside one),
    // and the job's answers for the item labels' names are learned on the run's first label.
    void BeginRun() override;
    void EndRun() override;
    void DefineLabelDesignFields(int job) override;
    void DefineItemLabelFields(int job, CItemsSet& item) override;
    void DefineWalkedItemLabelFields(int job, CItemsSet& item) override;
    void DefineVehicleLabelFields(int job, CVehicleSet& vehicle) override;
    void DefineLocationLabelFields(int job, CLocationTableSet& location) override;
    void DefineCategoryLabelFields(int job, CCategoriesSet& category) override;
    void DefineEmployeeLabelFields(int job, CEmployeesSet& employee) override;
    void DefineItemBarcodeLabelFields(int job, const wxString& code) override;
    void DefineNoRecordLabelFields(int job) override;

private:
    // Labels have no report period, and their look-ups run on the window thread's data file.
    feed::ReportFeedContext m_context;
    std::unique_ptr<const feed::CaptionNames> m_runNames;
    std::unique_ptr<feed::NamePlan> m_plan;
    std::unique_ptr<feed::LabelPicturePaths> m_runPicturePaths;
    // The set the run walks and the members its fetches read (see WalkedItemRows.h).
    const CItemsSet* m_walkedSet = nullptr;
    std::vector<const void*> m_walkedReads;
    int m_runDepth = 0;
};
