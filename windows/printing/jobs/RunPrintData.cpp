/*
 * The static is built on the first call and then shared.
 */
#include "windows/printing/jobs/RunPrintData.h"

namespace printing {

wxPrintData& RunPrintData() {
    static wxPrintData data;
    return data;
}

} // namespace printing
