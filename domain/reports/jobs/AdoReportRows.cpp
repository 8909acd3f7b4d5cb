/*
 * Connects each ADO binding type with the feed function that defines its variables. Callers use
 * one overloaded name, and the static type of the row picks the definer, which is what lets the
 * templated sample code serve every record kind. A shared test decides beforehand whether the row
 * is needed.
 */
#include "domain/reports/jobs/AdoReportRows.h"

#include "platform/reportlib/ReportLib.h"
#include "records/lookups/AdoCategorySet.h"
#include "records/lookups/AdoContactSets.h"
#include "records/lookups/AdoEmployeesSet.h"
#include "records/lookups/AdoLocationTableSet.h"
#include "records/lookups/AdoVehicleSet.h"
#include "domain/reports/feed/AdoItemsSet.h"
#include "domain/reports/feed/ItemFeed.h"
#include "domain/reports/feed/RecordFeed.h"

namespace reportruns {

bool WantsAdoRow(int job, const wxString& prefix, bool checkPrefix) {
    if (!checkPrefix || prefix.empty())
        return true;
    // The last character of the prefix, its dot, is replaced by the wildcard. Any nonzero answer
    // counts as used.
    return reportlib::IsVariableUsed(job, prefix.Left(prefix.length() - 1) + "*") != 0;
}

// `body` is pasted in as text, so it must use the parameter names job, row and context exactly as
// declared here. The void cast covers the kinds whose definer takes no context.
#define STOWLY_ADO_ROW(Binding, body)                                                                        \
    void DefineAdoRowVariables(int job, bool, Binding& row, const wxString& prefix, bool checkPrefix,        \
                               const feed::ReportFeedContext& context) {                                     \
        (void)context;                                                                                       \
        if (WantsAdoRow(job, prefix, checkPrefix))                                                           \
            body;                                                                                            \
    }

STOWLY_ADO_ROW(CADOItemsSet, feed::DefineItemVariablesAdo(job, row, context))
STOWLY_ADO_ROW(CADOEmployeesSet, feed::DefineEmployeeVariablesAdo(job, row, context))
STOWLY_ADO_ROW(CADOVehicleSet, feed::DefineVehicleVariablesAdo(job, row, context))
STOWLY_ADO_ROW(CADOManufacturersSet, feed::DefineManufacturerVariablesAdo(job, row))
STOWLY_ADO_ROW(CADOCustomersSet, feed::DefineCustomerVariablesAdo(job, row))
STOWLY_ADO_ROW(CADOVendorsSet, feed::DefineDealerVariablesAdo(job, row))
STOWLY_ADO_ROW(CADOInsurersSet, feed::DefineInsurerVariablesAdo(job, row))
STOWLY_ADO_ROW(CADOLocationTableSet, feed::DefineLocationVariablesAdo(job, row, context))
STOWLY_ADO_ROW(CADOCategorySet, feed::DefineCategoryVariablesAdo(job, row, context))
#undef STOWLY_ADO_ROW

} // namespace reportruns
