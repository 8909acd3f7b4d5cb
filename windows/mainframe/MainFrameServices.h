#pragma once
// What the main window gives the rest of the program while it is open: the report runs that the
// trees' context menus and the depreciation report dialog start, the reports of the audit
// wizard's result pages and the check-out dialogs' receipt. The window installs none of them:
// the program puts them in place for as long as the window is there.
#include "document/doc/NodeReportRunner.h"
#include "domain/depreciation/DepreciationReportRun.h"
#include "windows/tracking/AssetAuditWizard.h"
#include "windows/tracking/CheckOutReceipt.h"

struct MainFrameServices {
    INodeReportRunner* nodeReports = nullptr;
    depreciation_runs::IDepreciationReportRunner* depreciationReports = nullptr;
    tracking::AuditResultReports auditReports;
    tracking::ReceiptPrinter checkOutReceipt;
};
