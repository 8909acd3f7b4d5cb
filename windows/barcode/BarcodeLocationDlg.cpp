/*
 * Builds a modal dialog in which scanned codes are collected and run round after round without
 * closing. A CScannedCodeList helper works the text box with its Paste, Clear and Browse buttons
 * and calls back on each text change, which decides whether Move Items can be pressed. Pressing it
 * passes the whole text to RunLocationScan and puts the text that comes back into the read-only
 * results box. RunLocationScanCommand opens the dialog and refreshes the document's views once it
 * has closed.
 */
#include "windows/barcode/BarcodeLocationDlg.h"

#include "document/app/CollectApp.h"
#include "document/barcode/LocationScan.h"
#include "windows/barcode/ScannedCodeList.h"
#include "data/datafile/views/AppDocument.h"
#include "platform/ui/wx/DialogIcons.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace barcode {

CBarcodeLocationDlg::CBarcodeLocationDlg(CCollectApp& app, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Scan Items into Locations", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_app(app) {
    CreateControls();
}

// Defined here, where CScannedCodeList is a complete type: the header only declares that class,
// and the unique_ptr needs its full definition to delete it.
CBarcodeLocationDlg::~CBarcodeLocationDlg() = default;

void CBarcodeLocationDlg::CreateControls() {
    const int gap = ConvertDialogToPixels(wxSize(4, 4)).x;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* intro =
        new wxStaticText(this, wxID_ANY,
                         "Scan the barcode of a location, then the asset numbers of the items found "
                         "there; then the next location's barcode and its items.");
    intro->Wrap(ConvertDialogToPixels(wxSize(300, -1)).x);
    sizer->Add(intro, 0, wxALL, gap * 2);

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "Barcode list (1 Barcode per line):"), 0, wxBOTTOM, gap);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxTextCtrl(this, IDC_BARCODE_LIST, wxString(), wxDefaultPosition,
                            ConvertDialogToPixels(wxSize(120, 120)), wxTE_MULTILINE | wxTE_DONTWRAP);
    listRow->Add(m_list, 1, wxEXPAND | wxRIGHT, gap);
    auto* side = new wxBoxSizer(wxVERTICAL);
    auto* paste = new wxButton(this, IDC_PASTE, "Paste");
    auto* clear = new wxButton(this, IDC_CLEAR, "Clear");
    side->Add(paste, 0, wxEXPAND | wxBOTTOM, gap);
    side->Add(clear, 0, wxEXPAND);
    listRow->Add(side, 0);
    left->Add(listRow, 1, wxEXPAND);
    lists->Add(left, 1, wxEXPAND | wxRIGHT, gap * 2);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, "Results:"), 0, wxBOTTOM, gap);
    m_results = new wxTextCtrl(this, IDC_RESULTS, wxString(), wxDefaultPosition,
                               ConvertDialogToPixels(wxSize(140, 120)), wxTE_MULTILINE | wxTE_READONLY);
    right->Add(m_results, 1, wxEXPAND);
    lists->Add(right, 1, wxEXPAND);
    sizer->Add(lists, 1, wxEXPAND | wxLEFT | wxRIGHT, gap * 2);

    auto* file = new wxStaticBoxSizer(wxHORIZONTAL, this, "Import Barcodes from a text file");
    auto* fileName = new wxTextCtrl(file->GetStaticBox(), IDC_FILE_NAME, wxString(), wxDefaultPosition,
                                    wxDefaultSize, wxTE_READONLY);
    file->Add(fileName, 1, wxALIGN_CENTRE_VERTICAL | wxRIGHT, gap);
    auto* browse = new wxButton(file->GetStaticBox(), IDC_BROWSE, "Browse...");
    file->Add(browse, 0);
    sizer->Add(file, 0, wxEXPAND | wxALL, gap * 2);

    auto* buttons = new wxStdDialogButtonSizer;
    m_ok = new wxButton(this, wxID_OK, "Move Items");
    m_ok->SetDefault();
    buttons->AddButton(m_ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Close"));
    buttons->Realize();
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizerAndFit(sizer);

    // Has to come after the controls are made, since the helper binds to them in its constructor;
    // its callback uses m_ok, which therefore must exist by now too.
    m_codes = std::make_unique<CScannedCodeList>(this, m_list, fileName, paste, clear, browse,
                                                 [this] { OnEnChangeBarcodeList(); });
    // The handler does not call Skip(), so wxDialog's own handling of wxID_OK, which would close
    // the dialog, does not run.
    m_ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBnClickedOk(); });
    // The list starts out empty and no text event has come yet, so the first state is set by hand.
    m_ok->Enable(false);
    ui::TakeParentIcons(*this);
    CentreOnParent();
}

void CBarcodeLocationDlg::OnEnChangeBarcodeList() {
    // Only emptiness is tested, so a lone line break already enables the button.
    m_ok->Enable(!m_list->GetValue().empty());
}

void CBarcodeLocationDlg::OnBnClickedOk() {
    wxString results;
    m_results->Clear();
    RunLocationScan(m_app, m_list->GetValue(), m_lastCodes, results);
    // The blocks of the groups done stay, also when a later group stopped the run.
    m_results->SetValue(results);
}

void RunLocationScanCommand(CCollectApp& app, wxWindow* parent) {
    CBarcodeLocationDlg dialog(app, parent);
    // The return value is not looked at: earlier rounds may have moved items, so the refresh below
    // is needed however the dialog was closed.
    dialog.ShowModal();
    IAppDocument& document = app.GetAppDocument();
    document.RequeryActiveList();
    document.ReloadAll();
}

} // namespace barcode
