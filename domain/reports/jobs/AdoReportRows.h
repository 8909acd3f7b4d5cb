#pragma once
// The values of the current row of an ADO report binding, as the report threads and the
// designer's sample table define them: the record kind's row definer of the report data feed,
// on the given job (these run on worker threads too, so nothing here reads the main window's
// current job). With the prefix check, a project that uses no name of the prefix's table gets
// nothing defined at all.
#include "domain/reports/feed/ReportFeed.h"

#include <wx/string.h>

class CADOItemsSet;
class CADOEmployeesSet;
class CADOVehicleSet;
class CADOManufacturersSet;
class CADOCustomersSet;
class CADOVendorsSet;
class CADOInsurersSet;
class CADOLocationTableSet;
class CADOCategorySet;

namespace reportruns {

// True when the row's values are to be defined: always without the check or with an empty
// prefix, else when the project uses a name of the prefix's table ("Asset." asks "Asset*").
bool WantsAdoRow(int job, const wxString& prefix, bool checkPrefix);

// `child` (a child table's row or a top-level one) changes nothing.
void DefineAdoRowVariables(int job, bool child, CADOItemsSet& row, const wxString& prefix, bool checkPrefix,
                           const feed::ReportFeedContext& context);
void DefineAdoRowVariables(int job, bool child, CADOEmployeesSet& row, const wxString& prefix,
                           bool checkPrefix, const feed::ReportFeedContext& context);
void DefineAdoRowVariables(int job, bool child, CADOVehicleSet& row, const wxString& prefix, bool checkPrefix,
                           const feed::ReportFeedContext& context);
void DefineAdoRowVariables(int job, bool child, CADOManufacturersSet& row, const wxString& prefix,
                           bool checkPrefix, const feed::ReportFeedContext& context);
void DefineAdoRowVariables(int job, bool child, CADOCustomersSet& row, const wxString& prefix,
                           bool checkPrefix, const feed::ReportFeedContext& context);
void DefineAdoRowVariables(int job, bool child, CADOVendorsSet& row, const wxString& prefix, bool checkPrefix,
                           const feed::ReportFeedContext& context);
void DefineAdoRowVariables(int job, bool child, CADOInsurersSet& row, const wxString& prefix,
                           bool checkPrefix, const feed::ReportFeedContext& context);
void DefineAdoRowVariables(int job, bool child, CADOLocationTableSet& row, const wxString& prefix,
                           bool checkPrefix, const feed::ReportFeedContext& context);
void DefineAdoRowVariables(int job, bool child, CADOCategorySet& row, const wxString& prefix,
                           bool checkPrefix, const feed::ReportFeedContext& context);

} // namespace reportruns
