#pragma once
// The list of scanned codes of the scan dialogs: a multi-line edit with one code per line, and
// beside it "Paste" (enabled by a 500 ms timer while the clipboard holds text), "Clear" and
// "Browse...", which reads a text file line by line into the list and shows its path.
#include <functional>
#include <wx/event.h>
#include <wx/timer.h>

class wxButton;
class wxTextCtrl;
class wxWindow;

namespace barcode {

class CScannedCodeList : public wxEvtHandler {
public:
    static constexpr int kPasteTimer = 666;

    // The controls are the owner's; `changed` hears every change of the list.
    CScannedCodeList(wxWindow* owner, wxTextCtrl* list, wxTextCtrl* fileName, wxButton* paste,
                     wxButton* clear, wxButton* browse, std::function<void()> changed);
    ~CScannedCodeList() override;
    CScannedCodeList(const CScannedCodeList&) = delete;
    CScannedCodeList& operator=(const CScannedCodeList&) = delete;

    // Replaces the list with the file's lines, each followed by "\r\n"; false (the list as it
    // was, no message) when the file cannot be read.
    bool LoadFile(const wxString& path);
    // Enables "Paste" exactly while the clipboard holds text and the list takes input (what
    // each tick does).
    void UpdatePaste();

private:
    void OnTimer(wxTimerEvent&);

    wxWindow* m_owner;
    wxTextCtrl* m_list;
    wxTextCtrl* m_fileName;
    wxButton* m_paste;
    std::function<void()> m_changed;
    wxTimer m_timer;
};

} // namespace barcode
