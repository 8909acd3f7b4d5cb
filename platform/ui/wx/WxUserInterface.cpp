/*
 * Carries out the program's user-interface requests with wx and the desktop. Message boxes
 * translate Win32 MB_ flags into wx styles and the answer back into a Win32 ID, while the choosers
 * and the text prompt write their output only when the user confirms. Dialogs, the enabling of the
 * main window and the screen query share one notion of the main window, the application's top
 * window, and cope with there being none. Progress dialogs come from a factory that has to be set
 * beforehand.
 */
#include "platform/ui/wx/WxUserInterface.h"

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace ui {

std::unique_ptr<IProgress> WxUserInterface::CreateProgress(const wxString& caption) {
    // Without a factory the result is null, so a caller must be ready to run with no progress
    // dialog.
    return m_progressFactory ? m_progressFactory(caption) : nullptr;
}

wxWindow* WxUserInterface::Parent() {
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

int WxUserInterface::MessageBox(const wxString& text, const wxString& caption, long style) {
    long wxStyle = 0;
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        wxStyle = wxOK | wxCANCEL;
        break;
    case MB_YESNOCANCEL:
        wxStyle = wxYES_NO | wxCANCEL;
        break;
    case MB_YESNO:
        wxStyle = wxYES_NO;
        break;
    case MB_RETRYCANCEL:
    case MB_ABORTRETRYIGNORE:
        // wx has no retry button set: Yes stands for Retry, No for Cancel/Abort.
        wxStyle = wxYES_NO;
        break;
    default:
        wxStyle = wxOK;
        break;
    }
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
        wxStyle |= wxICON_ERROR;
        break;
    case MB_ICONQUESTION:
        wxStyle |= wxICON_QUESTION;
        break;
    case MB_ICONEXCLAMATION:
        wxStyle |= wxICON_WARNING;
        break;
    case MB_ICONASTERISK:
        wxStyle |= wxICON_INFORMATION;
        break;
    default:
        break;
    }
    // A second default button is honoured only where the box has Yes and No, the retry boxes
    // included, since these are built on the same pair.
    if ((style & MB_DEFMASK) == MB_DEFBUTTON2 && (wxStyle & wxYES_NO))
        wxStyle |= wxNO_DEFAULT;
    wxMessageDialog dialog(Parent(), text, caption, wxStyle);
    if ((style & MB_TYPEMASK) == MB_RETRYCANCEL)
        dialog.SetYesNoLabels("&Retry", "&Cancel");
    if ((style & MB_TYPEMASK) == MB_ABORTRETRYIGNORE)
        dialog.SetYesNoLabels("&Retry", "&Abort");
    const int answer = dialog.ShowModal();
    // The retry boxes have to be settled before the general switch, which would turn their Yes
    // into IDYES and not IDRETRY.
    switch (style & MB_TYPEMASK) {
    case MB_RETRYCANCEL:
        return answer == wxID_YES ? IDRETRY : IDCANCEL;
    case MB_ABORTRETRYIGNORE:
        return answer == wxID_YES ? IDRETRY : IDABORT;
    default:
        break;
    }
    switch (answer) {
    case wxID_YES:
        return IDYES;
    case wxID_NO:
        return IDNO;
    case wxID_CANCEL:
        // A Yes/No box closed by Escape or by its title bar was not answered Yes: it counts as No.
        return (style & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
    default:
        return IDOK;
    }
}

bool WxUserInterface::ChooseFile(const FileChoice& choice, wxString& path) {
    long style = choice.open ? wxFD_OPEN : wxFD_SAVE;
    if (choice.open && choice.mustExist)
        style |= wxFD_FILE_MUST_EXIST;
    if (!choice.open && choice.overwritePrompt)
        style |= wxFD_OVERWRITE_PROMPT;
    wxFileDialog dialog(Parent(), choice.title, choice.defaultFolder, choice.defaultName,
                        choice.filter.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : choice.filter,
                        style);
    // The creator is a plain function pointer, so its lambda can capture nothing and reads the
    // note from a static. The assignment stands apart from the declaration because a static's
    // initializer runs only once, and a second dialog would otherwise show the first one's note.
    if (!choice.note.empty()) {
        static wxString note;
        note = choice.note;
        dialog.SetExtraControlCreator([](wxWindow* parent) -> wxWindow* {
            auto* panel = new wxPanel(parent);
            auto* sizer = new wxBoxSizer(wxHORIZONTAL);
            sizer->Add(new wxStaticText(panel, wxID_ANY, note), 0, wxALL, 4);
            panel->SetSizer(sizer);
            return panel;
        });
    }
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetPath();
    return true;
}

bool WxUserInterface::ChooseFolder(const wxString& title, const wxString& initialFolder, wxString& path) {
    wxDirDialog dialog(Parent(), title, initialFolder, wxDD_DEFAULT_STYLE);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetPath();
    return true;
}

bool WxUserInterface::AskText(const wxString& prompt, const wxString& caption, bool secret, wxString& text) {
    if (secret) {
        wxPasswordEntryDialog dialog(Parent(), prompt, caption);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        text = dialog.GetValue();
        return true;
    }
    // The caller's text is offered for editing here; the secret branch never shows it and begins
    // with an empty field.
    wxTextEntryDialog dialog(Parent(), prompt, caption, text);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    text = dialog.GetValue();
    return true;
}

void WxUserInterface::BeginWaitCursor() {
    wxBeginBusyCursor();
}

void WxUserInterface::EndWaitCursor() {
    // Busy cursors nest in wx, and ending one that was never begun is an error there, so a surplus
    // call is ignored.
    if (wxIsBusy())
        wxEndBusyCursor();
}

void WxUserInterface::EnableMainWindow(bool enable) {
    if (wxWindow* main = Parent())
        main->Enable(enable);
}

bool WxUserInterface::LaunchDefaultApplication(const wxString& path) {
    // An empty path would otherwise become the current folder plus a slash and open that folder.
    if (path.empty())
        return false;
    // The desktop's opener takes the path as its argument, where a relative one that begins
    // with "-" would be read as one of its options: it always gets an absolute path.
    return wxLaunchDefaultApplication(path.StartsWith("/") ? path : wxGetCwd() + "/" + path);
}

bool WxUserInterface::LaunchDefaultBrowser(const wxString& address) {
    return wxLaunchDefaultBrowser(address);
}

bool WxUserInterface::GetScreenResolution(int& width, int& height) {
    // With at least one display known, index 0 is valid as the fallback below.
    if (wxDisplay::GetCount() == 0)
        return false;
    wxWindow* main = Parent();
    const int index = main ? wxDisplay::GetFromWindow(main) : wxNOT_FOUND;
    // The display that holds the main window is measured. Display 0 stands in when there is no
    // main window or wx cannot place it on a display.
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetGeometry();
    width = area.GetWidth();
    height = area.GetHeight();
    return width > 0 && height > 0;
}

bool WxUserInterface::GetButtonShadowColour(PackedColour& colour) {
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    if (!shadow.IsOk())
        return false;
    // Red takes the lowest byte, as in a Win32 COLORREF: red 0x80, green 0x40 and blue 0x20 give
    // 0x204080.
    colour = static_cast<PackedColour>(shadow.Red()) | (static_cast<PackedColour>(shadow.Green()) << 8) |
             (static_cast<PackedColour>(shadow.Blue()) << 16);
    return true;
}

} // namespace ui
