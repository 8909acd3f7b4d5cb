/*
 * Creates the manager once; later calls return the same object.
 */
#include "app/CollectApp.h"
#include "columns/HeaderMgr.h"

CHeaderMgr& CCollectApp::GetHeaderMgr() {
    if (!m_pHeaderMgr)
        m_pHeaderMgr = std::make_shared<CHeaderMgr>();
    return *m_pHeaderMgr;
}
