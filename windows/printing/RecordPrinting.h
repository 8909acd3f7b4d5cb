#pragma once
// The printers of the run: the detail pane prints the shown record's printout (its card, then
// its notebook page) and the picture pane the record's page of pictures, each on the printer the
// user chooses or in the preview. RecordPrinters registers them with both panes, the record
// printouts on the record base and the page drawing on the picture service while it lives.
#include "windows/details/DetailsHtmlView.h"
#include "windows/pictures/DibView.h"
#include "domain/printing/PagePictures.h"
#include "domain/printing/records/RecordPrintoutService.h"

namespace imaging {
class RecordPictureService;
}

namespace printing {

class CRecordPrinting : public details::IDetailPagePrinter, public IPicturePanePrinter {
public:
    void PrintDetailPage(wxWindow& parent, CDisplayRecord& record, bool preview) override;
    void PrintPictures(wxWindow& parent, CDisplayRecord& record, bool preview) override;
};

class RecordPrinters {
public:
    explicit RecordPrinters(imaging::RecordPictureService& pictures);
    ~RecordPrinters();
    RecordPrinters(const RecordPrinters&) = delete;
    RecordPrinters& operator=(const RecordPrinters&) = delete;

private:
    imaging::RecordPictureService& m_pictures;
    CPagePictures m_pagePictures;
    printouts::RecordPrintoutsScope m_printouts;
    CRecordPrinting m_printing;
};

} // namespace printing
