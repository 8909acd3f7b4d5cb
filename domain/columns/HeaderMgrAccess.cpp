/*
 * Builds the column manager on the first call and reuses it afterwards.
 */
#include "domain/columns/ColumnsApp.h"
#include "domain/columns/HeaderMgr.h"

CHeaderMgr& CColumnsApp::GetHeaderMgr() {
    if (!m_pHeaderMgr)
        m_pHeaderMgr = std::make_shared<CHeaderMgr>();
    return *m_pHeaderMgr;
}
