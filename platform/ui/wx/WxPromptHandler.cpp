/*
 * Answers prompts with modal wx dialogs whose parent is the application's top window. A message
 * box request arrives in Win32 MB_ flags, is turned into wx style bits, and the button pressed is
 * turned back into a Win32 ID. The choosers and the text prompt return true only on OK, and they
 * leave the caller's output string untouched on cancel.
 */
#include "platform/ui/wx/WxPromptHandler.h"

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

namespace ui {

wxWindow* WxPromptHandler::Parent() {
    // Null before the wxApp exists or while it has no top window; the dialogs then open without a
    // parent.
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

int WxPromptHandler::MessageBox(const wxString& text, const wxString& caption, long style) {
    long wxStyle = 0;
    // The type and icon fields of an MB_ style hold one value each, not independent bits, so each
    // is masked out and compared whole.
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
    // wxNO_DEFAULT has a meaning only next to Yes and No, so a second default button is passed on
    // just for those boxes.
    if ((style & MB_DEFMASK) == MB_DEFBUTTON2 && (wxStyle & wxYES_NO))
        wxStyle |= wxNO_DEFAULT;
    wxMessageDialog dialog(Parent(), text, caption, wxStyle);
    if ((style & MB_TYPEMASK) == MB_RETRYCANCEL)
        dialog.SetYesNoLabels("&Retry", "&Cancel");
    if ((style & MB_TYPEMASK) == MB_ABORTRETRYIGNORE)
        dialog.SetYesNoLabels("&Retry", "&Abort");
    const int answer = dialog.ShowModal();
    // The retry boxes are decoded first, because their Yes button means Retry and the general
    // switch below would report it as IDYES. Here whatever is not Yes, closing the box included,
    // counts as the second button.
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
        return IDCANCEL;
    default:
        return IDOK;
    }
}

bool WxPromptHandler::ChooseFile(const FileChoice& choice, wxString& path) {
    long style = choice.open ? wxFD_OPEN : wxFD_SAVE;
    if (choice.open && choice.mustExist)
        style |= wxFD_FILE_MUST_EXIST;
    if (!choice.open && choice.overwritePrompt)
        style |= wxFD_OVERWRITE_PROMPT;
    // An empty filter falls back to wx's own wildcard, which lists all files.
    wxFileDialog dialog(Parent(), choice.title, choice.defaultFolder, choice.defaultName,
                        choice.filter.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : choice.filter,
                        style);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetPath();
    return true;
}

bool WxPromptHandler::ChooseFolder(const wxString& title, const wxString& initialFolder, wxString& path) {
    wxDirDialog dialog(Parent(), title, initialFolder, wxDD_DEFAULT_STYLE);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetPath();
    return true;
}

bool WxPromptHandler::AskText(const wxString& prompt, const wxString& caption, bool secret, wxString& text) {
    if (secret) {
        wxPasswordEntryDialog dialog(Parent(), prompt, caption);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        text = dialog.GetValue();
        return true;
    }
    // The text passed in is the initial content here, whereas the password dialog above starts
    // empty and ignores it.
    wxTextEntryDialog dialog(Parent(), prompt, caption, text);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    text = dialog.GetValue();
    return true;
}

} // namespace ui
