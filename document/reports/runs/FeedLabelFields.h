#pragma once
// CFeedLabelFieldDefiner: the label and card runs' field definer on the report feed: each record kind's label
// fields as the feed defines them, on the application's data file.
#include "document/reports/runs/LabelRunHost.h"

class CFeedLabelFieldDefiner : public ILabelFieldDefiner {
public:
    void DefineLabelDesignFields(int job) override;
    void DefineItemLabelFields(int job, CItemsSet& item) override;
    void DefineVehicleLabelFields(int job, CVehicleSet& vehicle) override;
    void DefineLocationLabelFields(int job, CLocationTableSet& location) override;
    void DefineCategoryLabelFields(int job, CCategoriesSet& category) override;
    void DefineEmployeeLabelFields(int job, CEmployeesSet& employee) override;
    void DefineItemBarcodeLabelFields(int job, const wxString& code) override;
    void DefineNoRecordLabelFields(int job) override;
};
