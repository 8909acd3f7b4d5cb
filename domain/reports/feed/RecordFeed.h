#pragma once
// The values of a row of the report tables other than "Asset" (list projects) and of the other
// record kinds on labels and cards. Every definer asks first and defines only the names the
// project uses; on the list print path it reads a positioned DAO record set, on the designer
// path (the "...Ado" twins) the current row of an ADO binding, whose look-ups go through the
// calling thread's connection (ReportFeedContext::ado).
#include "domain/reports/feed/ReportFeed.h"

class CAttachmentsSet;
class CNotebookItemSet;
class CContactSet;
class CEmployeesSet;
class CDepreciationInfoSet;
class CVehicleSet;
class CLocationTableSet;
class CRoomsSet;
class CCategoriesSet;
class CADOContactSet;
class CADOEmployeesSet;
class CADOVehicleSet;
class CADOLocationTableSet;
class CADOCategorySet;

namespace feed {

// ---- Table lines of list projects (DAO rows of the list runs) ----
void DefineAttachmentVariables(int job, CAttachmentsSet& row);
void DefineNotebookItemVariables(int job, CNotebookItemSet& row);
// Dealers, insurers, manufacturers and customers: the table's report name ("Dealer",
// "Insurer", "Manufacturer", "Customer") is the prefix.
void DefineDealerVariables(int job, CContactSet& row);
void DefineInsurerVariables(int job, CContactSet& row);
void DefineManufacturerVariables(int job, CContactSet& row);
void DefineCustomerVariables(int job, CContactSet& row);
// An employee row under the prefix "Beneficiary.".
void DefineBeneficiaryVariables(int job, CEmployeesSet& row, const ReportFeedContext& context);
// A depreciation row under "Depreciation." and "MonthlyDepreciation.".
void DefineDepreciationVariables(int job, CDepreciationInfoSet& row);
void DefineVehicleVariables(int job, CVehicleSet& row, const ReportFeedContext& context);
void DefineLocationVariables(int job, CLocationTableSet& row, const ReportFeedContext& context);
void DefineRoomVariables(int job, CRoomsSet& row, const ReportFeedContext& context);
void DefineCategoryVariables(int job, CCategoriesSet& row, const ReportFeedContext& context);

// ---- The designer's sample rows (ADO bindings) ----
void DefineDealerVariablesAdo(int job, CADOContactSet& row);
void DefineInsurerVariablesAdo(int job, CADOContactSet& row);
void DefineManufacturerVariablesAdo(int job, CADOContactSet& row);
void DefineCustomerVariablesAdo(int job, CADOContactSet& row);
// An employee row under the prefix "Employee.".
void DefineEmployeeVariablesAdo(int job, CADOEmployeesSet& row, const ReportFeedContext& context);
void DefineVehicleVariablesAdo(int job, CADOVehicleSet& row, const ReportFeedContext& context);
void DefineLocationVariablesAdo(int job, CADOLocationTableSet& row, const ReportFeedContext& context);
void DefineCategoryVariablesAdo(int job, CADOCategorySet& row, const ReportFeedContext& context);

// ---- Fields of labels and cards ----
void DefineEmployeeLabelFields(int job, CEmployeesSet& row);
void DefineVehicleLabelFields(int job, CVehicleSet& row);
void DefineLocationLabelFields(int job, CLocationTableSet& row, const ReportFeedContext& context);
void DefineCategoryLabelFields(int job, CCategoriesSet& row, const ReportFeedContext& context);
// A barcode label of one code: the code under each barcode name the project uses.
void DefineItemBarcodeLabelFields(int job, const wxString& code);
// A label printed without record data: nothing to define.
void DefineNoRecordLabelFields(int job);

} // namespace feed
