#pragma once
// The record printouts on the page-layout engine: what each record kind's print operations
// (CItemsSet::PrintCard, CContactSet::PrintDetails, ...) draw. RecordPrintouts registers one
// service on the record base for as long as it lives.
#include "db/DisplayRecord.h"

namespace printouts {

class RecordPrintoutService : public RecordPrintouts {
public:
    void PrintItemCard(CItemsSet& item, CPage* page, CPrintInfo* info) override;
    void PrintItemPictures(CItemsSet& item, CPage* page) override;
    void PrintItemDetails(CItemsSet& item, CPage* page, double row) override;
    void PrintItemCatalogText(CItemsSet& item, CPage* page, CPrintRegion* region) override;
    void PrintItemNotebookPage(CItemsSet& item, int pageNumber, CPage* page, CPrintInfo* info) override;
    void PrintItemDepreciationData(CItemsSet& item, double row, CPage* page, CPrintInfo* info) override;
    void PrintContactCard(CContactSet& contact, CPage* page) override;
    void PrintContactDetails(CContactSet& contact, CPage* page, double row) override;
    void PrintEmployeeCard(CEmployeesSet& employee, CPage* page) override;
    void PrintEmployeeDetails(CEmployeesSet& employee, CPage* page, double row) override;
};

// Registers the printouts while it lives, and restores what was registered before.
class RecordPrintoutsScope {
public:
    RecordPrintoutsScope();
    ~RecordPrintoutsScope();
    RecordPrintoutsScope(const RecordPrintoutsScope&) = delete;
    RecordPrintoutsScope& operator=(const RecordPrintoutsScope&) = delete;

private:
    RecordPrintoutService m_service;
    RecordPrintouts* m_previous;
};

} // namespace printouts
