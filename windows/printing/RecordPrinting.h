#pragma once
// The record printer of the panes: the detail pane prints the shown record's printout (its card,
// then its notebook page) and the picture pane the record's page of pictures, each on the
// printer the user chooses or in the preview. The program installs it with both panes.
#include "windows/details/DetailsHtmlView.h"
#include "windows/pictures/DibView.h"

namespace printing {

class CRecordPrinting : public details::IDetailPagePrinter, public IPicturePanePrinter {
public:
    void PrintDetailPage(wxWindow& parent, CDisplayRecord& record, bool preview) override;
    void PrintPictures(wxWindow& parent, CDisplayRecord& record, bool preview) override;
};

} // namespace printing
