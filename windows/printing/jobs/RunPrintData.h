#pragma once
// The printer settings of the run: the printer, its paper, orientation and copies as the last
// printer dialog left them. Every printer dialog, print and preview of the run starts from them
// (the list prints, the record printouts and the reports alike).
#include <wx/cmndata.h>

namespace printing {

wxPrintData& RunPrintData();

} // namespace printing
