/*
 * Connects a code text box with its Paste, Clear and Browse buttons for the dialogs that own these
 * controls. Changes to the text, including a loaded file, reach the owner through one callback,
 * while a timer keeps the Paste button in step with the clipboard.
 */
#include "windows/barcode/ScannedCodeList.h"

#include "platform/ui/UserInterface.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/filefn.h>
#include <wx/textctrl.h>
#include <wx/textfile.h>

namespace barcode {

CScannedCodeList::CScannedCodeList(wxWindow* owner, wxTextCtrl* list, wxTextCtrl* fileName, wxButton* paste,
                                   wxButton* clear, wxButton* browse, std::function<void()> changed)
    : m_owner(owner), m_list(list), m_fileName(fileName), m_paste(paste), m_changed(std::move(changed)),
      m_timer(this, kPasteTimer) {
    m_list->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (m_changed)
            m_changed();
    });
    m_paste->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_list->Paste(); });
    // Does not touch the file name box, which keeps the last loaded path.
    clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_list->SelectAll();
        m_list->Remove(0, m_list->GetLastPosition());
    });
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        ui::FileChoice choice;
        choice.defaultName = "*.txt";
        choice.filter = "Text Files (*.txt)|*.txt";
        wxString path;
        if (!ui::UserInterface().ChooseFile(choice, path))
            return;
        if (LoadFile(path))
            m_fileName->SetValue(path);
    });
    Bind(wxEVT_TIMER, &CScannedCodeList::OnTimer, this, kPasteTimer);
    // Sets the first state at once instead of half a second later; the timer then polls, so text
    // copied in another program is noticed too.
    UpdatePaste();
    m_timer.Start(500);
}

CScannedCodeList::~CScannedCodeList() {
    m_timer.Stop();
}

void CScannedCodeList::OnTimer(wxTimerEvent&) {
    UpdatePaste();
}

void CScannedCodeList::UpdatePaste() {
    // Stays false if the clipboard cannot be opened, for instance while another program holds it;
    // the next tick tries again.
    bool hasText = false;
    // A list that takes no input (while its codes are looked up) offers no Paste either.
    if (m_list->IsEnabled() && wxTheClipboard->Open()) {
        hasText = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT);
        wxTheClipboard->Close();
    }
    m_paste->Enable(hasText);
}

// Replaces the whole list. On failure it returns false before the list is changed, and the caller
// leaves the file name as it was.
bool CScannedCodeList::LoadFile(const wxString& path) {
    wxTextFile file;
    if (!wxFileExists(path) || !file.Open(path))
        return false;
    wxString text;
    for (size_t i = 0; i < file.GetLineCount(); ++i)
        text += file.GetLine(i) + "\r\n";
    file.Close();
    m_list->SetValue(text);
    return true;
}

} // namespace barcode
