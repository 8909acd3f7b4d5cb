/*
 * Forwards each start-up and shut-down step to the manager of the columns part, which GetHeaderMgr
 * makes if the step is the first to ask for it.
 */
#include "domain/columns/ColumnManagerCalls.h"

#include "domain/columns/ColumnsApp.h"
#include "domain/columns/HeaderMgr.h"

void CColumnManagerCalls::BuildReportVariableNames() {
    m_columns.GetHeaderMgr().BuildReportVariableNames();
}

bool CColumnManagerCalls::LoadColumnSettings() {
    return m_columns.GetHeaderMgr().LoadColumnSettings();
}

void CColumnManagerCalls::Initialize() {
    m_columns.GetHeaderMgr().Initialize();
}

bool CColumnManagerCalls::SaveColumnSettings() {
    return m_columns.GetHeaderMgr().SaveColumnSettings();
}
