#pragma once
// The services the program installs around its application object before start-up, all in its
// constructor: the parts of every run (ProgramParts.h: the detail pages, the editors and the
// user store), the print services of the lists and records with the list print's setup sheet,
// the report engine's printers, default paper and windows, the record pictures with the
// clipboard and the picture file dialog as inputs and their decoder on printed pages, the record
// printouts with the detail and picture panes' printer, the source of the run's printer settings,
// the video devices, the depreciation exports' save dialog, the label fields of the report feed
// and the saved queries' properties dialog. When the services end, each slot gets back what was
// installed before them. The program's main holds one for the run; a test that starts the whole
// program holds one too. What the main window gives while it is open is put in place by the
// program's frames (ProgramFrames.h).
#include "document/reports/runs/FeedLabelFields.h"
#include "domain/printing/PagePictures.h"
#include "domain/printing/PrinterDefaults.h"
#include "domain/printing/records/RecordPrintoutService.h"
#include "program/services/SlotRestores.h"
#include "records/pictures/RecordPictures.h"
#include "windows/exports/DepreciationExportDialog.h"
#include "windows/pictures/WxPictureInputs.h"
#include "windows/printing/RecordPrinting.h"

#include <type_traits>

class CProgramServices {
public:
    CProgramServices();
    ~CProgramServices();
    CProgramServices(const CProgramServices&) = delete;
    CProgramServices& operator=(const CProgramServices&) = delete;

private:
    template <class Value> void Install(Value (*set)(Value), std::type_identity_t<Value> value);
    template <class Value>
    void Install(Value (*get)(), void (*set)(Value), std::type_identity_t<Value> value);

    // What each install replaced, put back in the reverse order when the services end. It is the
    // first member, made before any install and gone last: a constructor that fails part way
    // still puts back every slot it had set.
    CSlotRestores m_restores;
    imaging::CWxPictureInputs m_pictureInputs;
    imaging::PictureServices m_pictures{RecordKinds()};
    CPagePictures m_pagePictures;
    printouts::RecordPrintoutsScope m_printouts{RecordKinds()};
    printing::CRecordPrinting m_recordPrinting;
    printing::CDepreciationExportDialog m_depreciationExport;
    CFeedLabelFieldDefiner m_labelFields;
    CPrinterDefaultsSource m_printerDefaults;
};
