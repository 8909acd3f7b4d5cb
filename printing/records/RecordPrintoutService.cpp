/*
 * Swaps its own service in on the record base and later puts the previous one back, so nested
 * scopes must end in reverse order.
 */
#include "printing/records/RecordPrintoutService.h"

namespace printouts {

RecordPrintoutsScope::RecordPrintoutsScope() : m_previous(CDisplayRecord::GetRecordPrintouts()) {
    CDisplayRecord::SetRecordPrintouts(&m_service);
}

RecordPrintoutsScope::~RecordPrintoutsScope() {
    CDisplayRecord::SetRecordPrintouts(m_previous);
}

} // namespace printouts
