/*
 * Holds one set of printer settings, created on the first call, which callers share and change
 * through the reference.
 */
#include "printwindows/RunPrintData.h"

namespace printing {

wxPrintData& RunPrintData() {
    static wxPrintData data;
    return data;
}

} // namespace printing
