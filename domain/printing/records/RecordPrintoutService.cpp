/*
 * Connects the table of record kinds to the printout service. While a scope object lives, a print
 * request that reaches one of its adapters as a general record is cast to the adapter's record
 * class and passed on to the matching service method. The adapters hold no data but a reference to
 * the one service they share. The scope owns both, and remembers the table's former entries so
 * that it can put them back.
 */
#include "domain/printing/records/RecordPrintoutService.h"

#include "records/items/ItemsSet.h"
#include "records/lookups/ContactSet.h"
#include "records/lookups/CustomersSet.h"
#include "records/lookups/DealersSet.h"
#include "records/lookups/EmployeesSet.h"
#include "records/lookups/InsurersSet.h"
#include "records/lookups/ManufacturersSet.h"

namespace printouts {

namespace {

// The printouts of one record kind, drawn by the service. A record of another class than the
// kind's prints nothing.
template <class Set> class KindPrintouts : public RecordPrintouts {
public:
    // Only a reference is kept, so the service must outlive the adapter.
    explicit KindPrintouts(RecordPrintoutService& service) : m_service(service) {}

protected:
    // The cast gives null for a record of another class, which is why each caller tests the result
    // before using it.
    static Set* As(CDisplayRecord& record) { return dynamic_cast<Set*>(&record); }
    RecordPrintoutService& m_service;
};

class ItemPrintouts : public KindPrintouts<CItemsSet> {
public:
    using KindPrintouts::KindPrintouts;
    void PrintCard(CDisplayRecord& record, CPage* page, CPrintInfo* info) override {
        if (CItemsSet* item = As(record))
            m_service.PrintItemCard(*item, page, info);
    }
    void PrintNotebookPage(CDisplayRecord& record, int pageNumber, CPage* page, CPrintInfo* info) override {
        if (CItemsSet* item = As(record))
            m_service.PrintItemNotebookPage(*item, pageNumber, page, info);
    }
    void PrintPicturesPage(CDisplayRecord& record, CPage* page) override {
        if (CItemsSet* item = As(record))
            m_service.PrintItemPictures(*item, page);
    }
    void PrintDetails(CDisplayRecord& record, CPage* page, double row) override {
        if (CItemsSet* item = As(record))
            m_service.PrintItemDetails(*item, page, row);
    }
    void PrintSummaryLine(CDisplayRecord& record, CPage* page, CPrintRegion* region) override {
        if (CItemsSet* item = As(record))
            m_service.PrintItemCatalogText(*item, page, region);
    }
    void PrintDepreciationData(CDisplayRecord& record, double row, CPage* page, CPrintInfo* info) override {
        if (CItemsSet* item = As(record))
            m_service.PrintItemDepreciationData(*item, row, page, info);
    }
};

// One adapter serves several kinds, since it needs only the CContactSet part of a record. The page
// information is dropped because the contact card takes none.
class ContactPrintouts : public KindPrintouts<CContactSet> {
public:
    using KindPrintouts::KindPrintouts;
    void PrintCard(CDisplayRecord& record, CPage* page, CPrintInfo*) override {
        if (CContactSet* contact = As(record))
            m_service.PrintContactCard(*contact, page);
    }
    void PrintDetails(CDisplayRecord& record, CPage* page, double row) override {
        if (CContactSet* contact = As(record))
            m_service.PrintContactDetails(*contact, page, row);
    }
};

class EmployeePrintouts : public KindPrintouts<CEmployeesSet> {
public:
    using KindPrintouts::KindPrintouts;
    void PrintCard(CDisplayRecord& record, CPage* page, CPrintInfo*) override {
        if (CEmployeesSet* employee = As(record))
            m_service.PrintEmployeeCard(*employee, page);
    }
    void PrintDetails(CDisplayRecord& record, CPage* page, double row) override {
        if (CEmployeesSet* employee = As(record))
            m_service.PrintEmployeeDetails(*employee, page, row);
    }
};

} // namespace

// The adapters receive m_service by reference; it is declared before them, so it is built first
// and destroyed last.
RecordPrintoutsScope::RecordPrintoutsScope(RecordKindTable& kinds)
    : m_kinds(kinds), m_items(std::make_unique<ItemPrintouts>(m_service)),
      m_contacts(std::make_unique<ContactPrintouts>(m_service)),
      m_employees(std::make_unique<EmployeePrintouts>(m_service)) {
    // PutPrintouts hands back the entry it replaces. Put each kind only once: a second put would
    // overwrite the saved entry with this scope's own adapter, and the destructor would then leave
    // that pointer in the table.
    const auto put = [this](int kind, RecordPrintouts* printouts) {
        m_previous[kind] = m_kinds.PutPrintouts(kind, printouts);
    };
    put(CItemsSet::kListKind, m_items.get());
    for (int kind : {CCustomersSet::kListKind, CDealersSet::kListKind, CManufacturersSet::kListKind,
                     CInsurersSet::kListKind})
        put(kind, m_contacts.get());
    put(CEmployeesSet::kListKind, m_employees.get());
}

// This body runs before the members are destroyed, so the table stops pointing at the adapters
// before they are freed. Scopes on the same table must end in reverse order: if the first of two
// ended first, the second would put back pointers to the first one's freed adapters. The table
// itself must outlive the scope.
RecordPrintoutsScope::~RecordPrintoutsScope() {
    for (const auto& [kind, previous] : m_previous)
        m_kinds.PutPrintouts(kind, previous);
}

} // namespace printouts
