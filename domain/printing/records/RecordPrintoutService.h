#pragma once
// The record printouts on the page-layout engine: what the print operations of the item, contact
// and employee kinds (CItemsSet::PrintCard, CContactSet::PrintDetails, ...) draw.
// RecordPrintoutsScope puts them into a table of record kinds (the program hands it the run's) for
// as long as it lives.
#include "data/datafile/RecordKinds.h"

#include <map>
#include <memory>

class CContactSet;
class CEmployeesSet;
class CItemsSet;

namespace printouts {

class RecordPrintoutService {
public:
    void PrintItemCard(CItemsSet& item, CPage* page, CPrintInfo* info);
    void PrintItemPictures(CItemsSet& item, CPage* page);
    void PrintItemDetails(CItemsSet& item, CPage* page, double row);
    void PrintItemCatalogText(CItemsSet& item, CPage* page, CPrintRegion* region);
    void PrintItemNotebookPage(CItemsSet& item, int pageNumber, CPage* page, CPrintInfo* info);
    void PrintItemDepreciationData(CItemsSet& item, double row, CPage* page, CPrintInfo* info);
    void PrintContactCard(CContactSet& contact, CPage* page);
    void PrintContactDetails(CContactSet& contact, CPage* page, double row);
    void PrintEmployeeCard(CEmployeesSet& employee, CPage* page);
    void PrintEmployeeDetails(CEmployeesSet& employee, CPage* page, double row);
};

// Puts the printouts into the table while it lives, and restores what the table held before.
class RecordPrintoutsScope {
public:
    explicit RecordPrintoutsScope(RecordKindTable& kinds);
    ~RecordPrintoutsScope();
    RecordPrintoutsScope(const RecordPrintoutsScope&) = delete;
    RecordPrintoutsScope& operator=(const RecordPrintoutsScope&) = delete;

private:
    RecordKindTable& m_kinds;
    RecordPrintoutService m_service;
    std::unique_ptr<RecordPrintouts> m_items;
    std::unique_ptr<RecordPrintouts> m_contacts;
    std::unique_ptr<RecordPrintouts> m_employees;
    std::map<int, RecordPrintouts*> m_previous;
};

} // namespace printouts
